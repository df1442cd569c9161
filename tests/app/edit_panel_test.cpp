#include "assistant/apply_correction.h"
#include "assistant/check_all.h"
#include "assistant/marking_styles.h"
#include "assistant/spelling_choices.h"
#include "platform/rich_text/rich_text_control.h"
#include "help/button_tips.h"
#include "lock/password_file.h"
#include "lock/special_features.h"
#include "started_app.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using qm::app::MainWindow;
using qm::platform::DialogAnswer;
using qm::platform::FileAnswer;
using qm::platform::RichTextControl;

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
    // Without a password the everyday row and the search depth show; the teacher's rows never
    // do.
    for (const char* name : {"labTypDel", "labAddClear", "labAddType", "cmdEdSaveAs", "cmdEdClose",
                             "cmdEdDepth", "LabAddDep", "labAddOwnD", "labBestGuess", "labHomHints",
                             "labAdult", "cmdColSys", "cmdAd1", "cmdAd2", "cmdEdAd"}) {
        auto* item = w.findChild<QWidget*>(name);
        ASSERT_NE(item, nullptr) << name;
        const bool teachers = QByteArray(name).startsWith("cmdAd") ||
                              QByteArray(name) == "cmdEdAd" || QByteArray(name) == "LabAddDep" ||
                              QByteArray(name) == "labAddOwnD" || QByteArray(name) == "cmdColSys" ||
                              QByteArray(name) == "labBestGuess" ||
                              QByteArray(name) == "labHomHints" || QByteArray(name) == "labAdult";
        EXPECT_EQ(item->isVisible(), !teachers) << name;
        EXPECT_TRUE(w.fraEdit()->isAncestorOf(item)) << name;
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
    EXPECT_TRUE(w.fraEdit()->isAncestorOf(check));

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
// click does (a panel of the window opens, a box asks, or a message says what happens). Each
// click closes the panel.
TEST(EditPanel, EveryCommandHasItsCaptionTipAndAction)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    const struct {
        const char* name;
        const char* caption;
        const char* spoken;
        const char* says;  // the one message a click shows
        const char* opens; // the panel of the window it shows
        const char* asks;  // the title of the box it asks in first
    } cases[] = {
        {"cmdEdFnt", "Font", "View and choose a font.", nullptr, "fraFont", nullptr},
        {"cmdPgCol", "Page\ncolour", "Set the page background colour.", nullptr, nullptr,
         "Scope of Colour Change"},
        {"cmdEdPge", "Page\nsetup", "Set page size and margins.", nullptr, "picPSet", nullptr},
        {"cmdEdCase", "Change\ncase", "Change to upper, lower  or title case.", nullptr, "picCase",
         nullptr},
        {"cmdEdInd", "Line space &&\nindent text", "line-space, and in-dent text", nullptr,
         "fra1stLn", nullptr},
        {"cmdEdBul", "Turn bullets\n ON", "Start line with a large dot.", nullptr, nullptr,
         "Indent bullets"},
        // The document is empty.
        {"cmdEdPrint", "Print\nsetup", "Set up your printer.", "Nothing to print", nullptr,
         nullptr},
        {"cmdEdPdf", "Save as\nPDF", "Save your work as a PDF file, ready to print.", nullptr,
         nullptr, nullptr},
        {"cmdEdSP", "Spell\ncheck all", "Check your whole document.",
         "Click OK to start.\nPress Esc to cancel check.", nullptr, nullptr},
        {"cmdEdSelAll", "Select\nALL", "Select all.", nullptr, nullptr, nullptr},
        {"cmdEdInsert", "Insert\ntext", "Insert some saved text.", nullptr, nullptr, nullptr},
        {"Command1", "Hide\nbuttons", nullptr, nullptr, nullptr, nullptr},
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
        if (c.says) {
            EXPECT_EQ(app.dialogs.messageTexts(), QStringList{c.says});
        } else if (QByteArray(c.name) == "cmdEdPdf") {
            ASSERT_EQ(app.dialogs.shown().size(), 1u); // the file dialog, cancelled
            EXPECT_EQ(app.dialogs.shown().front().file.title, QStringLiteral("Save as PDF"));
        } else if (c.opens) {
            auto* panel = w.findChild<QWidget*>(c.opens);
            ASSERT_NE(panel, nullptr);
            EXPECT_TRUE(panel->isVisible());
            EXPECT_EQ(panel->parentWidget(), &w);
            EXPECT_TRUE(app.dialogs.shown().empty());
            panel->hide();
        } else if (c.asks) {
            ASSERT_FALSE(app.dialogs.shown().empty());
            const auto& first = app.dialogs.shown().front();
            EXPECT_EQ(first.kind == qm::platform::ScriptedDialogs::Shown::Kind::Choice
                          ? first.choice.title
                          : first.input.title,
                      c.asks);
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

namespace {

// With a password file "Special features" stands where "Exit prog" was; the password opens the
// teacher's rows, and any other command of the panel or a click in the page closes them.
TEST(EditPanel, ThePasswordOpensTheTeachersRowsUntilTheNextCommand)
{
    qmtest::StartedApp app;
    app.start(); // the first run makes the folders
    ASSERT_TRUE(qm::lock::writePasswordFile(app.paths.userFiles() + "/Pp.qms", "owl"));
    MainWindow& w = app.start();
    w.show();
    QTest::mouseClick(w.findChild<QToolButton*>("cmdEdit"), Qt::LeftButton);
    auto* special = w.findChild<QPushButton*>("cmdEdAd");
    ASSERT_NE(special, nullptr);
    EXPECT_TRUE(special->isVisible());
    EXPECT_FALSE(w.findChild<QPushButton*>("cmdEdClose")->isVisible());
    EXPECT_FALSE(w.findChild<QWidget*>("labAddType")->isVisible());
    const int lockedHeight = w.fraEdit()->height();

    QTest::mouseClick(special, Qt::LeftButton);
    auto* txtPass = w.findChild<QLineEdit*>("txtPass");
    ASSERT_TRUE(txtPass && txtPass->isVisible());
    QTest::keyClicks(txtPass, "owl");
    EXPECT_FALSE(txtPass->isVisible());
    EXPECT_TRUE(w.findChild<QWidget*>("cmdEdDepth")->isVisible());
    EXPECT_TRUE(w.findChild<QWidget*>("labAddType")->isVisible());
    EXPECT_TRUE(w.findChild<QPushButton*>("cmdEdClose")->isVisible());
    EXPECT_GT(w.fraEdit()->height(), lockedHeight);

    // Select ALL is another command: the rows close with the panel.
    QTest::mouseClick(w.findChild<QPushButton*>("cmdEdSelAll"), Qt::LeftButton);
    EXPECT_FALSE(w.fraEdit()->isVisible());
    EXPECT_EQ(w.specialFeatures()->rows(), qm::lock::PanelRows::Locked);

    // And a click in the page.
    QTest::mouseClick(w.findChild<QToolButton*>("cmdEdit"), Qt::LeftButton);
    QTest::mouseClick(special, Qt::LeftButton);
    QTest::keyClicks(txtPass, "owl");
    ASSERT_EQ(w.specialFeatures()->rows(), qm::lock::PanelRows::Unlocked);
    QTest::mouseClick(w.RTB()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(w.fraEdit()->isVisible());
    EXPECT_EQ(w.specialFeatures()->rows(), qm::lock::PanelRows::Locked);
}

} // namespace

namespace {

// The spelling commands of the edit panel reach the document: the blue marking clears in one
// undo step, Spell check all reviews what it found, and corrections go to the record file
// beside the saved document when recording is on.
// The search depth is the writer's, among the commands whether or not the teacher's rows are
// locked; the teacher's switch takes it away and gives it back, and the choice is kept.
TEST(EditPanel, TheSearchDepthIsTheWritersUnlessTheTeacherTakesItAway)
{
    qmtest::StartedApp app;
    app.start(); // the first run makes the folders
    ASSERT_TRUE(qm::lock::writePasswordFile(app.paths.userFiles() + "/Pp.qms", "owl"));
    MainWindow* w = &app.start();
    w->show();
    const auto openPanel = [&w] {
        QTest::mouseClick(w->findChild<QToolButton*>("cmdEdit"), Qt::LeftButton);
        EXPECT_TRUE(w->fraEdit()->isVisible());
    };
    const auto unlock = [&w] {
        QTest::mouseClick(w->findChild<QPushButton*>("cmdEdAd"), Qt::LeftButton);
        QTest::keyClicks(w->findChild<QLineEdit*>("txtPass"), "owl");
        ASSERT_EQ(w->specialFeatures()->rows(), qm::lock::PanelRows::Unlocked);
    };
    const auto depth = [&w] { return w->findChild<QPushButton*>("cmdEdDepth"); };
    const auto teachersSwitch = [&w] { return w->findChild<QLabel*>("LabAddDep"); };

    // Locked: the writer sets the depth.
    openPanel();
    ASSERT_NE(depth(), nullptr);
    ASSERT_NE(teachersSwitch(), nullptr);
    EXPECT_TRUE(depth()->isVisible());
    EXPECT_TRUE(w->fraEdit()->isAncestorOf(depth()));
    EXPECT_EQ(depth()->text(), "Search depth 5");
    EXPECT_FALSE(teachersSwitch()->isVisible());
    app.dialogs.queueInput(QStringLiteral("3"));
    QTest::mouseClick(depth(), Qt::LeftButton);
    EXPECT_FALSE(w->fraEdit()->isVisible());
    EXPECT_EQ(w->state().DEPTH, 15);
    EXPECT_EQ(app.setting("Depth"), "15");

    // The teacher takes it away.
    openPanel();
    unlock();
    ASSERT_TRUE(teachersSwitch()->isVisible());
    EXPECT_EQ(teachersSwitch()->text(), "Search depth - On");
    const int withDepth = w->fraEdit()->height();
    QTest::mouseClick(teachersSwitch(), Qt::LeftButton);
    EXPECT_EQ(teachersSwitch()->text(), "Search depth - Off");
    EXPECT_FALSE(depth()->isVisible());
    EXPECT_TRUE(w->fraEdit()->isVisible());
    EXPECT_LT(w->fraEdit()->height(), withDepth); // the panel closes up
    EXPECT_EQ(app.setting("DepthOn"), "False");
    QTest::mouseClick(w->findChild<QPushButton*>("cmdAd2"), Qt::LeftButton); // hides all
    openPanel();
    EXPECT_FALSE(depth()->isVisible());

    // Kept at the next start; the teacher gives it back.
    w = &app.start();
    w->show();
    openPanel();
    EXPECT_FALSE(depth()->isVisible());
    unlock();
    EXPECT_EQ(teachersSwitch()->text(), "Search depth - Off");
    QTest::mouseClick(teachersSwitch(), Qt::LeftButton);
    EXPECT_EQ(teachersSwitch()->text(), "Search depth - On");
    EXPECT_TRUE(depth()->isVisible());
    EXPECT_EQ(app.setting("DepthOn"), "True");

    // Without a password nobody can reach the switch: the writer keeps the depth.
    app.settings->WriteSetting(QStringLiteral("DepthOn"), QStringLiteral("False"));
    ASSERT_TRUE(QFile::remove(app.paths.userFiles() + "/Pp.qms"));
    w = &app.start();
    w->show();
    openPanel();
    EXPECT_TRUE(depth()->isVisible());
}

TEST(EditPanel, SpellingCommandsReachTheDocument)
{
    qmtest::StartedApp app;
    MainWindow& w = app.start();
    RichTextControl& rtb = *w.RTB();
    rtb.setText(QStringLiteral("lefd mistak"));
    rtb.document()->clearUndoRedoStacks();
    {
        QTextCursor c(rtb.document());
        c.setPosition(0);
        c.setPosition(4, QTextCursor::KeepAnchor);
        c.mergeCharFormat(qm::assistant::leftForLaterFormat());
        c.setPosition(5);
        c.setPosition(11, QTextCursor::KeepAnchor);
        c.mergeCharFormat(qm::assistant::foundMistakeFormat());
    }
    const auto format = [&rtb](int at) {
        QTextCursor c(rtb.document());
        c.setPosition(at);
        c.setPosition(at + 1, QTextCursor::KeepAnchor);
        return c.charFormat();
    };
    w.fraEdit()->show();
    auto* clear = w.findChild<QLabel*>("labAddClear");
    ASSERT_NE(clear, nullptr);
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(qm::assistant::textColour(format(0)), QColor(Qt::black));
    EXPECT_TRUE(qm::assistant::isFoundMistakeWord(format(5)));
    rtb.document()->undo(); // one step brings the blue back
    EXPECT_TRUE(qm::assistant::isLeftForLater(format(0)));
    EXPECT_TRUE(qm::assistant::isFoundMistakeWord(format(5)));

    // Spell check all: the review opens the suggestions on the mistake found.
    rtb.setText(QStringLiteral("teh cat"));
    auto* all = w.findChild<qm::assistant::CheckAll*>();
    ASSERT_NE(all, nullptr);
    QSignalSpy reviewing(all, &qm::assistant::CheckAll::reviewing);
    QSignalSpy finished(all, &qm::assistant::CheckAll::finished);
    app.dialogs.clearShown();
    QTest::mouseClick(w.fraEdit()->findChild<QPushButton*>("cmdEdSP"), Qt::LeftButton);
    EXPECT_FALSE(rtb.isEnabled());
    ASSERT_TRUE(reviewing.wait(60000));
    EXPECT_EQ(reviewing.front().front().toString(), QStringLiteral("teh"));
    EXPECT_TRUE(w.spellingChoices()->suggestionsUp());
    w.spellingChoices()->escapeChoices();
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_TRUE(rtb.isEnabled());
    EXPECT_EQ(rtb.Text(), QStringLiteral("teh cat"));

    // The record of a correction in a saved document.
    rtb.setText(QStringLiteral("I recieve it"));
    const QString doc = app.paths.documents() + QStringLiteral("/Essay.qmr");
    app.dialogs.queueFile(FileAnswer{doc, 0, {}});
    QTest::mouseClick(w.findChild<QToolButton*>("cmdSave"), Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(doc));
    w.state().Rec = true;
    rtb.SetSelStart(3);
    QString with = QStringLiteral("receive");
    w.spellingChoices()->corrections().ApplyCorrection(with, true, false, true);
    EXPECT_EQ(rtb.Text(), QStringLiteral("I receive it"));
    QFile record(doc + QStringLiteral(".txt"));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(record.readAll());
    EXPECT_TRUE(lines.startsWith(QStringLiteral("\r\nSaved on the "))) << lines.toStdString();
    EXPECT_TRUE(lines.endsWith(QStringLiteral("\r\nrecieve             receive\r\n")))
        << lines.toStdString();
}

} // namespace
