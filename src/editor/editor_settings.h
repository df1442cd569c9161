#pragma once

#include <QFont>
#include <QLatin1StringView>

namespace qm::platform {
class SettingsStore;
} // namespace qm::platform

namespace qm::editor {

// The names the document's look is kept under.
namespace settings {
inline constexpr QLatin1StringView Font{"Font"};         // missing only before the first run
inline constexpr QLatin1StringView FontSize{"FontSize"}; // points
inline constexpr QLatin1StringView SysCol{"SysCol"};     // the page takes the desktop's colour
inline constexpr QLatin1StringView OldC{"OldC"};         // the page colour otherwise
inline constexpr QLatin1StringView Zoom{"Zoom"};         // the text's magnification, percent
} // namespace settings

// The document's font as stored; a missing or unreadable size keeps the family's own size.
QFont loadDocumentFont(const platform::SettingsStore& store);

} // namespace qm::editor
