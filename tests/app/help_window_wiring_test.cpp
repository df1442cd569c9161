// Help in the window: the help button's menu, F1 on a control, Quick Tips at start-up and the
// About box.
#include "app/build_info.h"
#include "help/about_box.h"
#include "help/help_book.h"
#include "help/help_menu.h"
#include "help/help_settings.h"
#include "help/help_window.h"
#include "help/quick_tips.h"
#include "platform/rich_text/rich_text_control.h"
#include "started_app.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using qm::app::MainWindow;

namespace {

// Only the file name of the current page is compared. An empty string means no help window has
// been made yet.
QString pageShown(MainWindow& w)
{
    return w.helpWindow() ? QFileInfo(w.helpWindow()->currentPage()).fileName() : QString();
}

TEST(HelpWiring, HelpButtonOpensTheMenuAndItsEntriesOpenTheHelp)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    w.show();
    ASSERT_FALSE(w.fraHelp()->isVisible());
    // Toolbar button 26 toggles the help menu: one click shows it, a second hides it.
    w.Toolbar1()->click(26);
    EXPECT_TRUE(w.fraHelp()->isVisible());
    EXPECT_EQ(w.fraHelp()->labHelp()->text(), "Help");
    EXPECT_EQ(w.fraHelp()->labHlpTrad()->text(), "HelpTrad");
    EXPECT_EQ(w.fraHelp()->labTips()->text(), "Quick Tips");
    EXPECT_EQ(w.fraHelp()->labAbout()->text(), "About");
    // Its right edge at the help button's, just below the toolbar.
    EXPECT_EQ(w.fraHelp()->y(), w.Toolbar1()->geometry().bottom() + 1);
    w.Toolbar1()->click(26);
    EXPECT_FALSE(w.fraHelp()->isVisible());

    // The menu is reopened before each entry is chosen, because picking an entry hides it.
    w.Toolbar1()->click(26);
    w.fraHelp()->labHelp()->click();
    EXPECT_FALSE(w.fraHelp()->isVisible());
    ASSERT_NE(w.helpWindow(), nullptr);
    EXPECT_TRUE(w.helpWindow()->isVisible());
    EXPECT_EQ(w.helpWindow()->currentPage(), app.paths.programFolder + "/Help/index.html");

    w.Toolbar1()->click(26);
    w.fraHelp()->labHlpTrad()->click();
    EXPECT_EQ(w.helpWindow()->currentPage(), app.paths.programFolder + "/Help/trad/index.html");
}

TEST(HelpWiring, AKeyOrAClickOutsideHidesTheMenu)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    w.show();
    w.Toolbar1()->click(26);
    ASSERT_TRUE(w.fraHelp()->isVisible());
    QTest::keyClick(w.RTB(), Qt::Key_A);
    EXPECT_FALSE(w.fraHelp()->isVisible());
    // A click on the window's background or on the page's frame, where no control is.
    const auto bare = [](QWidget* place) {
        // The scan starts two pixels above the bottom edge and moves up in steps of 7, scanning
        // each row left to right from x = 1, also in steps of 7. It returns the first point with
        // no child widget there; for a height of 100 it tries rows 98, 91, 84 and so on. (-1, -1)
        // means every sampled point is covered.
        for (int y = place->height() - 2; y > 0; y -= 7) {
            for (int x = 1; x < place->width(); x += 7) {
                if (!place->childAt(x, y))
                    return QPoint(x, y);
            }
        }
        return QPoint(-1, -1);
    };
    for (QWidget* place : {static_cast<QWidget*>(&w), static_cast<QWidget*>(w.fraText())}) {
        const QPoint at = bare(place);
        ASSERT_NE(at, QPoint(-1, -1));
        w.Toolbar1()->click(26);
        ASSERT_TRUE(w.fraHelp()->isVisible());
        // The press is delivered straight to the bare spot with sendEvent, so no real pointer
        // movement is needed. Each place must hide the menu on its own.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), place->mapToGlobal(QPointF(at)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(place, &press);
        EXPECT_FALSE(w.fraHelp()->isVisible());
    }
}

// F1 with the keyboard on a button of the edit panel opens that button's page; on the page,
// the list of pages.
TEST(HelpWiring, F1OpensThePageOfTheButtonWithTheKeyboardOrThePointer)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The pointer is parked over the page so that F1 answers for the focused button. The later
    // part shows that a pointer resting on a toolbar button changes which page opens.
    QCursor::setPos(w.RTB()->mapToGlobal(QPoint(5, 5)));

    const std::vector<std::pair<const char*, const char*>> buttons{{"cmdEdPge", "page-setup.html"},
                                                                   {"cmdEdSP", "check-all.html"},
                                                                   {"cmdEdCheck", "full-help.html"},
                                                                   {"cmdSpeak", "listen.html"}};
    for (const auto& [name, page] : buttons) {
        SCOPED_TRACE(name);
        auto* button = w.fraEdit()->findChild<QAbstractButton*>(name);
        // cmdSpeak may not exist in this build, and then it is skipped. Every other listed button
        // must be present.
        if (!button && QString(name) == "cmdSpeak")
            continue; // no voice in this rig
        ASSERT_NE(button, nullptr);
        w.fraEdit()->show();
        w.activateWindow();
        button->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(button->hasFocus());
        QTest::keyClick(button, Qt::Key_F1);
        EXPECT_EQ(pageShown(w), page);
    }

    // The pointer resting on a toolbar button while the page has the keyboard.
    w.fraEdit()->hide();
    w.activateWindow();
    w.RTB()->setFocus();
    QToolButton* find = w.Toolbar1()->button(21);
    QCursor::setPos(find->mapToGlobal(find->rect().center()));
    if (QApplication::widgetAt(QCursor::pos()) == find) {
        QTest::keyClick(w.RTB(), Qt::Key_F1);
        EXPECT_EQ(pageShown(w), "find.html");
    }

    // With the pointer back on the page and the page holding the keyboard, F1 falls back to the
    // list of pages, index.html.
    QCursor::setPos(w.RTB()->mapToGlobal(QPoint(5, 5)));
    w.activateWindow();
    w.RTB()->setFocus();
    QTest::keyClick(w.RTB(), Qt::Key_F1);
    EXPECT_EQ(pageShown(w), "index.html");
}

// Every button of the toolbar and the edit panel, and every switch of its rows, has its page.
TEST(HelpWiring, EveryButtonOfTheWindowHasItsPage)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    int checked = 0;
    // Only toolbar buttons whose names start with "cmd" are counted, leaving out cmdMore; there
    // must be exactly 23. Edit-panel buttons add to the same count, apart from those inside
    // fraPass.
    for (QToolButton* b : w.Toolbar1()->findChildren<QToolButton*>()) {
        if (b->objectName().startsWith("cmd") && b->objectName() != "cmdMore") {
            EXPECT_FALSE(qm::help::helpPageFor(b->objectName()).isEmpty())
                << b->objectName().toStdString();
            ++checked;
        }
    }
    EXPECT_EQ(checked, 23);
    for (QAbstractButton* b : w.fraEdit()->findChildren<QAbstractButton*>()) {
        if (b->parentWidget() && b->parentWidget()->objectName() == "fraPass")
            continue;
        EXPECT_FALSE(qm::help::helpPageFor(b->objectName()).isEmpty())
            << b->objectName().toStdString();
        ++checked;
    }
    // Labels named with "lab" or "Lab" must have a page too, but they are not counted toward the
    // total above 40.
    for (QLabel* l : w.fraEdit()->findChildren<QLabel*>()) {
        if (l->objectName().startsWith("lab") || l->objectName().startsWith("Lab")) {
            EXPECT_FALSE(qm::help::helpPageFor(l->objectName()).isEmpty())
                << l->objectName().toStdString();
        }
    }
    EXPECT_GT(checked, 40);
}

TEST(HelpWiring, AMissingHelpFolderIsToldPlainly)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    // Pointing the program folder at an empty temporary folder makes Help/index.html missing. Each
    // help entry then raises one box whose title names the page it looked for, and no help window
    // shows.
    qmtest::TempHome empty;
    w.services().paths.programFolder = empty.path();
    app.dialogs.clearShown();
    w.showHelp();
    ASSERT_EQ(app.dialogs.shown().size(), 1u);
    const auto& box = app.dialogs.shown().front().message;
    EXPECT_EQ(box.text, "The help file is missing\nPlease re-install");
    EXPECT_EQ(box.title, "Missing help file Help/index.html");
    EXPECT_FALSE(w.helpWindow() && w.helpWindow()->isVisible());
    app.dialogs.clearShown();
    w.showTradHelp();
    ASSERT_EQ(app.dialogs.shown().size(), 1u);
    EXPECT_EQ(app.dialogs.shown().front().message.title, "Missing help file Help/trad/index.html");
}

// At start-up the tips come when "Tips" is on, the page keeps painting meanwhile, and Escape
// puts the writer back in the page.
TEST(HelpWiring, QuickTipsAtStartWhenTipsIsOn)
{
    qmtest::StartedApp app;
    // On the first start "Tips" is stored as "True" and tip 1 shows. CTip is stored with a leading
    // space, " 1". The page stays enabled and keeps painting while the tip is up.
    app.quickTipsAtStart = true;
    MainWindow& w = app.start(); // the first run stores "Tips" = "True"
    EXPECT_EQ(app.setting("Tips"), "True");
    ASSERT_NE(w.frmTip(), nullptr);
    EXPECT_TRUE(w.frmTip()->isVisible());
    EXPECT_EQ(w.frmTip()->shownTip(), 1);
    EXPECT_EQ(app.setting("CTip"), " 1");
    EXPECT_TRUE(w.RTB()->updatesEnabled());
    EXPECT_TRUE(w.RTB()->isEnabled());
    QTest::keyClick(w.frmTip(), Qt::Key_Escape);
    EXPECT_FALSE(w.frmTip()->isVisible());
    EXPECT_TRUE(w.RTB()->updatesEnabled());

    // The next start shows the next tip.
    MainWindow& again = app.start();
    ASSERT_NE(again.frmTip(), nullptr);
    EXPECT_TRUE(again.frmTip()->isVisible());
    EXPECT_EQ(again.frmTip()->shownTip(), 2);
}

TEST(HelpWiring, WithTipsOffNoTipsAtStartButTheMenuStillOpensThem)
{
    qmtest::StartedApp app;
    app.quickTipsAtStart = true;
    // The first start sets "Tips"; writing "0" then makes the next start skip the tips. Opening
    // Quick Tips from the help menu still works and sets "Tips" back to "True".
    app.start();
    app.settings->WriteSetting("Tips", "0");
    MainWindow& w = app.start();
    EXPECT_FALSE(w.frmTip() && w.frmTip()->isVisible());
    w.show();
    w.Toolbar1()->click(26);
    w.fraHelp()->labTips()->click();
    ASSERT_NE(w.frmTip(), nullptr);
    EXPECT_TRUE(w.frmTip()->isVisible());
    EXPECT_EQ(app.setting("Tips"), "True");
}

TEST(HelpWiring, NoTipsAtStartWithADocumentNamed)
{
    qmtest::StartedApp app;
    app.quickTipsAtStart = true;
    app.start();
    QDir().mkpath(app.paths.documents());
    const QString doc = app.paths.documents() + "/Story.txt";
    QFile f(doc);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Once upon a time.\n");
    f.close();
    // Naming a document at start suppresses the tips even though "Tips" stays "True".
    MainWindow& w = app.start(doc);
    EXPECT_EQ(app.setting("Tips"), "True");
    EXPECT_FALSE(w.frmTip() && w.frmTip()->isVisible());
}

TEST(HelpWiring, AboutShowsTheVersionAndDateOfTheBuild)
{
    // fourPartVersion must give exactly three dots, and the build date must parse as an ISO date.
    EXPECT_EQ(qm::help::fourPartVersion(qm::app::buildVersion()).count(u'.'), 3);
    EXPECT_TRUE(QDate::fromString(qm::app::buildDate(), Qt::ISODate).isValid());

    qmtest::StartedApp app;
    MainWindow& w = app.start();
    w.show();
    QString version;
    // The timer is queued before the click because the About box is modal. The timer fires inside
    // the box's own loop, reads Label1 and closes the box with Command1, and only then does the
    // click return. A failed ASSERT here leaves only the lambda.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<qm::help::AboutBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        version = box->Label1()->text();
        box->Command1()->click();
    });
    w.Toolbar1()->click(26);
    w.fraHelp()->labAbout()->click();
    EXPECT_EQ(version, "Version " + qm::help::fourPartVersion(qm::app::buildVersion()));
}

} // namespace
