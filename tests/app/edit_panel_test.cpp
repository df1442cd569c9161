#include "platform/rich_text/rich_text_control.h"
#include "help/button_tips.h"
#include "started_app.h"

#include <gtest/gtest.h>

#include <QDir>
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
    for (const char* name : {"cmdEdDepth", "labAddOwnD", "labAddType", "labBestGuess", "cmdEdSaveAs"}) {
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

namespace {

// Every command of the edit panel: its caption, what it says with full help on, and what a
// click does (a feature not built yet says so plainly). Each click closes the panel.
TEST(EditPanel, EveryCommandHasItsCaptionTipAndAction)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    const struct {
        const char* name;
        const char* caption;
        const char* spoken;
        const char* notReady; // the message of a feature not built yet
    } cases[] = {
        {"cmdEdFnt", "Font", "View and choose a font.", "Fonts is not ready yet."},
        {"cmdPgCol", "Page\ncolour", "Set the page background colour.",
         "Page colour is not ready yet."},
        {"cmdEdPge", "Page\nsetup", "Set page size and margins.", "Page setup is not ready yet."},
        {"cmdEdCase", "Change\ncase", "Change to upper, lower  or title case.",
         "Change case is not ready yet."},
        {"cmdEdInd", "Line space &&\nindent text", "line-space, and in-dent text",
         "Line spacing is not ready yet."},
        {"cmdEdBul", "Turn bullets\n ON", "Start line with a large dot.",
         "Bullets is not ready yet."},
        {"cmdEdPrint", "Print\nsetup", "Set up your printer.", "Print setup is not ready yet."},
        {"cmdEdSP", "Spell\ncheck all", "Check your whole document.",
         "Spell check all is not ready yet."},
        {"cmdEdSelAll", "Select\nALL", "Select all.", nullptr},
        {"cmdEdInsert", "Insert\ntext", "Insert some saved text.", nullptr},
        {"Command1", "Hide\nbuttons", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* button = w.fraEdit()->findChild<QPushButton*>(c.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), c.caption);
        if (c.spoken) {
            EXPECT_EQ(w.buttonTips()->descriptionOf(button), c.spoken);
        }
        w.fraEdit()->show();
        app.dialogs.clearShown();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(w.fraEdit()->isVisible());
        if (c.notReady) {
            EXPECT_EQ(app.dialogs.messageTexts(), QStringList{c.notReady});
        } else if (QByteArray(c.name) != "cmdEdInsert") {
            EXPECT_TRUE(app.dialogs.shown().empty());
        }
    }
}

TEST(EditPanel, SelectAllInsertTextAndExitProg)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    w.RTB()->setText(QStringLiteral("Dear Sam"));
    w.RTB()->SetSelStart(5);
    QTest::mouseClick(w.fraEdit()->findChild<QPushButton*>("cmdEdSelAll"), Qt::LeftButton);
    EXPECT_EQ(w.RTB()->SelStart(), 0);
    EXPECT_EQ(w.RTB()->SelLength(), 8);

    // Insert text puts a saved file in at the caret; the document keeps its name.
    const QString saved = app.paths.documents() + QStringLiteral("/Bit.txt");
    QDir().mkpath(app.paths.documents());
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("my ");
    f.close();
    w.RTB()->SetSelStart(5);
    app.dialogs.queueFile(FileAnswer{saved, 0, {}});
    QTest::mouseClick(w.fraEdit()->findChild<QPushButton*>("cmdEdInsert"), Qt::LeftButton);
    EXPECT_EQ(w.RTB()->Text(), QStringLiteral("Dear my Sam"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tallowby Quillmate - Untitled.qmr"));

    // Exit prog closes the window, asking first about the changed document.
    w.show();
    app.dialogs.queueAnswer(DialogAnswer::Cancel);
    QTest::mouseClick(w.fraEdit()->findChild<QPushButton*>("cmdEdClose"), Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(app.dialogs.shown().back().message.title, QStringLiteral("Closing"));
    app.dialogs.queueAnswer(DialogAnswer::No);
    QTest::mouseClick(w.fraEdit()->findChild<QPushButton*>("cmdEdClose"), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

} // namespace
