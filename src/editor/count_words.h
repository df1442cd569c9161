#pragma once

#include <QString>

namespace qm::editor {

// The number of words in a text. A word is a run of characters whose code, taken modulo 256,
// is above 32; everything else (space, tab, line breaks, control characters) separates words.
int CountWords(const QString& text);

} // namespace qm::editor
