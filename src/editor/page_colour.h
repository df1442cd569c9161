#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

namespace qm::platform {
class SettingsStore;
class SpokenPrompts;
} // namespace qm::platform

namespace qm::editor {

// The page's colour as the "OldC" setting holds it: red + 256 × green + 65536 × blue in
// decimal. Anything else (missing, not a number, out of range) is the white page.
QColor pageColourFromSetting(const std::optional<QString>& text);
QString pageColourSetting(const QColor& colour);

// What the page-colour command works on.
struct PageColourParts {
    platform::SpokenPrompts& prompts;
    platform::SettingsStore& settings;
    std::function<QColor()> page;             // the page's colour now
    std::function<void(const QColor&)> paint; // the document and its frame take a colour
    std::function<bool()> locked;             // the special-features password exists
};

// " Page colour": asks whether the colour is for all programs or Quillmate (unless the teacher
// has locked that choice away), then offers the colour chooser until the user likes the colour,
// and keeps it in "OldC". A cancelled chooser ends the command and leaves "OldC" as it was.
// This desktop lets no program colour the others, so "All programs" says so and colours
// Quillmate's page only.
void choosePageColour(const PageColourParts& parts);

// Start-up: the page is painted in the colour kept in "OldC". Returns the caption of the
// whole-system switch.
QString applyStartupPageColour(const PageColourParts& parts);

// The special features' whole-system switch: turns "SysCol" over and returns its new caption.
QString toggleSystemColour(platform::SettingsStore& settings);
QString systemColourCaption(bool on);

} // namespace qm::editor
