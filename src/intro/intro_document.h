#pragma once

#include <QString>

class QTextDocument;

namespace qm::intro {

// Fills the document with the introduction (Intro.rtf) read through our own RTF reader. When
// the file is missing or is not rich text, the document says so in plain words instead, and
// the password can still be set: false then.
bool loadIntroduction(QTextDocument& document, const QString& path);

} // namespace qm::intro
