#pragma once

#include <QString>
#include <QStringList>

namespace qm::platform {

// Where the program finds its read-only data (the program folder) and where it writes
// (the user folder). QUILLMATE_HOME points both at one folder (portable use): the settings
// file is then kept there too, and nothing is written outside that folder.
struct AppPaths {
    QString programFolder; // holds Files/, Gra/, Wav/, Help/, Intro.rtf
    QString userFolder;    // holds Files/User.dic, Files/Pp.qms, Recovery/
    QString configFile;    // the settings file
    // Where a writer's documents go unless the settings name another folder: the desktop's
    // documents folder, where the writer and their file manager look (in a portable copy, its
    // own Documents folder).
    QString documentsFolder;
    bool portable = false; // everything in one folder; the desktop is left alone

    // Folders under the user folder that the program writes into.
    QString userFiles() const { return userFolder + QStringLiteral("/Files"); }
    QString documents() const { return documentsFolder; }
    QString programFiles() const { return programFolder + QStringLiteral("/Files"); }
    // Back-ups that could not go beside their documents.
    QString recovery() const { return userFolder + QStringLiteral("/Recovery"); }
    // The list of back-ups that the next start offers, wherever they are.
    QString backupList() const { return userFiles() + QStringLiteral("/Backups.txt"); }
    // Where documents went before they went to the desktop's documents folder: back-ups left
    // there are still offered, and settings that name it still work.
    QString oldDocuments() const { return userFolder + QStringLiteral("/Documents"); }
    // The program's own data: never opened or saved as a document.
    QStringList ownDataFolders() const;

    // Resolves the folders from the environment and the executable's location.
    // executableDir is the folder of the running program (its bin/ folder).
    static AppPaths resolve(const QString& executableDir);

    // Creates the user folder, its Files/ sub-folder and the documents folder. Returns false with a
    // reason when they cannot be made.
    bool ensureUserFolders(QString* error = nullptr) const;
};

} // namespace qm::platform
