/*
 * Reads, writes and checks the one-line password file. writePasswordFile draws a fresh salt
 * through makeStoredPassword and digests the password with passwordDigest. It then writes the
 * scheme, rounds, base64 salt and digest, colon-separated, through platform::writeFileSafely.
 * readPasswordFile parses that line back into a StoredPassword, whose matches re-digests a typed
 * password with the stored salt and rounds. keepPasswordFileToOwner narrows the permissions of a
 * file found too open.
 */
#include "lock/password_file.h"

#include "lock/lock_log.h"
#include "platform/app_paths.h"
#include "platform/safe_file_write.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace qm::lock {

namespace {
const QByteArray kScheme = QByteArrayLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
// This is the upper bound accepted from a file, so a damaged rounds field cannot make one check
// unbounded.
constexpr int kMaxRounds = 1000000;
} // namespace

QByteArray passwordDigest(const QString& password, const QByteArray& salt, int rounds)
{
    // One block of PBKDF2 (RFC 8018): the digest is as long as SHA-256's.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password.toUtf8());
    mac.addData(salt);
    mac.addData(QByteArray("\x00\x00\x00\x01", 4));
    // u is each round's HMAC output and t their running XOR; with rounds of 1 or less, t is just
    // the first HMAC.
    QByteArray u = mac.result();
    QByteArray t = u;
    for (int i = 1; i < rounds; ++i) {
        // reset keeps the password key and clears only the data, so each round is HMAC(password,
        // previous u).
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (qsizetype k = 0; k < t.size(); ++k)
            t[k] = static_cast<char>(t[k] ^ u[k]);
    }
    return t;
}

bool StoredPassword::matches(const QString& typed) const
{
    // The default record, as left by a missing or damaged file, never matches, not even an empty
    // string.
    if (rounds <= 0 || digest.isEmpty())
        return false;
    const QByteArray d = passwordDigest(typed, salt, rounds);
    // Compare every byte whatever the first difference.
    if (d.size() != digest.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < d.size(); ++i)
        diff |= static_cast<unsigned char>(d[i] ^ digest[i]);
    return diff == 0;
}

QString passwordFilePath(const platform::AppPaths& paths)
{
    return paths.userFiles() + QStringLiteral("/Pp.qms");
}

PasswordFile readPasswordFile(const QString& path)
{
    // Starts as Missing and turns Damaged before the first read, so every later early return
    // reports a file that exists but cannot be used.
    PasswordFile result;
    QFile f(path);
    if (!f.exists())
        return result;
    result.state = PasswordFileState::Damaged;
    if (!f.open(QIODevice::ReadOnly)) {
        qCWarning(lcLock) << "the password file cannot be opened:" << f.errorString();
        return result;
    }
    // Reads at most 4096 bytes of the first line and trims the line ending; anything after it is
    // ignored.
    const QByteArray line = f.readLine(4096).trimmed();
    const QList<QByteArray> parts = line.split(':');
    if (parts.size() != 4 || parts[0] != kScheme) {
        qCWarning(lcLock) << "the password file is not in the expected form";
        return result;
    }
    bool ok = false;
    const int rounds = parts[1].toInt(&ok);
    const auto salt =
        QByteArray::fromBase64Encoding(parts[2], QByteArray::AbortOnBase64DecodingErrors);
    const auto digest =
        QByteArray::fromBase64Encoding(parts[3], QByteArray::AbortOnBase64DecodingErrors);
    // Rounds must lie in 1..1000000 and the digest must be 32 bytes, SHA-256's length. A salt that
    // decodes is accepted at any length.
    if (!ok || rounds <= 0 || rounds > kMaxRounds || !salt || !digest ||
        digest.decoded.size() != 32) {
        qCWarning(lcLock) << "the password file is damaged";
        return result;
    }
    result.state = PasswordFileState::Read;
    result.password = {rounds, salt.decoded, digest.decoded};
    return result;
}

StoredPassword makeStoredPassword(const QString& password)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()),
                                          kSaltBytes / static_cast<int>(sizeof(quint32)));
    return {kPasswordRounds, salt, passwordDigest(password, salt, kPasswordRounds)};
}

bool keepPasswordFileToOwner(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isSymLink() || !info.isFile())
        return false;
    constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Nothing is done when only owner or user read and write bits are set. A 0644 file, for
    // instance, has group and other read, so it is narrowed to 0600.
    if ((info.permissions() & ~(ownerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser)) == 0)
        return false;
    if (!QFile::setPermissions(path, ownerOnly)) {
        qCWarning(lcLock) << "the password file could not be made private";
        return false;
    }
    qCInfo(lcLock) << "the password file was readable by others; now by its owner only";
    return true;
}

bool writePasswordFile(const QString& path, const QString& password, QString* reason)
{
    const StoredPassword p = makeStoredPassword(password);
    const QByteArray line = kScheme + ':' + QByteArray::number(p.rounds) + ':' + p.salt.toBase64() +
                            ':' + p.digest.toBase64() + "\r\n";
    return platform::writeFileSafely(path, line, reason, {.ownerOnly = true});
}

} // namespace qm::lock
