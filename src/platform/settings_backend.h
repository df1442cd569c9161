#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

// One file of named text values for one user. Names are compared without regard to case.
// Nothing is cached: every read reads the file, every write rewrites it whole through a
// temporary file and a rename, so a crash never leaves it half written.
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
    QString path_;
};
