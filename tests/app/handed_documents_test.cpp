// Documents handed over by a later start: opened in the running window, after the save question,
// never under a box, and the real program hands over and ends.
#include "assistant/homophone_panel.h"
#include "choices_app.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

using qm::platform::DialogAnswer;

using namespace qmtest;

namespace {

TEST(HandedDocuments, AHandedDocumentOpensAfterTheSaveQuestion)
{
    ChoicesApp a;
    const QString story = a.app.home.path() + "/story.txt";
    ASSERT_TRUE(writeFile(story, "A story about a cat.\n"));
    a.rtb().setFocus();
    QTest::keyClicks(&a.rtb(), QStringLiteral("my own words"));
    ASSERT_TRUE(a.state().Change);

    // Cancel keeps the writer's words.
    a.dialogs().queueAnswer(DialogAnswer::Cancel);
    a.window->takeHandedDocument(story);
    EXPECT_EQ(a.dialogs().messageTexts(), QStringList{"Do you want to save your work?"});
    EXPECT_EQ(a.rtb().document()->toPlainText(), "my own words");

    a.dialogs().clearShown();
    a.dialogs().queueAnswer(DialogAnswer::No);
    a.window->takeHandedDocument(story);
    EXPECT_EQ(a.dialogs().messageTexts(), QStringList{"Do you want to save your work?"});
    EXPECT_EQ(a.rtb().document()->toPlainText().trimmed(), "A story about a cat.");
    EXPECT_EQ(a.state().Opus, story);
}

TEST(HandedDocuments, ANameNotThereYetBecomesTheNewDocumentsName)
{
    ChoicesApp a;
    const QString name = a.app.home.path() + "/new letter.qmr";
    a.window->takeHandedDocument(name);
    EXPECT_EQ(a.state().Opus, name);
    EXPECT_TRUE(a.rtb().document()->isEmpty());
    EXPECT_TRUE(a.window->windowTitle().contains("new letter.qmr"));
}

TEST(HandedDocuments, AHandedDocumentWaitsWhileABoxWaitsForTheWriter)
{
    ChoicesApp a;
    const QString story = a.app.home.path() + "/story.txt";
    ASSERT_TRUE(writeFile(story, "A story about a cat.\n"));
    a.state().boxWaiting = true;
    a.window->takeHandedDocument(story);
    QTest::qWait(50);
    EXPECT_NE(a.state().Opus, story);
    a.state().boxWaiting = false;
    EXPECT_TRUE(QTest::qWaitFor([&] { return a.state().Opus == story; }, 10'000));
    EXPECT_EQ(a.rtb().document()->toPlainText().trimmed(), "A story about a cat.");
}

// A name the program cannot read is refused in the running window, as at start.
TEST(HandedDocuments, AnUnreadableNameIsRefusedInTheRunningWindow)
{
    ChoicesApp a;
    a.window->takeHandedDocument(QStringLiteral("caf\uFFFD.txt"), true);
    ASSERT_EQ(a.dialogs().messageTexts().size(), 1);
    EXPECT_TRUE(a.dialogs().messageTexts().front().contains("cannot read the letters"));
}

// The homophone panel of a word in the old document does not stay over the new one.
TEST(HandedDocuments, TheOldDocumentsPanelsCloseWhenANewOneOpens)
{
    ChoicesApp a;
    a.state().Homo = true;
    a.rtb().setFocus();
    QTest::keyClicks(&a.rtb(), QStringLiteral("over there "));
    ASSERT_TRUE(a.waitForSearches());
    ASSERT_TRUE(a.choices().homophones().isUp());
    const QString story = a.app.home.path() + "/story.txt";
    ASSERT_TRUE(writeFile(story, "A story about a cat.\n"));
    a.dialogs().queueAnswer(DialogAnswer::No);
    a.window->takeHandedDocument(story);
    ASSERT_EQ(a.state().Opus, story);
    EXPECT_FALSE(a.choices().homophones().isUp());
}

// The real program: a second start with a document ends at once, and the running window shows
// the document (opening it makes its folder the default one).
TEST(HandedDocuments, ASecondStartHandsItsDocumentToTheRunningProgram)
{
    TempHome home;
    const QString config = home.configHome() + "/Tallowby/Quillmate.conf";
    ASSERT_TRUE(answerScreenOffer(config));
    const QString folder = home.path() + "/stories";
    QDir().mkpath(folder);
    ASSERT_TRUE(writeFile(folder + "/doc.qmr", "{\\rtf1\\ansi A cat sat.}"));

    QProcess first;
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(QStringLiteral(QM_BIN_DIR "/quillmate"), {});
    ASSERT_TRUE(first.waitForStarted());
    // The load step writes "QMApp"; the socket listens before it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return readFile(config).contains("QMApp"); }, 120'000));

    QProcess second;
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    second.setWorkingDirectory(folder);
    second.start(QStringLiteral(QM_BIN_DIR "/quillmate"), {"doc.qmr"});
    ASSERT_TRUE(second.waitForFinished(60'000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return readFile(config).contains(("DfltDir=" + folder).toUtf8()); }, 60'000));

    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(60'000));
    EXPECT_EQ(first.exitCode(), 0);
}

} // namespace
