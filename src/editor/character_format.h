#pragma once

#include "platform/rich_text/marking_colours.h"

#include <QColor>
#include <QString>

#include <optional>

namespace qm::platform {
class RichTextControl;
} // namespace qm::platform

namespace qm::editor {

// The character formats the toolbar buttons and their keys switch on and off.
enum class Toggle { Bold, Underline, Strike, Italic };

// The selection's state (nothing when it is mixed), and setting it on the selection or caret.
std::optional<bool> toggleState(const platform::RichTextControl& rtb, Toggle which);
void setToggle(platform::RichTextControl& rtb, Toggle which, bool on);

// Superscript and subscript: half the base size, raised by 30 % or lowered by 10 % of it.
enum class Script { Super, Sub };
void setScript(platform::RichTextControl& rtb, Script which, int baseSize);
// Back to the base size on the line.
void clearScript(platform::RichTextControl& rtb, int baseSize);

using platform::kLeftForLaterColour;
using platform::nonMarkingColour;

// True when a character of the selection (or the caret's format, without one) is in colour c.
bool selectionHolds(const platform::RichTextControl& rtb, const QColor& c);

// Font sizes a document can hold, in points.
inline constexpr double kMinFontSize = 1;
inline constexpr double kMaxFontSize = 1638;
// A size as typed: a number is brought inside the range; anything else gives nothing.
std::optional<double> fontSizeFromText(const QString& text);

// A picture file put in at the caret through the document itself, scaled down to the text's
// width when it is wider. Returns an empty string when done, else why not (nothing changed).
QString insertPicture(platform::RichTextControl& rtb, const QString& path);

} // namespace qm::editor
