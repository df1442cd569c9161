#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace qm::platform {
struct AppPaths;
}

// The teacher's password for the special features, kept in Files/Pp.qms in the user folder.
// The file holds a salted PBKDF2-SHA256 digest, never the password: one line
// "pbkdf2-sha256:<rounds>:<salt>:<digest>" (base64) and CR LF. The program and the introduction
// both read and write it through these functions.
namespace qm::lock {

// The rounds of the digest in a new password file: about 50 ms of processor time for one check
// (bench_lock), so a copied file gives up few guesses a second. A file keeps its own rounds, so
// files of older versions (4,000 rounds) still open.
inline constexpr int kPasswordRounds = 26000;

struct StoredPassword {
    int rounds = 0;
    QByteArray salt;
    QByteArray digest;

    // True when typed is the password. Costs one digest (kPasswordRounds: about 50 ms).
    bool matches(const QString& typed) const;
};

enum class PasswordFileState { Missing, Damaged, Read };

struct PasswordFile {
    PasswordFileState state = PasswordFileState::Missing;
    StoredPassword password; // when Read
};

// Files/Pp.qms in the user folder: where both programs keep it.
QString passwordFilePath(const platform::AppPaths& paths);

PasswordFile readPasswordFile(const QString& path);

// A new record for password with a fresh random salt.
StoredPassword makeStoredPassword(const QString& password);

// Makes a password file that others may read or write readable by its owner only (a file
// left by an older version). True when it changed the file.
bool keepPasswordFileToOwner(const QString& path);

// Writes the file through the safe writer, readable by its owner only; false and the reason
// when it could not.
bool writePasswordFile(const QString& path, const QString& password, QString* reason = nullptr);

// PBKDF2-HMAC-SHA256 of the password's UTF-8 bytes.
QByteArray passwordDigest(const QString& password, const QByteArray& salt, int rounds);

} // namespace qm::lock
