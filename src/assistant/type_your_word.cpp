/*
 * Runs a typing exercise: the box shows a word, and each key typed into its line is checked
 * against that word before the line takes it, with icon M2 for a right letter, M3 for a wrong one
 * and M1 for a backspace. TypeLine catches each key and calls judge before, and afterKey after,
 * the line edit's own handling. afterKey spots the finished word and, after wellDoneDelay_
 * milliseconds, finish hides the box and emits closed. run wraps open in a nested event loop that
 * closed ends, and the rich text control stays disabled meanwhile.
 */
#include "assistant/type_your_word.h"

#include "platform/rich_text/rich_text_control.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

using qm::platform::RichTextControl;

namespace qm::assistant {

namespace {
// Twips; the constructor divides by screen_.px(), so at 15 twips per pixel the frame is 306 × 158
// pixels.
constexpr int kFrameWidth = 4590; // twips
constexpr int kFrameHeight = 2370;
const QString kTypeYourWord = QStringLiteral("Type your word.");
const QString kWellDone = QStringLiteral("Well done!");
} // namespace

TypeLine::TypeLine(TypeYourWordBox& box, QWidget* parent) : QLineEdit(parent), box_(box) {}

void TypeLine::keyPressEvent(QKeyEvent* e)
{
    // Swallowing Left keeps the caret at the end, which judge relies on, since it compares the
    // whole text with the start of the word.
    if (e->key() == Qt::Key_Left) {
        e->accept();
        return;
    }
    const bool backspace = e->key() == Qt::Key_Backspace;
    const QString typed = e->text();
    // Keys with no printable text other than Backspace, such as arrows or Enter, go to the line
    // edit without being judged.
    if (!backspace && (typed.isEmpty() || !typed[0].isPrint())) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QString before = text();
    const QChar c = backspace ? QChar(u'\b') : typed[0];
    // judge and afterKey both get the text from before the key, so afterKey can tell whether this
    // key completed the word.
    box_.judge(before, c, backspace);
    QLineEdit::keyPressEvent(e);
    box_.afterKey(before, c, backspace);
}

void TypeLine::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Left) {
        e->accept();
        return;
    }
    QLineEdit::keyReleaseEvent(e);
}

void TypeLine::mousePressEvent(QMouseEvent* e)
{
    QLineEdit::mousePressEvent(e);
    // Whatever the click did to the caret, it ends after the last character.
    setCursorPosition(static_cast<int>(text().size()));
}

void TypeLine::mouseReleaseEvent(QMouseEvent* e)
{
    QLineEdit::mouseReleaseEvent(e);
    setCursorPosition(static_cast<int>(text().size()));
}

TypeYourWordBox::TypeYourWordBox(AssistantState& state, const qm::platform::ScreenState& screen,
                                 RichTextControl& RTB, QWidget& form,
                                 const QStringList& iconFolders)
    : QFrame(&form), s_(state), screen_(screen), RTB_(RTB), form_(form), iconFolders_(iconFolders)
{
    setObjectName(QStringLiteral("fraType"));
    setAutoFillBackground(true);
    const double px = screen_.px();
    resize(static_cast<int>(kFrameWidth / px), static_cast<int>(kFrameHeight / px));

    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(18);

    labTypeCopy_ = new QLabel(kTypeYourWord, this);
    labTypeCopy_->setObjectName(QStringLiteral("labTypeCopy"));
    labTypeCopy_->setFont(arial);
    labTypeCopy_->setStyleSheet(QStringLiteral("color: blue;"));
    labTypeCopy_->setAlignment(Qt::AlignCenter);

    labType_ = new QLabel(this);
    labType_->setObjectName(QStringLiteral("labType"));
    labType_->setFont(arial);
    labType_->setAlignment(Qt::AlignCenter);

    imgType_ = new QLabel(this);
    imgType_->setObjectName(QStringLiteral("imgType"));
    imgType_->setScaledContents(true);
    imgType_->resize(static_cast<int>(480 / px), static_cast<int>(480 / px));

    txtType_ = new TypeLine(*this, this);
    txtType_->setObjectName(QStringLiteral("txtType"));
    txtType_->setFont(arial);
    txtType_->setFrame(false);
    txtType_->setStyleSheet(QStringLiteral("QLineEdit { border-bottom: 2px solid black; }"));
    QPalette p = txtType_->palette();
    // The line takes the application's button colour, so only its bottom border stands out from
    // the frame.
    p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Button));
    txtType_->setPalette(p);
    hide();
}

void TypeYourWordBox::showIcon(const QString& name)
{
    icon_ = name;
    // The first folder holding name.ico wins; when none does the picture is cleared, though icon_
    // still records the name.
    for (const QString& folder : iconFolders_) {
        const QString path = folder + u'/' + name + QStringLiteral(".ico");
        if (QFileInfo(path).isFile()) {
            imgType_->setPixmap(QPixmap(path));
            return;
        }
    }
    imgType_->clear();
}

void TypeYourWordBox::open(const QString& word)
{
    word_ = word;
    move((form_.width() - width()) / 2, (form_.height() - height()) / 2);
    showIcon(QStringLiteral("M4"));
    labTypeCopy_->setText(kTypeYourWord);
    labTypeCopy_->adjustSize();
    labTypeCopy_->move((width() - labTypeCopy_->width()) / 2, 8);
    labType_->setText(word);
    labType_->adjustSize();
    labType_->move((width() - labType_->width()) / 2, labTypeCopy_->geometry().bottom() + 8);
    // The typing line sits under the word.
    const int lineWidth = std::max(labType_->width(), 60);
    txtType_->setGeometry((width() - lineWidth) / 2, labType_->geometry().bottom() + 8, lineWidth,
                          txtType_->sizeHint().height());
    imgType_->move(txtType_->x() - imgType_->width() - 8, txtType_->y());
    txtType_->clear();
    txtType_->setEnabled(true);
    // Every other choice waits until the word has been typed.
    RTB_.setEnabled(false);
    raise();
    show();
    txtType_->setFocus();
    emit opened();
}

void TypeYourWordBox::run(const QString& word)
{
    open(word);
    if (!isVisible())
        return;
    // run does not return until finish emits closed; typing is handled inside this loop.
    QEventLoop loop;
    connect(this, &TypeYourWordBox::closed, &loop, &QEventLoop::quit);
    loop.exec();
    RTB_.setEnabled(true);
}

void TypeYourWordBox::judge(const QString& before, QChar typed, bool backspace)
{
    const QString sofar = before + typed;
    // Example: word "cat", before "c": typed 'a' gives "ca", which matches, so M2; typed 'o' gives
    // "co", so a beep when one is set, then M3.
    if (word_.left(sofar.size()) != sofar) {
        if (!backspace && beep)
            beep();
        showIcon(QStringLiteral("M3"));
    } else {
        showIcon(QStringLiteral("M2"));
    }
    if (backspace)
        showIcon(QStringLiteral("M1"));
}

void TypeYourWordBox::afterKey(const QString& before, QChar typed, bool backspace)
{
    QString now = txtType_->text();
    if (now.startsWith(u' ')) {
        now.remove(0, 1);
        txtType_->setText(now);
    }
    // The second test counts the word complete even when the line edit did not take the last key
    // into its text.
    if (word_ == now || (!backspace && word_ == before + typed)) {
        txtType_->setText(word_);
        txtType_->setEnabled(false);
        labTypeCopy_->setText(kWellDone);
        // The disabled line takes no keys during the pause.
        QTimer::singleShot(wellDoneDelay_, this, [this] { finish(); });
    }
}

void TypeYourWordBox::finish()
{
    // Re-enabling and clearing leaves the line ready for the next open; closed ends the loop in
    // run.
    txtType_->setEnabled(true);
    txtType_->clear();
    hide();
    labTypeCopy_->setText(kTypeYourWord);
    RTB_.setEnabled(true);
    emit closed();
}

} // namespace qm::assistant
