#pragma once

#include <QHash>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace qm::platform {

// One file of named text values for one user. Names are compared without regard to case.
// The file is parsed once and kept in memory; it is parsed again only when it changed on the
// disk. Every write rewrites it whole through the safe writer, so a crash or a full disk never
// leaves it half written; a value whose write failed still holds for the rest of the run.
//
// File form: a "[Quillmate]" header, then one "Name=value" line a value. Backslash, CR and LF
// inside a value are written as \\, \r and \n. Lines that cannot be read are ignored.
class SettingsBackend {
public:
    enum class WriteResult { Ok, CannotOpenStore, CannotSetValue };

    explicit SettingsBackend(QString filePath);

    const QString& filePath() const { return path_; }

    // The stored text, or nothing when the value (or the file) is missing.
    std::optional<QString> read(const QString& name) const;

    // reason receives the system's description of a failure.
    WriteResult write(const QString& name, const QString& value, QString* reason = nullptr);

    // Every readable value in file order (first occurrence of each name).
    std::vector<std::pair<QString, QString>> readAll() const;

    static QString escapeValue(const QString& value);
    static QString unescapeValue(const QString& stored);

private:
    struct FileStamp {
        bool exists = false;
        quint64 device = 0, inode = 0;
        qint64 size = 0, modifiedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };
    FileStamp stampNow() const;
    // Parses the file again when it is not the one last read or written.
    void refresh() const;

    QString path_;
    mutable bool loaded_ = false;
    mutable FileStamp stamp_;
    mutable std::vector<std::pair<QString, QString>> values_; // file order
    mutable QHash<QString, std::size_t> index_;               // folded name -> position
};

} // namespace qm::platform
