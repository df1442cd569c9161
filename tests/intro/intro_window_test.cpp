// The introduction's window: what it shows, where it stands, and the keyboard alone.
#include "intro_rig.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>

#include <gtest/gtest.h>

using qm::intro::centredOn;
using qm::intro::IntroWindow;
using qmtest::IntroRig;

namespace {

TEST(IntroWindow, ShowsTheIntroductionAboveCancelAndThePasswordRow)
{
    IntroRig rig;
    IntroWindow& w = rig.open();
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(w.introductionShown());
    EXPECT_TRUE(w.RTB().isReadOnly());
    EXPECT_TRUE(w.RTB().toPlainText().startsWith(QStringLiteral("Welcome to Quillmate")));
    EXPECT_TRUE(w.RTB().toPlainText().contains(QStringLiteral("Files/Pp.qms")));
    EXPECT_EQ(w.Command2().text(), "Cancel");
    EXPECT_TRUE(w.Command2().font().bold());
    EXPECT_GT(w.Command2().width(), 3 * w.Command1().width()); // the wide green button
    EXPECT_EQ(w.Label1().text(), "Type password");
    EXPECT_EQ(w.Command1().text(), "OK");
    EXPECT_EQ(w.Text1().echoMode(), QLineEdit::Password);
    EXPECT_TRUE(w.Text1().text().isEmpty());
    // No password file, nothing to forget.
    EXPECT_FALSE(w.cmdForget().isVisible());

    // The document is above Cancel, the password row below it.
    EXPECT_LT(w.RTB().geometry().bottom(), w.Command2().geometry().top());
    EXPECT_LT(w.Command2().geometry().bottom(), w.Text1().geometry().top());

    // It fits a 1024 x 768 screen, and the document wraps to its width: only a scroll bar
    // down, never across.
    EXPECT_LE(w.frameGeometry().width(), 1024);
    EXPECT_LE(w.frameGeometry().height(), 768);
    EXPECT_EQ(w.RTB().horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(w.RTB().verticalScrollBar()->value(), 0); // read from the top

    for (QWidget* control : std::initializer_list<QWidget*>{
             &w.RTB(), &w.Command2(), &w.Label1(), &w.Text1(), &w.Command1(), &w.cmdForget()}) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_FALSE(control->accessibleName().isEmpty());
    }
}

TEST(IntroWindow, StandsInTheMiddleOfAnyScreen)
{
    const QSize window(603, 488);
    const struct {
        QRect screen;
        QPoint topLeft;
    } cases[] = {
        {{0, 0, 1024, 768}, {210, 140}},
        {{0, 0, 1920, 1080}, {658, 296}},
        {{0, 0, 800, 600}, {98, 56}},
        {{1920, 0, 1280, 1024}, {1920 + 338, 268}}, // a second screen to the right
        {{0, 0, 500, 400}, {-51, -44}},             // smaller than the window: centred still
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1x%2").arg(c.screen.width()).arg(c.screen.height()).toStdString());
        EXPECT_EQ(centredOn(c.screen, window), c.topLeft);
    }

    IntroRig rig;
    IntroWindow& w = rig.open();
    EXPECT_EQ(w.frameGeometry().topLeft(),
              centredOn(w.screen()->geometry(), w.frameGeometry().size()));
}

// Focus starts in the password box; Tab goes box, OK, Forget, Cancel, document; Enter in the
// box is OK and Escape is Cancel.
TEST(IntroWindow, WorksFromTheKeyboardAlone)
{
    IntroRig rig;
    ASSERT_TRUE(QDir().mkpath(rig.paths.userFiles()));
    ASSERT_TRUE(qm::lock::writePasswordFile(rig.passwordFile(), QStringLiteral("owl")));
    IntroWindow& w = rig.open();
    ASSERT_TRUE(w.cmdForget().isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &w.Text1());
    const std::initializer_list<QWidget*> order = {&w.Command1(), &w.cmdForget(), &w.Command2(),
                                                   &w.RTB(), &w.Text1()};
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }

    rig.type(QStringLiteral("bat"));
    rig.enter();
    EXPECT_EQ(w.Label1().text(), "Type it again");
    EXPECT_EQ(w.Label1().accessibleName(), "Type it again"); // a screen reader hears it too
    EXPECT_TRUE(w.Text1().text().isEmpty());

    // Escape from wherever the keyboard is: Cancel. Nothing is written.
    const QByteArray before = qmtest::readFile(rig.passwordFile());
    QTest::keyClick(&w.RTB(), Qt::Key_Escape);
    EXPECT_EQ(rig.started, QStringList{rig.mainProgram()});
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(qmtest::readFile(rig.passwordFile()), before);
}

// Without its introduction the window says why in the document's place, and the password can
// still be set.
TEST(IntroWindow, AMissingOrBrokenIntroductionIsSaidAndThePasswordStillSet)
{
    const struct {
        const char* name;
        QByteArray bytes; // empty: no file
        QString said;
    } cases[] = {
        {"missing", {}, QStringLiteral("is missing")},
        {"not rich text", "Hello, this is not RTF.", QStringLiteral("is not a rich text file")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IntroRig rig;
        rig.paths.programFolder = rig.home.path() + QStringLiteral("/program");
        ASSERT_TRUE(QDir().mkpath(rig.paths.programFolder));
        if (!c.bytes.isEmpty()) {
            ASSERT_TRUE(qmtest::writeFile(rig.paths.programFolder + "/Intro.rtf", c.bytes));
        }
        IntroWindow& w = rig.open();
        EXPECT_FALSE(w.introductionShown());
        const QString text = w.RTB().toPlainText();
        EXPECT_TRUE(text.contains(QStringLiteral("Intro.rtf"))) << text.toStdString();
        EXPECT_TRUE(text.contains(c.said)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("You can still set the password")));

        rig.setPassword(QStringLiteral("owl"));
        ASSERT_EQ(rig.stored().state, qm::lock::PasswordFileState::Read);
        EXPECT_TRUE(rig.stored().password.matches(QStringLiteral("owl")));
        EXPECT_EQ(rig.started, QStringList{rig.mainProgram()});
    }
}

// Closing the window by other means than its buttons is no choice made here: nothing is
// written and nothing started.
TEST(IntroWindow, ClosedAnotherWayItWritesAndStartsNothing)
{
    IntroRig rig;
    IntroWindow& w = rig.open();
    rig.type(QStringLiteral("owl"));
    rig.enter();
    rig.type(QStringLiteral("owl"));
    // A tool window (kept out of the task bar) would not end the program when it closes.
    EXPECT_TRUE(w.testAttribute(Qt::WA_QuitOnClose));
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(rig.started.isEmpty());
    EXPECT_FALSE(QFile::exists(rig.passwordFile()));
    EXPECT_TRUE(rig.dialogs.shown().empty());
}

} // namespace
