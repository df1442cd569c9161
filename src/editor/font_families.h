#pragma once

#include <QStringList>

namespace qm::editor {

// The font names the user may choose from, sorted: installed families that write Latin text,
// without symbol, emoji and mathematics fonts. "Arial", "Times New Roman" and "Courier New" are
// offered by those names when a family with their metrics stands in for them.
QStringList documentFontFamilies();

} // namespace qm::editor
