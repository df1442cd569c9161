/*
 * Carries out the introduction's two actions on the password file: storing a new password and
 * deleting the old one. storePassword makes sure the file's folder exists, then leaves the writing
 * to lock::writePasswordFile. forgetPassword reads the file through the lock's reader and chooses
 * its path by the file's state. It talks to the teacher only through the Dialogs it is given, and
 * deleteFile ends both of its deletion paths.
 */
#include "intro/password_steps.h"

#include "intro/intro_log.h"
#include "lock/password_file.h"
#include "platform/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qm::intro {

namespace {

const QString kTitle = QStringLiteral("Quillmate");
const QString kNoneNow =
    QStringLiteral("There is no password now. To set a new one, type it in the box and click OK.");

// Information is the default icon; failures pass Warning.
void tell(platform::Dialogs& dialogs, const QString& text,
          platform::DialogIcon icon = platform::DialogIcon::Information)
{
    dialogs.message({text, kTitle, platform::DialogButtons::Ok, icon, std::nullopt});
}

// Deletes the file and says how that went.
bool deleteFile(platform::Dialogs& dialogs, const QString& passwordFile, const QString& done)
{
    QFile file(passwordFile);
    // On failure the message carries QFile's own error text, and the caller receives false.
    if (!file.remove()) {
        qCWarning(lcIntro) << "the password file could not be deleted:" << file.errorString();
        tell(dialogs,
             QStringLiteral("The password file could not be deleted: %1\nNothing has changed.")
                 .arg(file.errorString()),
             platform::DialogIcon::Warning);
        return false;
    }
    tell(dialogs, done + QLatin1Char('\n') + kNoneNow);
    return true;
}

} // namespace

bool storePassword(const QString& passwordFile, const QString& password, QString* reason)
{
    const QString folder = QFileInfo(passwordFile).absolutePath();
    // mkpath succeeds when the folder is already there, so only a real failure reaches the reason.
    if (!QDir().mkpath(folder)) {
        const QFileInfo inTheWay(folder);
        if (reason)
            *reason = (inTheWay.exists() && !inTheWay.isDir()
                           ? QStringLiteral("%1 is a file, where a folder should be.")
                           : QStringLiteral("The folder %1 cannot be made."))
                          .arg(QDir::toNativeSeparators(folder));
        return false;
    }
    return lock::writePasswordFile(passwordFile, password, reason);
}

bool forgetPassword(platform::Dialogs& dialogs, const QString& passwordFile)
{
    const lock::PasswordFile file = lock::readPasswordFile(passwordFile);
    switch (file.state) {
        case lock::PasswordFileState::Missing:
            tell(dialogs, QStringLiteral("There is no password to forget."));
            // Returns true because the aim, no password file, already holds.
            return true;
        case lock::PasswordFileState::Damaged: {
            // Nobody can type a password that matches it, and OK here replaces it without
            // asking: a question is all that stands between a slip and the deletion.
            const platform::DialogAnswer answer = dialogs.message(
                {QStringLiteral("The password file is damaged, so the old password cannot be "
                                "checked.\nDelete the password file?"),
                 kTitle, platform::DialogButtons::YesNo, platform::DialogIcon::Warning,
                 platform::DialogAnswer::No});
            // No is the preselected answer, and any answer other than Yes keeps the file.
            if (answer != platform::DialogAnswer::Yes)
                return false;
            return deleteFile(dialogs, passwordFile,
                              QStringLiteral("The damaged password file is deleted."));
        }
        case lock::PasswordFileState::Read: break;
    }
    platform::InputRequest ask;
    ask.prompt = QStringLiteral("Please type the old password");
    ask.title = QStringLiteral("Forget the password");
    ask.masked = true;
    const std::optional<QString> typed = dialogs.input(ask);
    // An empty optional from input ends here with false and no further message.
    if (!typed)
        return false;
    // This costs one full digest, with as many rounds as the file records.
    if (!file.password.matches(*typed)) {
        tell(dialogs, QStringLiteral("That is not the password.\nNothing has changed."),
             platform::DialogIcon::Warning);
        return false;
    }
    return deleteFile(dialogs, passwordFile, QStringLiteral("The password is forgotten."));
}

} // namespace qm::intro
