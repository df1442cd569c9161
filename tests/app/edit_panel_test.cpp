#include "platform/rich_text/rich_text_control.h"
#include "started_app.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFrame>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using qm::app::MainWindow;
using qm::platform::DialogAnswer;
using qm::platform::FileAnswer;

namespace {

TEST(EditPanel, ToolbarButtonsRunTheDocumentCommands)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    app.dialogs.clearShown();
    w.RTB()->setFocus();
    QTest::keyClicks(w.RTB(), "hello");

    auto* save = w.findChild<QToolButton*>("cmdSave");
    ASSERT_NE(save, nullptr);
    app.dialogs.queueFile(FileAnswer{app.paths.documents() + "/Hello.qmr", 0, {}});
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(app.paths.documents() + "/Hello.qmr"));
    EXPECT_EQ(w.windowTitle(), "Tallowby Quillmate - Hello.qmr");

    QTest::keyClicks(w.RTB(), " again");
    app.dialogs.queueAnswer(DialogAnswer::No);
    QTest::mouseClick(w.findChild<QToolButton*>("cmdNew"), Qt::LeftButton);
    EXPECT_EQ(app.dialogs.shown().back().message.title, "Save text?");
    EXPECT_TRUE(w.RTB()->Text().isEmpty());
    EXPECT_EQ(w.windowTitle(), "Tallowby Quillmate - Untitled.qmr");
}

TEST(EditPanel, OpensUnderTheToolbarWithTheBackUpAndDelayCaptions)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    ASSERT_FALSE(w.fraEdit()->isVisible());
    QTest::mouseClick(w.findChild<QToolButton*>("cmdEdit"), Qt::LeftButton);
    EXPECT_TRUE(w.fraEdit()->isVisible());
    EXPECT_GE(w.fraEdit()->y(), w.Toolbar1()->geometry().bottom());
    EXPECT_EQ(w.findChild<QPushButton*>("cmdAutoBack")->text(), "AutoBack\n5min");
    EXPECT_EQ(w.findChild<QLabel*>("labTypDel")->text(), "Type delay 10");
    for (const char* name : {"cmdEdDepth", "labAddOwnD", "labAddType", "cmdEdSaveAs"}) {
        auto* item = w.findChild<QWidget*>(name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_TRUE(item->isVisible()) << name;
        EXPECT_EQ(item->parentWidget(), w.fraEdit()) << name;
    }
    // The interval box: its answer becomes the caption and the panel closes.
    app.dialogs.queueInput(QString("2"));
    QTest::mouseClick(w.findChild<QPushButton*>("cmdAutoBack"), Qt::LeftButton);
    EXPECT_FALSE(w.fraEdit()->isVisible());
    EXPECT_EQ(w.findChild<QPushButton*>("cmdAutoBack")->text(), "AutoBack 2min");
    EXPECT_EQ(app.setting("AutoSave"), "2");
}

} // namespace

namespace {

// The full-help button shows the stored switch, and what it changes reaches the window's state,
// the settings and the next start.
TEST(EditPanel, FullHelpButtonShowsAndChangesTheStoredSwitch)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    QPushButton* check = w.cmdEdCheck();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->text(), "Full help\nis ON"); // the first run's default
    EXPECT_EQ(check->toolTip(), "Toggle full help.");
    EXPECT_EQ(check->parentWidget(), w.fraEdit());

    app.dialogs.queueChoice(5); // both off
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_EQ(check->text(), "Full help\nis OFF");
    EXPECT_FALSE(w.state().FullH);
    EXPECT_FALSE(w.state().Homo);
    EXPECT_EQ(app.setting("Full"), "False");
    EXPECT_EQ(app.setting("Hom"), "False");

    MainWindow& again = app.start();
    EXPECT_EQ(again.cmdEdCheck()->text(), "Full help\nis OFF");
    EXPECT_FALSE(again.state().FullH);
    EXPECT_FALSE(again.state().Homo);
}

} // namespace
