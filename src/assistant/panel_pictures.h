#pragma once

#include <QCache>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <optional>

// The pictures of the panels: "<folder>/<name>.qms", enciphered, looked for in each folder in
// turn. They are deciphered in memory; nothing is written beside them (the program folder may
// be read-only).
namespace qm::assistant {

class PanelPictures {
public:
    PanelPictures() = default;
    explicit PanelPictures(QStringList folders) : folders_(std::move(folders)) {}

    void setFolders(const QStringList& folders)
    {
        folders_ = folders;
        byLowerName_.reset();
        decoded_.clear();
    }
    const QStringList& folders() const { return folders_; }

    // The picture file of a word or token ("Mor"), or empty when there is none. The exact name
    // is preferred; otherwise letter case is ignored.
    QString find(const QString& name) const;
    bool has(const QString& name) const { return !find(name).isEmpty(); }
    // The deciphered picture; a null pixmap when missing or unreadable. Pictures shown lately
    // are kept decoded, so a word typed again shows its picture without reading its file.
    QPixmap load(const QString& name) const;

private:
    QStringList folders_;
    // Every picture file by its name in lower case, read from the folders once: a word with no
    // picture is looked up at every word typed.
    mutable std::optional<QHash<QString, QString>> byLowerName_;
    // Decoded pictures by file, their cost in KiB: a few dozen cards.
    mutable QCache<QString, QPixmap> decoded_{8 * 1024};
};

} // namespace qm::assistant
