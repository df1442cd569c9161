// The program told to end from outside (logout, shutdown, kill) keeps the
// user's work.
#include "documents/live_backups.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/termination_signals.h"
#include "started_app.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGraphicsTextItem>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <csignal>

using qm::app::MainWindow;
using qm::platform::DialogAnswer;

namespace {

using qmtest::StartedApp;

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(SessionEnd, TerminationSignalKeepsTypedTextInABackUpThatTheNextStartOffers)
{
    StartedApp app;
    MainWindow& w = app.start();
    QTest::keyClicks(w.RTB(), "the cat sat on the mat");
    ASSERT_TRUE(w.state().Change);

    qm::platform::TerminationSignals endSignals({SIGTERM});
    ASSERT_TRUE(endSignals.isActive());
    QObject::connect(&endSignals, &qm::platform::TerminationSignals::received, &w,
                     [&w] { w.endSession(); });
    QSignalSpy received(&endSignals, &qm::platform::TerminationSignals::received);
    std::raise(SIGTERM);
    ASSERT_TRUE(received.wait());
    EXPECT_EQ(received.front().front().toInt(), SIGTERM);

    // Closed without a question, the work kept in the back-up.
    EXPECT_FALSE(w.isVisible());
    for (const auto& shown : app.dialogs.shown())
        EXPECT_NE(shown.message.title, "Closing");
    const QString backup = app.paths.documents() + "/Untitled.wbk";
    ASSERT_TRUE(QFile::exists(backup));
    EXPECT_TRUE(readAll(backup).contains("the cat sat on the mat"));

    // The next start offers it; Yes brings the words back.
    app.dialogs.clearShown();
    app.dialogs.queueAnswer(DialogAnswer::Yes);
    MainWindow& again = app.start();
    ASSERT_FALSE(app.dialogs.shown().empty());
    EXPECT_EQ(app.dialogs.shown().front().message.title, "Back-up File");
    EXPECT_TRUE(again.RTB()->document()->toPlainText().contains("the cat sat on the mat"));
}

TEST(SessionEnd, AfterACancelledLogoutClosingAsksAgain)
{
    StartedApp app;
    MainWindow& w = app.start();
    w.show();
    QTest::keyClicks(w.RTB(), "a letter");
    w.sessionEndRequested(); // the session manager asks, then the logout is
                             // cancelled
    const QString backup = app.paths.documents() + "/Untitled.wbk";
    EXPECT_TRUE(QFile::exists(backup));

    // The user goes on writing: the session did not end.
    QTest::keyClicks(w.RTB(), " to Sam");
    app.dialogs.queueAnswer(DialogAnswer::Cancel);
    EXPECT_FALSE(w.close());
    ASSERT_FALSE(app.dialogs.shown().empty());
    EXPECT_EQ(app.dialogs.shown().back().message.title, "Closing");
    EXPECT_TRUE(w.isVisible());
}

TEST(SessionEnd, WhileTheSessionEndsClosingAsksNothingAndKeepsTheBackUp)
{
    StartedApp app;
    MainWindow& w = app.start();
    w.show();
    QTest::keyClicks(w.RTB(), "a letter");
    w.sessionEndRequested();
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(app.dialogs.shown().empty());
    EXPECT_TRUE(readAll(app.paths.documents() + "/Untitled.wbk").contains("a letter"));
}

// The program itself: SIGTERM ends it normally (not killed by the signal).
TEST(SessionEnd, TheProgramEndsNormallyOnSigtermAndSighup)
{
    for (const int signalNumber : {SIGTERM, SIGHUP}) {
        qmtest::TempHome home;
        const QString document = home.path() + "/letter.txt";
        ASSERT_TRUE(qmtest::writeFile(document, "Hello there\n"));
        ASSERT_TRUE(qmtest::answerScreenOffer(home.configHome() + "/Tallowby/Quillmate.conf"));
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(QM_BIN_DIR "/quillmate"), {document});
        ASSERT_TRUE(program.waitForStarted());
        // The load step writes "QMApp" after the handlers are in place.
        const QString config = home.configHome() + "/Tallowby/Quillmate.conf";
        ASSERT_TRUE(QTest::qWaitFor([&] { return readAll(config).contains("QMApp"); }, 120'000));
        ::kill(static_cast<pid_t>(program.processId()), signalNumber);
        ASSERT_TRUE(program.waitForFinished(120'000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << signalNumber;
        EXPECT_EQ(program.exitCode(), 0) << signalNumber;
        EXPECT_EQ(readAll(document), "Hello there\n");
    }
}

} // namespace

namespace {

void typeAtEnd(MainWindow& w, const QString& text)
{
    QTextCursor c(w.RTB()->document());
    c.movePosition(QTextCursor::End);
    w.RTB()->textItem()->setTextCursor(c);
    QTest::keyClicks(w.RTB(), text);
}

// Waits, with the event loop running, until the program has written text into its settings.
bool settingsContain(const qmtest::TempHome& home, const QString& text)
{
    const QString config = home.configHome() + "/Tallowby/Quillmate.conf";
    return QTest::qWaitFor([&] { return readAll(config).contains(text); }, 120'000);
}

// Ends the program with SIGTERM; true when it ended by itself, normally, within a few seconds.
bool endsOnSigterm(QProcess& program)
{
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    const bool ended = program.waitForFinished(20'000);
    if (!ended) {
        program.kill();
        program.waitForFinished();
        return false;
    }
    return program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
}

} // namespace

// The back-up cannot go beside the document (a link planted in its place): the session still ends
// without a box, the words go to the recovery folder, and the next plain start offers them.
TEST(SessionEnd, ABackUpThatCannotGoBesideItsDocumentIsKeptAndOfferedAtTheNextStart)
{
    StartedApp app;
    QTemporaryDir place, elsewhere;
    const QString precious = elsewhere.path() + "/precious.txt";
    ASSERT_TRUE(qmtest::writeFile(precious, "someone else's file"));
    const QString document = place.path() + "/Story.rtf";
    ASSERT_TRUE(qmtest::writeFile(document, "{\\rtf1\\ansi Once}"));
    ASSERT_TRUE(QFile::link(precious, place.path() + "/Story.wbk"));

    MainWindow& w = app.start(document);
    ASSERT_EQ(w.state().Opus, document);
    typeAtEnd(w, " upon a time");
    app.dialogs.clearShown();
    w.endSession();
    EXPECT_TRUE(app.dialogs.shown().empty());
    EXPECT_EQ(qmtest::readFile(precious), "someone else's file");
    EXPECT_TRUE(readAll(app.paths.recovery() + "/Story.wbk").contains("Once upon a time"));

    app.dialogs.queueAnswer(DialogAnswer::Yes);
    MainWindow& again = app.start();
    ASSERT_FALSE(app.dialogs.shown().empty());
    EXPECT_EQ(app.dialogs.shown().front().message.title, "Back-up File");
    EXPECT_TRUE(again.RTB()->document()->toPlainText().contains("Once upon a time"));
    // The words are the document they came from again, to be saved under its name.
    EXPECT_EQ(again.state().Opus, document);
    EXPECT_TRUE(again.state().Change);
}

// Several back-ups: each start offers them newest first until one is opened; a No deletes only
// the one it answered, and the rest wait for the next start.
TEST(SessionEnd, EveryBackUpNewerThanItsDocumentIsOffered)
{
    StartedApp app;
    QTemporaryDir away;
    QDir().mkpath(app.paths.documents());
    const QString unnamed = app.paths.documents() + "/Untitled.wbk";
    ASSERT_TRUE(qmtest::writeFile(unnamed, "{\\rtf1\\ansi unnamed}"));
    {
        QFile f(unnamed);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime::currentDateTime().addSecs(-120),
                      QFileDevice::FileModificationTime);
    }
    qm::documents::LiveBackups list(app.paths.backupList(), app.paths.recovery());
    ASSERT_TRUE(
        list.write(away.path() + "/Trip.qmr", away.path() + "/Trip.wbk", "{\\rtf1\\ansi the trip}")
            .ok);

    app.dialogs.queueAnswer(DialogAnswer::No);
    app.dialogs.queueAnswer(DialogAnswer::Yes);
    MainWindow& w = app.start();
    ASSERT_EQ(app.dialogs.shown().size(), 3u); // two questions, then "Keep file?"
    EXPECT_TRUE(app.dialogs.shown()[0].message.text.contains("Trip.wbk"));
    EXPECT_TRUE(app.dialogs.shown()[1].message.text.contains("Untitled.wbk"));
    EXPECT_FALSE(QFile::exists(away.path() + "/Trip.wbk"));
    EXPECT_EQ(w.RTB()->document()->toPlainText(), "unnamed");
}

// The real program, sent SIGTERM while the start-up question about a back-up waits for an answer,
// ends at once and keeps the back-up for the next start.
TEST(SessionEnd, TheProgramEndsOnSigtermWhileTheBackUpQuestionIsUp)
{
    qmtest::TempHome home;
    QDir().mkpath(home.documentsHome());
    const QString backup = home.documentsHome() + "/Letter.wbk";
    ASSERT_TRUE(qmtest::writeFile(backup, "{\\rtf1\\ansi Dear Sam}"));
    ASSERT_TRUE(qmtest::answerScreenOffer(home.configHome() + "/Tallowby/Quillmate.conf"));
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(QM_BIN_DIR "/quillmate"), {});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(settingsContain(home, "QMApp"));
    EXPECT_TRUE(endsOnSigterm(program));
    EXPECT_EQ(qmtest::readFile(backup), "{\\rtf1\\ansi Dear Sam}");
}

// The real program with a changed document whose back-up cannot go beside it, sent SIGTERM while a
// box is up: it ends within seconds, and the words are in the recovery folder, listed for the
// next start.
TEST(SessionEnd, TheProgramEndsOnSigtermWhenItsBackUpCannotGoBesideTheDocument)
{
    qmtest::TempHome home;
    QTemporaryDir place, elsewhere;
    const QString precious = elsewhere.path() + "/precious.wbk";
    ASSERT_TRUE(qmtest::writeFile(precious, "{\\rtf1\\ansi my own words}"));
    // Opening a back-up by name makes it the changed document "Story.qmr", with the "Keep file?"
    // box up; its back-up name is the planted link.
    ASSERT_TRUE(QFile::link(precious, place.path() + "/Story.wbk"));
    ASSERT_TRUE(qmtest::answerScreenOffer(home.configHome() + "/Tallowby/Quillmate.conf"));
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(QM_BIN_DIR "/quillmate"), {place.path() + "/Story.wbk"});
    ASSERT_TRUE(program.waitForStarted());
    // The default folder becomes the document's once it is loaded.
    ASSERT_TRUE(settingsContain(home, place.path()));
    EXPECT_TRUE(endsOnSigterm(program));
    EXPECT_EQ(qmtest::readFile(precious), "{\\rtf1\\ansi my own words}");

    const QString user = home.dataHome() + "/quillmate";
    EXPECT_TRUE(readAll(user + "/Recovery/Story.wbk").contains("my own words"));
    qm::documents::LiveBackups list(user + "/Files/Backups.txt", user + "/Recovery");
    const auto found = list.newerThanTheirDocuments({});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].document, place.path() + "/Story.qmr");
}
