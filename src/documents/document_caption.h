#pragma once

#include <QFileInfo>
#include <QString>

namespace qm::documents {

// The window's caption for a document: the program's name and the file's name.
inline QString documentCaption(const QString& path)
{
    return QStringLiteral("Tallowby Quillmate - ") + QFileInfo(path).fileName();
}

} // namespace qm::documents
