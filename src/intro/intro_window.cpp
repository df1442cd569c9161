/*
 * Builds and runs the frameless window that shows the introduction, takes a new teacher's password
 * and then starts the main program. The constructor loads the introduction, lays out the widgets
 * with sizes converted from twips, wires the buttons and centres the window. OkClick is a two-step
 * entry held in firstEntry_: the first OK keeps the typed text and asks again, and the second
 * compares it and stores it through storePassword. Cancel, Escape and a stored password all go
 * through startMainAndEnd, which starts the program through the injected StartProgram and closes
 * the window.
 */
#include "intro/intro_window.h"

#include "intro/intro_document.h"
#include "intro/intro_log.h"
#include "intro/password_steps.h"
#include "lock/password_file.h"
#include "platform/app_paths.h"
#include "platform/dialogs.h"
#include "platform/focus_mark.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <utility>

namespace qm::intro {

namespace {
const QString kTitle = QStringLiteral("Quillmate");
const QString kTypePassword = QStringLiteral("Type password");
const QString kTypeItAgain = QStringLiteral("Type it again");

// The window and its parts in twips, at 1440 to the inch.
constexpr QSize kWindow{9045, 7320};
constexpr int kDocumentLeft = 435, kDocumentTop = 105;
constexpr int kCancelWidth = 4080;
constexpr int kPasswordWidth = 2412;

// Returns a copy of the widget's font at the given size and weight, so the family and other
// settings stay the window's own.
QFont fontOf(const QWidget& w, double points, bool bold)
{
    QFont f = w.font();
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}
} // namespace

IntroParts introParts(const platform::AppPaths& paths, const QString& programDir,
                      platform::Dialogs& dialogs, StartProgram startProgram)
{
    // The fields follow IntroParts order: the introduction in the program folder, the password
    // file where the lock keeps it, and the main program named quillmate in programDir.
    return {dialogs, paths.programFolder + QStringLiteral("/Intro.rtf"),
            lock::passwordFilePath(paths), QDir(programDir).filePath(QStringLiteral("quillmate")),
            std::move(startProgram)};
}

QPoint centredOn(const QRect& screen, const QSize& window)
{
    // Integer halves round towards zero: a 603 by 488 window on a 1920 by 1080 screen at the
    // origin stands at (658, 296). A window larger than the screen gets a negative offset.
    return {screen.left() + (screen.width() - window.width()) / 2,
            screen.top() + (screen.height() - window.height()) / 2};
}

IntroWindow::IntroWindow(IntroParts parts, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), parts_(std::move(parts))
{
    setObjectName(QStringLiteral("Form1"));
    // Kept out of the task bar as a tool window, yet closing it still ends the program.
    setAttribute(Qt::WA_QuitOnClose);
    setWindowTitle(kTitle);
    setAccessibleName(QStringLiteral("Quillmate introduction"));
    setAccessibleDescription(QStringLiteral("Read about Quillmate, set the teacher's password, "
                                            "then go on to Quillmate."));
    // The system's window colour behind everything.
    setAutoFillBackground(true);
    QPalette pal = palette();
    // Window takes the Base colour, the background of text fields, so the space around the
    // introduction matches it.
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    setPalette(pal);

    RTB_ = new QTextEdit(this);
    RTB_->setObjectName(QStringLiteral("RTB"));
    // Read-only: the text is to read, and nothing typed into it could be kept.
    RTB_->setReadOnly(true);
    RTB_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    RTB_->setFocusPolicy(Qt::StrongFocus);
    RTB_->setTabChangesFocus(true);
    RTB_->setAccessibleName(QStringLiteral("Introduction"));
    RTB_->setAccessibleDescription(QStringLiteral("What Quillmate does and how to set it up."));
    // The introduction is loaded before the other parts are made. On failure the document already
    // holds the notice, so the window still opens and only introShown_ records the failure.
    introShown_ = loadIntroduction(*RTB_->document(), parts_.introDocument);
    RTB_->moveCursor(QTextCursor::Start); // read from the top

    Command2_ = new QPushButton(QStringLiteral("Cancel"), this);
    Command2_->setObjectName(QStringLiteral("Command2"));
    Command2_->setFont(fontOf(*this, 12, true));
    Command2_->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: #00ff00; color: black; border: 1px solid #006000;"
        " padding: 3px; } QPushButton:pressed { background-color: #00c000; }"));
    Command2_->setAccessibleName(QStringLiteral("Cancel"));
    Command2_->setAccessibleDescription(
        QStringLiteral("Start Quillmate without setting a password. An earlier password stays."));

    Label1_ = new QLabel(this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setFont(fontOf(*this, 9.75, false));

    Text1_ = new QLineEdit(this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text1_->setFont(fontOf(*this, 12, false));
    // A password is never shown as typed: each character is a "*".
    Text1_->setEchoMode(QLineEdit::Password);
    Text1_->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    Text1_->setAccessibleName(QStringLiteral("Password"));
    Text1_->setAccessibleDescription(
        QStringLiteral("The teacher's password for the special features. Type it two times."));
    Label1_->setBuddy(Text1_);
    askFor(kTypePassword);

    Command1_ = new QPushButton(QStringLiteral("OK"), this);
    Command1_->setObjectName(QStringLiteral("Command1"));
    Command1_->setFont(fontOf(*this, 13.5, true));
    Command1_->setAccessibleName(QStringLiteral("OK"));
    Command1_->setAccessibleDescription(
        QStringLiteral("Set the password typed in the box, then start Quillmate."));

    cmdForget_ = new QPushButton(QStringLiteral("Forget the password"), this);
    cmdForget_->setObjectName(QStringLiteral("cmdForget"));
    cmdForget_->setAccessibleName(QStringLiteral("Forget the password"));
    cmdForget_->setAccessibleDescription(
        QStringLiteral("Delete the password after typing the old one, so there is none."));

    auto* layout = new QVBoxLayout(this);
    // Margins are in pixels converted from twips: at 96 logical dpi, 435 twips becomes 29 and 105
    // becomes 7.
    layout->setContentsMargins(px(kDocumentLeft), px(kDocumentTop), px(kDocumentLeft),
                               px(kDocumentTop));
    layout->addWidget(RTB_, 1);
    layout->addWidget(Command2_, 0, Qt::AlignHCenter);
    Command2_->setMinimumWidth(px(kCancelWidth));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(Label1_);
    row->addWidget(Text1_);
    Text1_->setFixedWidth(px(kPasswordWidth));
    row->addWidget(Command1_);
    row->addWidget(cmdForget_);
    row->addStretch(1);
    layout->addLayout(row);

    connect(Command1_, &QPushButton::clicked, this, &IntroWindow::OkClick);
    connect(Text1_, &QLineEdit::returnPressed, this, &IntroWindow::OkClick);
    connect(Command2_, &QPushButton::clicked, this, &IntroWindow::CancelClick);
    connect(cmdForget_, &QPushButton::clicked, this, &IntroWindow::ForgetClick);

    // Tab goes box, OK, Forget, Cancel, introduction. RTB_ passes Tab on because tabChangesFocus
    // is set, so it does not trap the key.
    setTabOrder(Text1_, Command1_);
    setTabOrder(Command1_, cmdForget_);
    setTabOrder(cmdForget_, Command2_);
    setTabOrder(Command2_, RTB_);

    new platform::FocusMark(this);
    // The button is hidden when no password file exists, since there is then nothing to forget.
    showForgetWhenThereIsAFile();
    // The window is resized before centring, since centreOnScreen places it by its current frame
    // size; 9045 by 7320 twips is 603 by 488 pixels at 96 dpi.
    resize(px(kWindow.width()), px(kWindow.height()));
    centreOnScreen();
    Text1_->setFocus(Qt::OtherFocusReason);
}

int IntroWindow::px(int twips) const
{
    // The horizontal logical dpi is used for both axes. 1440 twips is one inch, so at 96 dpi 1440
    // becomes 96 and 9045 becomes 603.
    return qRound(twips * logicalDpiX() / 1440.0);
}

void IntroWindow::centreOnScreen()
{
    if (const QScreen* s = screen())
        move(centredOn(s->geometry(), frameGeometry().size()));
}

void IntroWindow::showForgetWhenThereIsAFile()
{
    // This checks only that the file exists, not that it can be read. A damaged file still shows
    // the button, and forgetPassword then asks before deleting.
    cmdForget_->setVisible(QFileInfo::exists(parts_.passwordFile));
}

void IntroWindow::message(const QString& text, platform::DialogIcon icon)
{
    parts_.dialogs.message({text, kTitle, platform::DialogButtons::Ok, icon, std::nullopt});
}

void IntroWindow::startOver()
{
    // Drops the first entry so the next OK starts a new pair instead of comparing against it.
    firstEntry_.reset();
    Text1_->clear();
    askFor(kTypePassword);
    Text1_->setFocus(Qt::OtherFocusReason);
}

void IntroWindow::askFor(const QString& label)
{
    Label1_->setText(label);
    Label1_->setAccessibleName(label);
}

void IntroWindow::OkClick()
{
    const QString typed = Text1_->text();
    // An empty box never becomes a first entry, so an empty password cannot be set here.
    if (typed.isEmpty()) {
        message(QStringLiteral("Please type a password - or click Cancel"));
        Text1_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Typed unseen, so typed twice.
    if (!firstEntry_) {
        firstEntry_ = typed;
        Text1_->clear();
        askFor(kTypeItAgain);
        Text1_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // On a mismatch both entries are dropped, not just the second, and the window is reset before
    // the message appears.
    if (typed != *firstEntry_) {
        startOver();
        message(QStringLiteral("The two passwords were not the same.\n"
                               "Please type the password again, two times."));
        return;
    }
    QString reason;
    if (!storePassword(parts_.passwordFile, typed, &reason)) {
        qCWarning(lcIntro) << "the password could not be saved";
        startOver();
        // Re-checks whether the file exists, so the Forget button matches the disk after the
        // failed attempt.
        showForgetWhenThereIsAFile();
        message(QStringLiteral("The password could not be saved.\n%1\n"
                               "Nothing has changed. Try again, or click Cancel.")
                    .arg(reason),
                platform::DialogIcon::Warning);
        return;
    }
    // Clears the box and firstEntry_ before the message, so the password is no longer held in the
    // window while the message is up.
    startOver();
    // The password itself is not shown: it is never shown unmasked.
    message(QStringLiteral("Your password is set.\nPlease make a note of it NOW"));
    startMainAndEnd();
}

void IntroWindow::CancelClick()
{
    startMainAndEnd();
}

void IntroWindow::ForgetClick()
{
    forgetPassword(parts_.dialogs, parts_.passwordFile);
    showForgetWhenThereIsAFile();
    Text1_->setFocus(Qt::OtherFocusReason);
}

void IntroWindow::startMainAndEnd()
{
    // An empty StartProgram counts the same as a failed start; it is not called then.
    if (!parts_.startProgram || !parts_.startProgram(parts_.mainProgram)) {
        qCWarning(lcIntro) << "the main program did not start:" << parts_.mainProgram;
        message(QStringLiteral("Quillmate could not be started.\nIt should be the program %1")
                    .arg(QDir::toNativeSeparators(parts_.mainProgram)),
                platform::DialogIcon::Warning);
    }
    close();
}

void IntroWindow::keyPressEvent(QKeyEvent* event)
{
    // Only a bare Escape cancels; Escape with a modifier goes to QWidget's own handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CancelClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace qm::intro
