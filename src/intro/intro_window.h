#pragma once

#include "platform/dialogs.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace qm::platform {
struct AppPaths;
}

// The introduction program's one window: the introduction to read, the password that guards
// the teacher's settings, and the way on to Quillmate.
namespace qm::intro {

// Starts a program with no arguments and without waiting for it; false when it did not start.
using StartProgram = std::function<bool(const QString& program)>;

struct IntroParts {
    platform::Dialogs& dialogs;
    QString introDocument; // Intro.rtf in the program folder
    QString passwordFile;  // Files/Pp.qms in the user folder
    QString mainProgram;   // quillmate, beside this program
    StartProgram startProgram;
};

// The files as the main program finds them; programDir is the folder this program runs from.
IntroParts introParts(const platform::AppPaths& paths, const QString& programDir,
                      platform::Dialogs& dialogs, StartProgram startProgram);

// Where a window of this size stands in the middle of the screen.
QPoint centredOn(const QRect& screen, const QSize& window);

// A window without border or title bar. Cancel (or Escape) and a password that was set both
// start Quillmate and end the window; closing it any other way (the desktop's close key,
// logging out) is not a choice the teacher made here, so it writes and starts nothing.
class IntroWindow : public QWidget {
    Q_OBJECT
public:
    explicit IntroWindow(IntroParts parts, QWidget* parent = nullptr);

    QTextEdit& RTB() { return *RTB_; }               // the introduction, read-only
    QPushButton& Command2() { return *Command2_; }   // "Cancel"
    QLabel& Label1() { return *Label1_; }            // "Type password"
    QLineEdit& Text1() { return *Text1_; }           // the password, masked
    QPushButton& Command1() { return *Command1_; }   // "OK"
    QPushButton& cmdForget() { return *cmdForget_; } // "Forget the password"

    // False when the introduction could not be shown (its place says why).
    bool introductionShown() const { return introShown_; }

    // Places the window in the middle of the screen it is on.
    void centreOnScreen();

    void OkClick();
    void CancelClick();
    void ForgetClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void startOver();
    // What the label before the password box asks for (also its accessible name).
    void askFor(const QString& label);
    void message(const QString& text, platform::DialogIcon icon = platform::DialogIcon::None);
    // Quillmate, then the end of this window.
    void startMainAndEnd();
    void showForgetWhenThereIsAFile();
    int px(int twips) const;

    IntroParts parts_;
    bool introShown_ = false;
    // The first of the two entries of a new password.
    std::optional<QString> firstEntry_;

    QTextEdit* RTB_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* cmdForget_ = nullptr;
};

} // namespace qm::intro
