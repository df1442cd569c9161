// The password file: only a salted digest is stored, and a damaged file is told apart from a
// missing one.
#include "lock/password_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qm::lock;

namespace {

// Returns an empty array when the file can't be opened, so to this helper a missing file and an
// empty one look the same.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate makes each case replace the whole previous content. If the open fails, the ASSERT
// returns only from this helper and the test goes on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

// RFC 6070-style check of the digest with SHA-256 (published PBKDF2-HMAC-SHA256 vectors).
TEST(PasswordFile, TheDigestIsPbkdf2Sha256)
{
    // Rounds 1 and 2 give different fixed digests, which pins down both the hash and how the round
    // count is used.
    EXPECT_EQ(passwordDigest(QStringLiteral("password"), "salt", 1).toHex(),
              QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"));
    EXPECT_EQ(passwordDigest(QStringLiteral("password"), "salt", 2).toHex(),
              QByteArray("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"));
}

TEST(PasswordFile, WrittenPasswordsMatchOnlyThemselvesAndAreNotInTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pp.qms"));
    EXPECT_EQ(readPasswordFile(path).state, PasswordFileState::Missing);

    // The empty password must still be stored as a digest and matched. The 200-character one tests
    // length, and the non-ASCII one tests that the text is encoded before hashing.
    const QString cases[] = {QStringLiteral("owl"), QString(), QStringLiteral("Grüße 2026 ß"),
                             QString(200, u'x')};
    for (const QString& password : cases) {
        SCOPED_TRACE(password.toStdString());
        ASSERT_TRUE(writePasswordFile(path, password));
        const QByteArray bytes = fileBytes(path);
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        // A single '\n' at the CRLF end means the file holds exactly one record line.
        EXPECT_EQ(bytes.count('\n'), 1);
        // Skipped for the empty password, since every byte array contains the empty one.
        if (!password.isEmpty()) {
            EXPECT_FALSE(bytes.contains(password.toUtf8()));
        }
        const PasswordFile read = readPasswordFile(path);
        ASSERT_EQ(read.state, PasswordFileState::Read);
        EXPECT_TRUE(read.password.matches(password));
        // An extra character must fail, so a stored password does not match by prefix.
        EXPECT_FALSE(read.password.matches(password + u'x'));
        // The empty string matches only when it is the stored password.
        EXPECT_EQ(read.password.matches(QString()), password.isEmpty());
    }
    // A fresh salt each time: the same password gives another line.
    ASSERT_TRUE(writePasswordFile(path, QStringLiteral("owl")));
    const QByteArray first = fileBytes(path);
    ASSERT_TRUE(writePasswordFile(path, QStringLiteral("owl")));
    EXPECT_NE(fileBytes(path), first);
}

TEST(PasswordFile, ADamagedFileIsToldApartFromAMissingOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pp.qms"));
    // Covers an empty file, a blank line, a line with no fields, one field short, rounds that are
    // not a number, zero rounds, an oversized round count, a short digest, a salt that is not
    // base64, an unknown scheme, and 100000 bytes with no line end.
    const QByteArray damaged[] = {
        "",
        "\r\n",
        "owl\r\n",
        "pbkdf2-sha256:4000:c2FsdA==\r\n",
        "pbkdf2-sha256:abc:c2FsdA==:AAAA\r\n",
        "pbkdf2-sha256:0:c2FsdA==:AAAA\r\n",
        "pbkdf2-sha256:99999999:c2FsdA==:Eg+2z/z4syxD5yJSVsT4N6hlSMkszDVICAWYfLcL4Xs=\r\n",
        "pbkdf2-sha256:1:c2FsdA==:AAAA\r\n", // digest of the wrong length
        "pbkdf2-sha256:1:!!!:Eg+2z/z4syxD5yJSVsT4N6hlSMkszDVICAWYfLcL4Xs=\r\n",
        "md5:1:c2FsdA==:Eg+2z/z4syxD5yJSVsT4N6hlSMkszDVICAWYfLcL4Xs=\r\n",
        QByteArray(100000, 'z')};
    for (const QByteArray& bytes : damaged) {
        // The trace is cut to 60 bytes so the 100000-byte case does not flood the output.
        SCOPED_TRACE(bytes.left(60).toStdString());
        writeBytes(path, bytes);
        // The file exists in every case, so the reader must give Damaged, never Missing.
        EXPECT_EQ(readPasswordFile(path).state, PasswordFileState::Damaged);
    }
    // The published vector as a file: "password" with salt "salt", one round.
    writeBytes(path, "pbkdf2-sha256:1:c2FsdA==:Eg+2z/z4syxD5yJSVsT4N6hlSMkszDVICAWYfLcL4Xs=\r\n");
    // The line takes the form scheme:rounds:base64 salt:base64 digest, ending in CRLF.
    const PasswordFile read = readPasswordFile(path);
    ASSERT_EQ(read.state, PasswordFileState::Read);
    EXPECT_TRUE(read.password.matches(QStringLiteral("password")));
}

// Files keep their own rounds: one written by an older version with 4,000 still opens with its
// password, and a new one carries the rounds of today.
TEST(PasswordFile, OlderFilesOfFourThousandRoundsStillOpenAndNewOnesTakeMore)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pp.qms"));
    // A fixed 16-byte salt lets the test build a 4000-round line with the same passwordDigest that
    // the reader checks against.
    const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    writeBytes(path, "pbkdf2-sha256:4000:" + salt.toBase64() + ':' +
                         passwordDigest(QStringLiteral("owl"), salt, 4000).toBase64() + "\r\n");
    const PasswordFile old = readPasswordFile(path);
    ASSERT_EQ(old.state, PasswordFileState::Read);
    // The rounds come from the file, not from kPasswordRounds, so older files still verify.
    EXPECT_EQ(old.password.rounds, 4000);
    EXPECT_TRUE(old.password.matches(QStringLiteral("owl")));
    EXPECT_FALSE(old.password.matches(QStringLiteral("owls")));

    // Rewriting always uses kPasswordRounds, whatever the earlier file held.
    ASSERT_TRUE(writePasswordFile(path, QStringLiteral("owl")));
    EXPECT_TRUE(
        fileBytes(path).startsWith("pbkdf2-sha256:" + QByteArray::number(kPasswordRounds) + ':'));
    const PasswordFile fresh = readPasswordFile(path);
    ASSERT_EQ(fresh.state, PasswordFileState::Read);
    EXPECT_EQ(fresh.password.rounds, kPasswordRounds);
    EXPECT_GT(kPasswordRounds, 4000);
    EXPECT_TRUE(fresh.password.matches(QStringLiteral("owl")));
}
