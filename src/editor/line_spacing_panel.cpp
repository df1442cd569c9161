/*
 * A floating panel, hidden when built, for the spacing and indents of the selected paragraphs. It
 * sets line spacing, a first-line indent made of leading spaces, a millimetre indent for all lines
 * but the first, and a whole-paragraph indent asked through a spoken prompt. Open clears both
 * boxes and centres the panel in the window. Each action hides the panel, works on the paragraphs
 * that the rich text control's selection touches, using the paragraph_format helpers, and hands
 * the focus back to the document. The last first-line indent stays in ind1st_, so enterReleased
 * can start each new paragraph with it.
 */
#include "editor/line_spacing_panel.h"

#include "editor/paragraph_format.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/spoken_prompts.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

using qm::platform::InputRequest;
using qm::platform::RichTextControl;

namespace qm::editor {
namespace {

// More spaces than this would push a paragraph's first word off any page.
constexpr int kMostSpaces = 60;

// Clamps before rounding, so a negative length becomes 0 and a huge one stops at the widest
// measure; 10 mm is 569.80056, which rounds to 570 twips.
int mmToTwips(double mm)
{
    return static_cast<int>(std::lround(std::clamp(mm * kTwipsPerMm, 0.0, double(kWidestMeasureTwips))));
}

} // namespace

// Only the number at the very start counts, after any blanks, and the rest of the text is ignored:
// " 3 mm" gives 3, ".5" gives 0.5, "-2" gives -2, while "mm 3", "-" and "" give nothing.
std::optional<double> leadingNumber(const QString& text)
{
    // Static, so the pattern is compiled once and shared by every call.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const auto m = number.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble();
}

// Every widget is created with this panel as its Qt parent, which owns and deletes it. The
// connections below carry all user actions into SetLineSpacing, Apply, Close and
// IndentWholeParagraph.
LineSpacingPanel::LineSpacingPanel(RichTextControl& rtb, platform::SpokenPrompts& prompts,
                                   QWidget* window)
    : QFrame(window), rtb_(rtb), prompts_(prompts), window_(window)
{
    setObjectName(QStringLiteral("fra1stLn"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* grid = new QGridLayout(this);
    auto* title = new QLabel(QStringLiteral("Set Line Indent and Spacing"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, 0, 0, 1, 3);

    const QString captions[3] = {QStringLiteral("Single"), QStringLiteral("1½ times"),
                                 QStringLiteral("Double")};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(captions[i], this);
        b->setObjectName(QStringLiteral("labLspace%1").arg(i));
        b->setAutoDefault(false);
        // Each button captures its own index, so buttons 0, 1 and 2 pass the LineSpacingChoice
        // values Single, OneAndHalf and Double.
        connect(b, &QPushButton::clicked, this, [this, i] { SetLineSpacing(i); });
        labLspace_[static_cast<std::size_t>(i)] = b;
        grid->addWidget(b, 1, i);
    }
    auto* whole =
        new QLabel(QStringLiteral("If no text is selected the whole text will be spaced"), this);
    whole->setObjectName(QStringLiteral("labspaceWhole"));
    whole->setWordWrap(true);
    grid->addWidget(whole, 2, 0, 1, 3);

    auto* first = new QLabel(QStringLiteral("Indent first line - by"), this);
    txtInd1st_ = new QLineEdit(this);
    txtInd1st_->setObjectName(QStringLiteral("txtInd1st"));
    first->setBuddy(txtInd1st_);
    grid->addWidget(first, 3, 0);
    grid->addWidget(txtInd1st_, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Spaces"), this), 3, 2);
    auto* rest = new QLabel(QStringLiteral("Indent all but first - by"), this);
    txtIndRst_ = new QLineEdit(this);
    txtIndRst_->setObjectName(QStringLiteral("txtIndRst"));
    rest->setBuddy(txtIndRst_);
    grid->addWidget(rest, 4, 0);
    grid->addWidget(txtIndRst_, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm"), this), 4, 2);

    cmd1stLnOK_ = new QPushButton(QStringLiteral("✓"), this);
    cmd1stLnOK_->setObjectName(QStringLiteral("cmd1stLnOK"));
    cmd1stLnOK_->setToolTip(QStringLiteral("Apply the indent"));
    cmd1stLnOK_->setAutoDefault(false);
    cmd1stLnCl_ = new QPushButton(QStringLiteral("x"), this);
    cmd1stLnCl_->setObjectName(QStringLiteral("cmd1stLnCl"));
    cmd1stLnCl_->setToolTip(QStringLiteral("Close"));
    cmd1stLnCl_->setAutoDefault(false);
    cmdEdIndnt_ = new QPushButton(QStringLiteral("Click here to indent whole paragraph"), this);
    cmdEdIndnt_->setObjectName(QStringLiteral("cmdEdIndnt"));
    cmdEdIndnt_->setAutoDefault(false);
    grid->addWidget(cmd1stLnOK_, 5, 0);
    grid->addWidget(cmd1stLnCl_, 5, 2);
    grid->addWidget(cmdEdIndnt_, 6, 0, 1, 3);

    // Typing in one box empties the other: only one indent is applied at a time.
    connect(txtInd1st_, &QLineEdit::textEdited, txtIndRst_, &QLineEdit::clear);
    connect(txtIndRst_, &QLineEdit::textEdited, txtInd1st_, &QLineEdit::clear);
    // Enter in either box applies the panel, just as the tick button does.
    connect(txtInd1st_, &QLineEdit::returnPressed, this, &LineSpacingPanel::Apply);
    connect(txtIndRst_, &QLineEdit::returnPressed, this, &LineSpacingPanel::Apply);
    connect(cmd1stLnOK_, &QPushButton::clicked, this, &LineSpacingPanel::Apply);
    connect(cmd1stLnCl_, &QPushButton::clicked, this, &LineSpacingPanel::Close);
    connect(cmdEdIndnt_, &QPushButton::clicked, this, &LineSpacingPanel::IndentWholeParagraph);
    // Stays hidden until Open is called.
    hide();
}

// Escape closes the panel and returns the focus to the document; every other key takes QFrame's
// usual handling.
void LineSpacingPanel::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        Close();
        return;
    }
    QFrame::keyPressEvent(e);
}

// Clearing the boxes keeps an earlier number from being applied again. adjustSize runs before
// move, so width() and height() are the final size when centring: a window 800 wide and a panel
// 300 wide put the panel's left edge at 250.
void LineSpacingPanel::Open(bool focusFirstLine)
{
    txtInd1st_->clear();
    txtIndRst_->clear();
    adjustSize();
    move((window_->width() - width()) / 2, (window_->height() - height()) / 2);
    show();
    raise();
    if (focusFirstLine)
        txtInd1st_->setFocus(Qt::OtherFocusReason);
    else
        labLspace_[0]->setFocus(Qt::OtherFocusReason);
}

// Hiding alone would leave the focus on a hidden widget, so the document takes it back.
void LineSpacingPanel::Close()
{
    hide();
    focusDocument();
}

// The focus goes back only when the document can take it, that is, when the control is enabled.
void LineSpacingPanel::focusDocument()
{
    if (rtb_.isEnabled())
        rtb_.setFocus(Qt::OtherFocusReason);
}

// Shows the text as given; the spoken form has " OK." added to it.
void LineSpacingPanel::tell(const QString& text)
{
    prompts_.tell(text + QStringLiteral(" OK."), text);
}

// The clamp maps any int onto a valid choice, so 5 is treated as Double and -1 as Single.
void LineSpacingPanel::SetLineSpacing(int choice)
{
    hide();
    applyLineSpacing(rtb_, static_cast<LineSpacingChoice>(std::clamp(choice, 0, 2)));
    focusDocument();
}

// The paragraphs are worked out from the selection before anything is edited. A non-empty
// hanging-indent box wins over the first-line box. Because typing in one box clears the other,
// normally only one of them is filled.
void LineSpacingPanel::Apply()
{
    hide();
    QTextDocument& doc = *rtb_.document();
    const int start = rtb_.SelStart();
    const int length = rtb_.SelLength();
    const ParagraphRange paragraphs = paragraphsOf(doc, start, start + length);

    if (!txtIndRst_->text().isEmpty()) {
        const auto mm = leadingNumber(txtIndRst_->text());
        // A box that does not start with a number shows the panel again, so the user can correct
        // it.
        if (!mm) {
            tell(QStringLiteral("Please enter a number"));
            show();
            return;
        }
        // All lines but the first: the space indent would fight it.
        QTextCursor block(&doc);
        // Removing the spaces and setting the hanging indent make one undo step; the edit block
        // inside removeSpaceIndents joins this outer one.
        block.beginEditBlock();
        removeSpaceIndents(doc, paragraphs);
        rtb_.SetSelHangingIndent(0);
        rtb_.SetSelHangingIndent(mmToTwips(*mm));
        block.endEditBlock();
        focusDocument();
        return;
    }
    // This branch is also taken when both boxes are empty: an empty first-line box has no number,
    // so the user is asked for one.
    const auto spaces = leadingNumber(txtInd1st_->text());
    if (!spaces) {
        tell(QStringLiteral("Please enter a number"));
        show();
        return;
    }
    // With no text there are no paragraphs to indent, so the panel stays hidden and the user is
    // told to click in some text.
    if (doc.isEmpty()) {
        tell(QStringLiteral("Please click within some text."));
        return;
    }
    // Held between 0 and 60 spaces and kept for enterReleased. The cast truncates, so 2.7 inserts
    // 2 spaces here.
    ind1st_ = std::clamp(*spaces, 0.0, double(kMostSpaces));
    const int n = static_cast<int>(ind1st_);
    // Zero means no first-line indent: the existing leading spaces are removed and the caret is
    // put at the current SelStart.
    if (n == 0) {
        removeSpaceIndents(doc, paragraphs);
        rtb_.SetSelStart(rtb_.SelStart());
    } else {
        indentFirstLines(doc, paragraphs, n);
        if (length == 0) {
            rtb_.SetSelStart(rtb_.SelStart());
        } else {
            // The same paragraphs stay selected.
            const int from = doc.findBlockByNumber(paragraphs.first).position();
            const QTextBlock last = doc.findBlockByNumber(paragraphs.last);
            rtb_.Select(from, last.position() + last.length() - 1 - from);
        }
    }
    focusDocument();
}

// A cancelled or empty answer leaves the document and the caption untouched. A negative number is
// clamped to 0 twips by mmToTwips.
void LineSpacingPanel::IndentWholeParagraph()
{
    hide();
    const QString prompt = QStringLiteral("Enter Indent in mm");
    const auto answer =
        prompts_.input(prompt, InputRequest{prompt, QStringLiteral("Line Indent"), QString()});
    if (!answer || answer->isEmpty())
        return;
    const auto mm = leadingNumber(*answer);
    if (!mm) {
        tell(QStringLiteral("Please type the indent as a number of millimetres."));
        return;
    }
    // Whole millimetres, halves to even.
    const double whole = std::nearbyint(*mm);
    QTextCursor block(rtb_.document());
    // Setting the indent to 0 and then to the new value are wrapped as one undo step.
    block.beginEditBlock();
    rtb_.SetSelIndent(0);
    rtb_.SetSelIndent(mmToTwips(whole));
    block.endEditBlock();
    QFont f = cmdEdIndnt_->font();
    // A positive answer puts the typed text on a second line of the caption, in a 10-point font so
    // it fits. Zero or less restores the single word at 11 points.
    if (*mm > 0) {
        cmdEdIndnt_->setText(QStringLiteral("Indent\n") + answer->trimmed() + QStringLiteral("mm"));
        f.setPointSize(10);
    } else {
        cmdEdIndnt_->setText(QStringLiteral("Indent"));
        f.setPointSize(11);
    }
    cmdEdIndnt_->setFont(f);
    focusDocument();
}

// Collapses the selection to its end and types the remembered first-line indent there: an ind1st_
// of 4 inserts four spaces. Nothing happens when no indent is in force.
void LineSpacingPanel::enterReleased()
{
    // Halves to even, as the indent was typed.
    const int n = static_cast<int>(std::nearbyint(ind1st_));
    if (n <= 0)
        return;
    rtb_.SetSelStart(rtb_.SelStart() + rtb_.SelLength());
    rtb_.SetSelText(QString(n, u' '));
}

// A SelBullet that has no value is treated as off, so the bullets are turned on. The returned
// caption names the next action: after bullets go off, it reads "Turn bullets ON".
QString toggleBulletsFromPanel(RichTextControl& rtb, platform::SpokenPrompts& prompts)
{
    const bool bulleted = rtb.SelBullet().value_or(false);
    QTextCursor block(rtb.document());
    // The gap and the bullet switch are one undo step. The early return closes the block first, so
    // begin and end stay paired.
    block.beginEditBlock();
    if (!bulleted) {
        const QString prompt = QStringLiteral("Enter gap from Bullet\n- to start of text\n- in mm");
        const auto answer = prompts.input(
            QStringLiteral("Enter gap from Bullet to start of text in mm"),
            InputRequest{prompt, QStringLiteral("Indent bullets"), QStringLiteral(" ")});
        if (!answer || answer->isEmpty()) {
            block.endEditBlock();
            return QString();
        }
        // An answer that is no number is a gap of nothing.
        rtb.SetBulletIndent(mmToTwips(leadingNumber(*answer).value_or(0.0)));
    }
    rtb.SetSelBullet(!bulleted);
    block.endEditBlock();
    return bulleted ? QStringLiteral("Turn bullets\n ON") : QStringLiteral("Turn bullets\nOFF");
}

} // namespace qm::editor
