#pragma once

#include <QMap>
#include <QString>

namespace qm::platform {

// Registers the document type with the desktop. The program speaks in the four entries a
// desktop keeps for a file type (extension → type name, the type's name, its icon, its open
// command); here they become a shared-mime-info package and a .desktop entry under the user's
// data folder ($XDG_DATA_HOME).
class DesktopIntegration {
public:
    // dataHome: $XDG_DATA_HOME (or ~/.local/share). An empty dataHome registers nothing (a
    // portable copy leaves the desktop alone); every call then succeeds.
    explicit DesktopIntegration(QString dataHome);

    static QString defaultDataHome();

    // Records one entry. Known keys: ".qmr", "Quillmate Document",
    // "Quillmate Document\DefaultIcon", "Quillmate Document\Shell\Open\Command".
    bool WriteClassKey(const QString& keyPath, const QString& valueName, const QString& text);

    // Writes the files for the entries recorded so far and refreshes the desktop's databases
    // when their tools exist. Returns false with a reason when a file cannot be written.
    bool NotifyAssociationsChanged(QString* error = nullptr);

    QString mimePackagePath() const;
    QString desktopEntryPath() const;

    static constexpr const char* kMimeType = "application/x-quillmate-document";

    // Turns a Windows-style open command ("C:\x\Quillmate.exe %1" or "/x/quillmate %1") into a
    // .desktop Exec line with the program path quoted as the desktop entry format asks.
    static QString execLineFor(const QString& command);

private:
    QString dataHome_;
    QMap<QString, QString> entries_; // lower-cased key path → value
};

} // namespace qm::platform
