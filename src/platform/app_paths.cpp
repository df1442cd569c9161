/*
 * Works out where the program reads its data and where it writes, from QUILLMATE_HOME, the XDG
 * variables and the executable's folder. resolve() fills an AppPaths once; ownDataFolders() and
 * ensureUserFolders() then read only its fields, so the portable flag set in resolve() decides
 * which folders count as the program's own.
 */
#include "platform/app_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace qm::platform {

namespace {

QString envOr(const QProcessEnvironment& env, const char* name, const QString& fallback)
{
    const QString v = env.value(QString::fromLatin1(name));
    // An empty value counts as unset, as the XDG base directory rules ask, so XDG_CONFIG_HOME set
    // to "" still falls back to ~/.config.
    return v.isEmpty() ? fallback : v;
}

} // namespace

AppPaths AppPaths::resolve(const QString& executableDir)
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    AppPaths p;
    const QString home = env.value(QStringLiteral("QUILLMATE_HOME"));
    const QString userHome = QDir::homePath();
    const QString configHome = envOr(env, "XDG_CONFIG_HOME", userHome + QStringLiteral("/.config"));
    const QString dataHome =
        envOr(env, "XDG_DATA_HOME", userHome + QStringLiteral("/.local/share"));

    // A non-empty QUILLMATE_HOME wins over the XDG folders: program data, user data, settings and
    // documents all sit under that one folder.
    if (!home.isEmpty()) {
        p.portable = true;
        p.programFolder = QDir::cleanPath(home);
        p.userFolder = p.programFolder;
        p.configFile = p.programFolder + QStringLiteral("/Quillmate.conf");
        p.documentsFolder = p.programFolder + QStringLiteral("/Documents");
    } else {
        // bin/../share/quillmate: the same in the build tree and after install.
        p.programFolder = QDir::cleanPath(executableDir + QStringLiteral("/../share/quillmate"));
        p.userFolder = QDir::cleanPath(dataHome + QStringLiteral("/quillmate"));
        p.configFile = QDir::cleanPath(configHome + QStringLiteral("/Tallowby/Quillmate.conf"));
        QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // A desktop with no home folder at all still gets a folder of its own.
        if (documents.isEmpty())
            documents = p.userFolder + QStringLiteral("/Documents");
        p.documentsFolder = QDir::cleanPath(documents);
    }
    return p;
}

QStringList AppPaths::ownDataFolders() const
{
    // A portable copy keeps its documents inside the program folder: only the data folders are
    // the program's there.
    if (portable) {
        QStringList folders;
        for (const char* sub : {"/Files", "/Gra", "/Wav", "/Help"})
            folders << programFolder + QLatin1String(sub);
        return folders;
    }
    // Outside portable use the whole program folder is the program's data, and the user's Files
    // folder holds its writable files beside it.
    return {programFolder, userFiles()};
}

bool AppPaths::ensureUserFolders(QString* error) const
{
    // Stops at the first folder that cannot be made, so the error names only that one; mkpath also
    // succeeds for a folder that already exists.
    for (const QString& dir : {userFolder, userFiles(), documents()}) {
        if (!QDir().mkpath(dir)) {
            if (error)
                *error = QStringLiteral("Cannot create the folder %1").arg(dir);
            return false;
        }
    }
    return true;
}

} // namespace qm::platform
