#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

namespace qm::platform {

struct SafeWriteOptions {
    // Refuse when the target is a symbolic link (back-ups and other files the user did not
    // name: a link planted in a shared folder must not send our bytes elsewhere).
    bool refuseLink = false;
    // Readable and writable by its owner only (0600), whatever the old file allowed (a file
    // that keeps a secret).
    bool ownerOnly = false;
};

// The one way the program writes a file: the bytes go to a new temporary file in the target's
// folder (created exclusively, never through a link), every write is checked, the data is
// flushed to the disk and its size read back, and only then is it renamed over the target. On
// any failure the old file is left as it was, the temporary file is removed, and reason says
// what went wrong in words a user can act on.
bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* reason = nullptr,
                     SafeWriteOptions options = {});

// writeFileSafely for callers that hold no Qt types (the spelling layer's files).
bool writeWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string& reason);

// Temporary files of ours carry this in their names (".name.qmtmp-XXXXXX").
inline constexpr char kTemporaryMarker[] = ".qmtmp-";

// Removes the temporary files of ours in folder that this user owns and that were last written
// before notAfter (a save killed between writing and renaming leaves one). Returns how many.
int removeStaleTemporaryFiles(const QString& folder, const QDateTime& notAfter);

} // namespace qm::platform
