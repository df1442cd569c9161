#pragma once

#include <QString>

namespace qm::platform {

// Converts a document file between rich text (.rtf) and plain text (.txt), chosen by the
// files' endings, through the document reader and writer.
struct ConvertResult {
    bool ok = false;
    QString message; // the error, or a warning about damaged input that was still converted
};

ConvertResult convertDocument(const QString& inPath, const QString& outPath);

} // namespace qm::platform
