#pragma once

#include <QString>

namespace qm::platform {

// Where the program finds its read-only data (the program folder) and where it writes
// (the user folder). QUILLMATE_HOME points both at one folder (portable use): the settings
// file is then kept there too, and nothing is written outside that folder.
struct AppPaths {
    QString programFolder; // holds Files/, Gra/, Wav/, Help/, Intro.rtf
    QString userFolder;    // holds Files/User.dic, Files/Pp.qms, Documents/
    QString configFile;    // the settings file
    bool portable = false; // everything in one folder; the desktop is left alone

    // Folders under the user folder that the program writes into.
    QString userFiles() const { return userFolder + QStringLiteral("/Files"); }
    QString documents() const { return userFolder + QStringLiteral("/Documents"); }
    QString programFiles() const { return programFolder + QStringLiteral("/Files"); }

    // Resolves the folders from the environment and the executable's location.
    // executableDir is the folder of the running program (its bin/ folder).
    static AppPaths resolve(const QString& executableDir);

    // Creates the user folder and its Files/ and Documents/ sub-folders. Returns false with a
    // reason when they cannot be made.
    bool ensureUserFolders(QString* error = nullptr) const;
};

} // namespace qm::platform
