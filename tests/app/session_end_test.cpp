// The program told to end from outside (logout, shutdown, kill) keeps the
// user's work.
#include "platform/rich_text/rich_text_control.h"
#include "platform/termination_signals.h"
#include "started_app.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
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
