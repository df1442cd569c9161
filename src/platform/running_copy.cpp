/*
 * Keeps one listening copy of the program per socket path and lets a later start pass it a
 * request. A later start calls handOver, which checks the socket file, connects, sends one
 * QDataStream record (magic, request kind, name) and waits for a one-byte answer. listen makes a
 * QLocalServer on the same path. Then accept filters each connection by the peer's user id, and
 * readFrom checks the record, answers it and emits requested. The path from socketPathFor is the
 * only thing both sides share.
 */
#include "platform/running_copy.h"

#include "platform/platform_log.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QtEndian>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm::platform {

namespace {

constexpr quint32 kMagic = 0x516d5231; // "QmR1"
// A request is one file name: anything longer is not one of ours.
constexpr qint64 kLongestRequest = 64 * 1024;
// A peer that connects and says nothing is dropped after this long.
constexpr int kPeerPatienceMs = 10'000;

enum class PathState { Missing, OurSocket, NotOurs };

// lstat judges a link at the path itself and never follows it. Any lstat failure, not only a
// missing file, counts as Missing, and why is written only for NotOurs.
PathState stateOf(const QString& path, QString* why)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return PathState::Missing;
    if (!S_ISSOCK(st.st_mode)) {
        *why = QStringLiteral("not a socket");
        return PathState::NotOurs;
    }
    if (st.st_uid != ::geteuid()) {
        *why = QStringLiteral("the socket belongs to another user");
        return PathState::NotOurs;
    }
    return PathState::OurSocket;
}

// The other end runs as this user: anyone else may not hand us documents.
bool peerIsUs(const QLocalSocket& socket)
{
    ucred cred{};
    socklen_t size = sizeof cred;
    // SO_PEERCRED gives the user id of the process that connected; when it cannot be read, the
    // peer is refused.
    if (::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred,
                     &size) != 0)
        return false;
    return cred.uid == ::geteuid();
}

} // namespace

RunningCopy::RunningCopy(QString socketPath, QObject* parent)
    : QObject(parent), path_(std::move(socketPath))
{
}

RunningCopy::~RunningCopy()
{
    if (server_)
        server_->close(); // removes the socket: the next start becomes the running copy
}

QString RunningCopy::socketPathFor(const QString& runtimeFolder, const QString& userFolder)
{
    QString folder = runtimeFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // absolutePath then cleanPath makes /home/u/docs/ and /home/u/docs/../docs give one key. The
    // first 16 hex characters of its SHA-256 then name the socket, as quillmate-<16 hex>.sock.
    const QByteArray key = QDir::cleanPath(QDir(userFolder).absolutePath()).toUtf8();
    const QByteArray hash =
        QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16);
    return folder + QStringLiteral("/quillmate-") + QString::fromLatin1(hash) +
           QStringLiteral(".sock");
}

// Connect, write and answer each get their own waitMs, so with the default 3000 the call can block
// for about 9 seconds in all.
RunningCopy::HandOver RunningCopy::handOver(Request request, const QString& name, int waitMs)
{
    QString why;
    switch (stateOf(path_, &why)) {
        case PathState::Missing: return HandOver::NoneRunning;
        case PathState::NotOurs:
            qCWarning(lcPlatform) << "starting on its own:" << path_ << why;
            return HandOver::StartAlone;
        case PathState::OurSocket: break;
    }
    QLocalSocket socket;
    socket.connectToServer(path_);
    if (!socket.waitForConnected(waitMs)) {
        const auto error = socket.error();
        // A crash left the socket behind: nobody listens.
        if (error == QLocalSocket::ConnectionRefusedError ||
            error == QLocalSocket::ServerNotFoundError)
            return HandOver::NoneRunning;
        qCWarning(lcPlatform) << "starting on its own, the running copy cannot be reached:"
                              << socket.errorString();
        return HandOver::StartAlone;
    }
    QByteArray message;
    {
        QDataStream out(&message, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        // QDataStream writes the magic as 4 big-endian bytes, the kind as 1 byte, and the name as
        // a 4-byte byte count and then UTF-16. Both ends pin Qt_6_0 so that layout matches what
        // readFrom peeks at.
        out << kMagic << static_cast<quint8>(request) << name;
    }
    socket.write(message);
    // The running copy answers from its event loop: give it time to finish what it is doing.
    if (!socket.waitForBytesWritten(waitMs) ||
        (socket.bytesAvailable() < 1 && !socket.waitForReadyRead(waitMs))) {
        qCWarning(lcPlatform) << "starting on its own, the running copy did not answer:"
                              << socket.errorString();
        return HandOver::StartAlone;
    }
    char answer = 0;
    // Only the single byte 'k' counts as taken; a closed socket or any other byte does not.
    if (!socket.getChar(&answer) || answer != 'k') {
        qCWarning(lcPlatform) << "starting on its own, the running copy refused the request";
        return HandOver::StartAlone;
    }
    return HandOver::Handed;
}

bool RunningCopy::listen(QString* reason)
{
    QString why;
    switch (stateOf(path_, &why)) {
        case PathState::Missing: break;
        case PathState::NotOurs:
            if (reason)
                *reason = why;
            return false;
        case PathState::OurSocket:
            // Left by a crash (handOver found nobody listening).
            QLocalServer::removeServer(path_);
            break;
    }
    QDir().mkpath(QFileInfo(path_).absolutePath());
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path_)) {
        if (reason)
            *reason = server->errorString();
        delete server;
        return false;
    }
    ::chmod(QFile::encodeName(path_).constData(), S_IRUSR | S_IWUSR);
    // server_ is set only once listening succeeded, so the destructor closes nothing after a
    // failed listen.
    server_ = server;
    connect(server_, &QLocalServer::newConnection, this, &RunningCopy::accept);
    return true;
}

void RunningCopy::accept()
{
    // Drains every pending connection, since one newConnection signal may stand for several.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsUs(*socket)) {
            qCWarning(lcPlatform) << "a request from another user was refused";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // The socket is the timer's context, so the timer goes away with it. A peer still
        // connected after 10 seconds is cut off, whatever it has sent.
        QTimer::singleShot(kPeerPatienceMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        // Bytes already buffered before readyRead was connected are read now rather than waiting
        // for more to arrive.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void RunningCopy::readFrom(QLocalSocket* socket)
{
    // Whatever does not start like one of our requests is dropped at once.
    const QByteArray head = socket->peek(9);
    // At most 9 peeked bytes are enough to refuse a record before all of it is there. Bytes 0-3
    // must be the magic, and bytes 5-8 are the name's byte count, where 0xffffffff means a null
    // string. A count of 65537 is refused at once instead of waiting for 64 KiB.
    const bool foreign =
        socket->bytesAvailable() > kLongestRequest ||
        (head.size() >= 4 && qFromBigEndian<quint32>(head.constData()) != kMagic) ||
        (head.size() >= 9 && qFromBigEndian<quint32>(head.constData() + 5) != 0xffffffffu &&
         qFromBigEndian<quint32>(head.constData() + 5) > kLongestRequest);
    if (foreign) {
        qCWarning(lcPlatform) << "a request that is not ours was refused";
        socket->abort();
        return;
    }
    QDataStream in(socket);
    in.setVersion(QDataStream::Qt_6_0);
    // An incomplete record rolls the stream back, so the next readyRead parses it again from its
    // first byte.
    in.startTransaction();
    quint32 magic = 0;
    quint8 kind = 0;
    QString name;
    in >> magic >> kind >> name;
    if (!in.commitTransaction())
        return; // more to come
    const bool known = magic == kMagic && kind >= static_cast<quint8>(Request::Show) &&
                       kind <= static_cast<quint8>(Request::Unreadable);
    if (!known) {
        qCWarning(lcPlatform) << "a request that is not ours was refused";
        socket->abort();
        return;
    }
    // The answer is flushed and the connection closed before requested is emitted, so the waiting
    // start is released before any slot runs.
    socket->write("k", 1);
    socket->flush();
    socket->disconnectFromServer();
    emit requested(static_cast<Request>(kind), name);
}

} // namespace qm::platform
