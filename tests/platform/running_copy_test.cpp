// One running copy per user folder: the socket, the hand-over, and sockets that are not ours.
#include "platform/running_copy.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using qm::platform::RunningCopy;

namespace {

// Records one emitted requested signal, so the test can compare each request and name, in order,
// with what was handed over.
struct Heard {
    RunningCopy::Request request{};
    QString name;
};

// Hands the request over from another thread (as a second process would) while this one runs
// the running copy's event loop.
RunningCopy::HandOver handOverWhileListening(const QString& path, RunningCopy::Request request,
                                             const QString& name)
{
    // The second copy runs on another thread because handOver blocks for up to ten seconds waiting
    // for an answer, and that answer can only come when this thread's event loop lets the
    // listening copy read the request. The lambda's references stay valid because the loop below
    // waits for the future before this function returns.
    auto result = std::async(std::launch::async, [&] {
        RunningCopy second(path);
        return second.handOver(request, name, 10'000);
    });
    // Polling with qWait keeps this thread's event loop turning. A blocking wait on the future
    // would leave the first copy unable to answer, and the hand-over would run until its timeout.
    while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QTest::qWait(5);
    return result.get();
}

// A socket file that nobody listens on, as a crash leaves it.
bool leaveStaleSocket(const QString& path)
{
    // Binding creates the socket file on disk. Closing the descriptor without listening leaves
    // that file with no listener, so connecting to it is refused.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    // The copy stops at 107 bytes, so the zero-filled address keeps at least one trailing zero
    // byte when sun_path holds 108 bytes, as on Linux.
    std::memcpy(addr.sun_path, bytes.constData(), std::min<size_t>(bytes.size(), 107));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return bound;
}

// The path depends on the user folder after normalising. A trailing slash or an "x/.." step gives
// the same socket path, while a different folder gives a different one.
TEST(RunningCopy, EachUserFolderHasItsOwnSocketInTheRuntimeFolder)
{
    const QString a = RunningCopy::socketPathFor("/run/user/7", "/home/sam/.local/share/quillmate");
    EXPECT_TRUE(a.startsWith("/run/user/7/quillmate-"));
    EXPECT_TRUE(a.endsWith(".sock"));
    EXPECT_EQ(a, RunningCopy::socketPathFor("/run/user/7", "/home/sam/.local/share/quillmate/"));
    EXPECT_EQ(a,
              RunningCopy::socketPathFor("/run/user/7", "/home/sam/.local/share/x/../quillmate"));
    EXPECT_NE(a, RunningCopy::socketPathFor("/run/user/7", "/media/stick/Quillmate"));
    // A socket's path has room for about a hundred bytes.
    EXPECT_LT(a.size(), 100);
}

// Before listen, a hand-over finds nothing and returns NoneRunning. After listen, four requests go
// through: an empty name, a name with a replacement character and a 2000-character non-ASCII name.
// Each must come out of requested unchanged.
TEST(RunningCopy, ASecondStartHandsItsRequestToTheRunningCopy)
{
    QTemporaryDir runtime;
    const QString path = RunningCopy::socketPathFor(runtime.path(), "/home/sam/q");
    RunningCopy first(path);
    EXPECT_EQ(first.handOver(RunningCopy::Request::Show, QString()),
              RunningCopy::HandOver::NoneRunning);
    QString why;
    ASSERT_TRUE(first.listen(&why)) << why.toStdString();
    // Only its owner may reach it.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // Masking with 0777 keeps only the permission bits, and 0600 means read and write for the
    // owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    std::vector<Heard> heard;
    QObject::connect(&first, &RunningCopy::requested,
                     [&](RunningCopy::Request r, const QString& n) {
                         heard.push_back({r, n});
                     });
    const struct {
        RunningCopy::Request request;
        QString name;
    } cases[] = {
        {RunningCopy::Request::Open, QStringLiteral("/home/sam/My story.qmr")},
        {RunningCopy::Request::Show, QString()},
        {RunningCopy::Request::Unreadable, QStringLiteral("caf\uFFFD.txt")},
        {RunningCopy::Request::Open, QString(2000, QChar(u'\u00e9'))},
    };
    // Each hand-over finishes before the next one starts, so heard is expected to match cases in
    // order.
    for (const auto& c : cases)
        EXPECT_EQ(handOverWhileListening(path, c.request, c.name), RunningCopy::HandOver::Handed);
    ASSERT_EQ(heard.size(), std::size(cases));
    for (size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].request, cases[i].request) << i;
        EXPECT_EQ(heard[i].name, cases[i].name) << i;
    }
}

// A leftover socket file with no listener counts as nothing running (NoneRunning, not StartAlone).
// listen then takes over that path, and a later hand-over reaches it.
TEST(RunningCopy, ASocketLeftByACrashIsReplaced)
{
    QTemporaryDir runtime;
    const QString path = runtime.path() + "/quillmate-test.sock";
    ASSERT_TRUE(leaveStaleSocket(path));
    RunningCopy copy(path);
    EXPECT_EQ(copy.handOver(RunningCopy::Request::Open, "/tmp/a.qmr", 2000),
              RunningCopy::HandOver::NoneRunning);
    QString why;
    ASSERT_TRUE(copy.listen(&why)) << why.toStdString();
    EXPECT_EQ(handOverWhileListening(path, RunningCopy::Request::Show, QString()),
              RunningCopy::HandOver::Handed);
}

// A regular file and a folder at the socket path both give StartAlone. listen fails with a
// non-empty reason, and the path is not removed. The same holds for a socket owned by another
// user.
TEST(RunningCopy, APathThatIsNotOurSocketIsLeftAloneAndTheProgramStartsOnItsOwn)
{
    QTemporaryDir runtime;
    const QString file = runtime.path() + "/plain.sock";
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    const QString folder = runtime.path() + "/folder.sock";
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& path : {file, folder}) {
        RunningCopy copy(path);
        EXPECT_EQ(copy.handOver(RunningCopy::Request::Show, QString(), 2000),
                  RunningCopy::HandOver::StartAlone);
        QString why;
        EXPECT_FALSE(copy.listen(&why));
        EXPECT_FALSE(why.isEmpty());
        EXPECT_TRUE(QFileInfo::exists(path));
    }
    // Another user's socket: only root can make one here.
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's socket needs root to make";
    const QString theirs = runtime.path() + "/theirs.sock";
    ASSERT_TRUE(leaveStaleSocket(theirs));
    // chown to a user and group other than the test's own needs root, which is why the test skips
    // above.
    ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 65534, 65534), 0);
    RunningCopy copy(theirs);
    EXPECT_EQ(copy.handOver(RunningCopy::Request::Show, QString(), 2000),
              RunningCopy::HandOver::StartAlone);
    EXPECT_FALSE(copy.listen());
    EXPECT_TRUE(QFileInfo::exists(theirs));
}

// Two inputs are sent: an HTTP request line and 70 KiB of one repeated byte. The running copy must
// close each connection without writing anything back and without emitting requested.
TEST(RunningCopy, ARequestThatIsNotOursIsRefused)
{
    QTemporaryDir runtime;
    const QString path = runtime.path() + "/quillmate-test.sock";
    RunningCopy copy(path);
    ASSERT_TRUE(copy.listen());
    int heard = 0;
    QObject::connect(&copy, &RunningCopy::requested, [&] { ++heard; });
    for (const QByteArray& junk :
         {QByteArray("GET / HTTP/1.0\r\n\r\n"), QByteArray(70 * 1024, 'x')}) {
        QLocalSocket socket;
        socket.connectToServer(path);
        ASSERT_TRUE(socket.waitForConnected(5000));
        socket.write(junk);
        socket.flush();
        // Reaching UnconnectedState shows the running copy dropped the connection itself. The
        // empty readAll shows it sent no reply.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return socket.state() == QLocalSocket::UnconnectedState; }, 10'000));
        EXPECT_EQ(socket.readAll(), QByteArray());
    }
    EXPECT_EQ(heard, 0);
}

// The raw listener lets connections complete into its backlog of four but never accepts or reads
// them. handOver must give up after its 300 ms timeout and return StartAlone, not NoneRunning,
// because something does hold the path.
TEST(RunningCopy, ARunningCopyThatNeverAnswersLetsTheProgramStartOnItsOwn)
{
    QTemporaryDir runtime;
    const QString path = runtime.path() + "/mute.sock";
    // Listens, but nothing ever reads or answers.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::memcpy(addr.sun_path, bytes.constData(), bytes.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 4), 0);
    RunningCopy copy(path);
    EXPECT_EQ(copy.handOver(RunningCopy::Request::Open, "/tmp/a.qmr", 300),
              RunningCopy::HandOver::StartAlone);
    ::close(fd);
}

} // namespace
