#pragma once

#include <QByteArray>
#include <QString>

namespace qm::platform {

// Reads the whole file into bytes. On failure (the file cannot be opened, or reading it fails
// part way) returns false and reason gives the system's words for it.
bool readWholeFile(const QString& path, QByteArray& bytes, QString* reason = nullptr);

} // namespace qm::platform
