#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The teacher's password for the special features, kept in Files/Pp.qms in the user folder.
// The file holds a salted PBKDF2-SHA256 digest, never the password: one line
// "pbkdf2-sha256:<rounds>:<salt>:<digest>" (base64) and CR LF. The program and the introduction
// both read and write it through these functions.
namespace qm::lock {

struct StoredPassword {
    int rounds = 0;
    QByteArray salt;
    QByteArray digest;

    // True when typed is the password. Costs one digest (a few milliseconds).
    bool matches(const QString& typed) const;
};

enum class PasswordFileState { Missing, Damaged, Read };

struct PasswordFile {
    PasswordFileState state = PasswordFileState::Missing;
    StoredPassword password; // when Read
};

PasswordFile readPasswordFile(const QString& path);

// A new record for password with a fresh random salt.
StoredPassword makeStoredPassword(const QString& password);

// Writes the file through the safe writer; false and the reason when it could not.
bool writePasswordFile(const QString& path, const QString& password, QString* reason = nullptr);

// PBKDF2-HMAC-SHA256 of the password's UTF-8 bytes.
QByteArray passwordDigest(const QString& password, const QByteArray& salt, int rounds);

} // namespace qm::lock
