#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace qm::platform {

// Registers the document type with the desktop. The program speaks in the four entries a
// desktop keeps for a file type (extension → type name, the type's name, its icon, its open
// command); here they become a shared-mime-info package and a .desktop entry under the user's
// data folder ($XDG_DATA_HOME). An install lays out its own package and entry; where the desktop
// can see those, the program writes none of its own and takes back what it wrote before.
class DesktopIntegration {
public:
    // dataHome: $XDG_DATA_HOME (or ~/.local/share). An empty dataHome registers nothing (a
    // portable copy leaves the desktop alone); every call then succeeds. dataDirs: the other
    // folders the desktop reads ($XDG_DATA_DIRS), where an install's files are looked for.
    explicit DesktopIntegration(QString dataHome, QStringList dataDirs = defaultDataDirs());

    static QString defaultDataHome();
    // $XDG_DATA_DIRS, or the desktop's own default when it is unset.
    static QStringList defaultDataDirs();

    // Records one entry. Known keys: ".qmr", "Quillmate Document",
    // "Quillmate Document\DefaultIcon", "Quillmate Document\Shell\Open\Command".
    bool WriteClassKey(const QString& keyPath, const QString& valueName, const QString& text);

    // Writes the files for the entries recorded so far, each only where no installed one is
    // visible, and refreshes the desktop's databases when their tools exist. Returns false with
    // a reason when a file cannot be written.
    bool NotifyAssociationsChanged(QString* error = nullptr);

    // For every start: rewrites the files an earlier run wrote when they no longer match the
    // entries recorded now (the program has moved), and removes them once an installed package
    // or entry is visible. Writes no file that is missing, and leaves one that is already right
    // untouched. Does nothing until the open command has been recorded.
    bool RefreshAssociations(QString* error = nullptr);

    QString mimePackagePath() const;
    QString desktopEntryPath() const;
    // The installed package or entry the desktop sees, or an empty string when there is none.
    QString installedMimePackage() const;
    QString installedDesktopEntry() const;

    static constexpr const char* kMimeType = "application/x-quillmate-document";
    // The names an install gives its files (share/mime/packages, share/applications).
    static constexpr const char* kInstalledMimePackage = "org.tallowby.Quillmate.xml";
    static constexpr const char* kInstalledDesktopEntry = "org.tallowby.Quillmate.desktop";

    // Turns a Windows-style open command ("C:\x\Quillmate.exe %1" or "/x/quillmate %1") into a
    // .desktop Exec line with the program path quoted as the desktop entry format asks.
    static QString execLineFor(const QString& command);

private:
    enum class WhenMissing { Write, Leave };
    bool update(WhenMissing missing, QString* error);
    QString installedFile(const QString& relativePath) const;
    QByteArray mimePackage() const;
    QByteArray desktopEntry() const;
    QString typeName() const;

    QString dataHome_;
    QStringList dataDirs_;
    QMap<QString, QString> entries_; // lower-cased key path → value
};

} // namespace qm::platform
