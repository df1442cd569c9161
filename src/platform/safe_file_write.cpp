#include "platform/safe_file_write.h"

#include "platform/platform_log.h"
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm::platform {

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool fail(QString* reason, const QString& text)
{
    qCInfo(qm::platform::lcPlatform) << "write failed:" << text;
    if (reason)
        *reason = text;
    return false;
}

bool writeAll(int fd, const char* data, qint64 size, int* error)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *error = errno;
            return false;
        }
        if (n == 0) {
            *error = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// A new, exclusive temporary file beside the target, with the target's permissions when it
// exists (so a save does not change who may read the document), or its owner's alone.
int createTemporary(const QString& path, bool ownerOnly, QByteArray* tempName, int* error)
{
    const QFileInfo info(path);
    const QByteArray pattern =
        QFile::encodeName(info.absolutePath() + u'/' + u'.' + info.fileName() +
                          QLatin1String(kTemporaryMarker) + QStringLiteral("XXXXXX"));
    QByteArray name = pattern;
    // mkstemp opens with O_CREAT | O_EXCL: never an existing file, never through a link.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return -1;
    }
    struct stat target = {};
    if (ownerOnly) {
        ::fchmod(fd, 0600);
    } else if (::stat(QFile::encodeName(path).constData(), &target) == 0 &&
               S_ISREG(target.st_mode)) {
        ::fchmod(fd, target.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    *tempName = name;
    return fd;
}

} // namespace

bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* reason,
                     SafeWriteOptions options)
{
    const QByteArray target = QFile::encodeName(path);
    struct stat link = {};
    const bool exists = ::lstat(target.constData(), &link) == 0;
    if (exists && S_ISLNK(link.st_mode) && options.refuseLink)
        return fail(reason,
                    QStringLiteral("%1 is a link to another file; it was not written.").arg(path));
    if (exists && S_ISDIR(link.st_mode))
        return fail(reason, QStringLiteral("%1 is a folder.").arg(path));

    // A link the caller allows is followed to the file it names, so the link itself stays and
    // the temporary file lies on the same disk as the file it replaces.
    QString finalPath = path;
    if (exists && S_ISLNK(link.st_mode)) {
        const QString resolved = QFileInfo(path).canonicalFilePath();
        if (!resolved.isEmpty())
            finalPath = resolved;
    }
    const QByteArray finalName = QFile::encodeName(finalPath);

    int error = 0;
    QByteArray tempName;
    const int fd = createTemporary(finalPath, options.ownerOnly, &tempName, &error);
    if (fd < 0)
        return fail(reason, systemReason(error));

    const auto abandon = [&](int why) {
        ::close(fd);
        ::unlink(tempName.constData());
        return fail(reason, systemReason(why));
    };
    if (!writeAll(fd, bytes.constData(), bytes.size(), &error))
        return abandon(error);
    // The data must be on the disk before the name points at it; a full disk often shows only here.
    if (::fsync(fd) != 0)
        return abandon(errno);
    struct stat written = {};
    if (::fstat(fd, &written) != 0)
        return abandon(errno);
    if (written.st_size != bytes.size())
        return abandon(EIO);
    if (::close(fd) != 0) {
        const int why = errno;
        ::unlink(tempName.constData());
        return fail(reason, systemReason(why));
    }

    if (::rename(tempName.constData(), finalName.constData()) != 0) {
        const int why = errno;
        ::unlink(tempName.constData());
        return fail(reason, systemReason(why));
    }
    // Make the rename itself last.
    const int dir = ::open(QFile::encodeName(QFileInfo(finalPath).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

int removeStaleTemporaryFiles(const QString& folder, const QDateTime& notAfter)
{
    int removed = 0;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral(".*") + QLatin1String(kTemporaryMarker) + u'*'},
                      QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QByteArray file = QFile::encodeName(dir.filePath(name));
        struct stat st = {};
        if (::lstat(file.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid())
            continue;
        if (QDateTime::fromSecsSinceEpoch(st.st_mtime) >= notAfter)
            continue;
        if (::unlink(file.constData()) == 0)
            ++removed;
    }
    return removed;
}

bool writeWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string& reason)
{
    QString why;
    const bool ok =
        writeFileSafely(QFile::decodeName(QByteArray(path.c_str())),
                        QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), &why);
    if (!ok)
        reason = why.toStdString();
    return ok;
}

} // namespace qm::platform
