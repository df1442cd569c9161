#pragma once

#include <QString>

namespace qm::platform {
class Dialogs;
}

// What the introduction does with the password file, through the lock's own reader and writer.
namespace qm::intro {

// Writes the new password, making the user folder's Files/ when it is not there yet. False and
// the reason in plain words when it could not: the file is then as it was before.
bool storePassword(const QString& passwordFile, const QString& password, QString* reason);

// Deletes the password file once the old password has been typed (masked) and checked; a file
// that is damaged cannot be checked, so it is deleted only after a question that says so.
// Every outcome is told in a box. True when the file is gone.
bool forgetPassword(platform::Dialogs& dialogs, const QString& passwordFile);

} // namespace qm::intro
