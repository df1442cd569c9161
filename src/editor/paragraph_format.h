#pragma once

#include <QFont>

class QTextDocument;

namespace qm::platform {
class RichTextControl;
} // namespace qm::platform

namespace qm::editor {

// Millimetres to twips for the editor's indents and bullet gaps.
inline constexpr double kTwipsPerMm = 56.980056;
// The widest indent or text width the rich text format can hold, in twips.
inline constexpr int kWidestMeasureTwips = 31680;

enum class LineSpacingChoice { Single = 0, OneAndHalf = 1, Double = 2 };

// The height of a line of `font` in twips, measured at 1440 dots an inch (never the screen's):
// ascent, descent and the font's own gap between lines.
int lineHeightTwips(const QFont& font);
// The spacing written for a line height h: h, Int(1.5 h) or 2 h.
int lineSpacingTwips(int lineHeight, LineSpacingChoice choice);
// The font the spacing is measured from: the selection's name and size, the document's own
// where the selection's are mixed.
QFont measuringFont(const platform::RichTextControl& rtb);
// Spaces the selected paragraphs, or the whole text when nothing is selected, as an "at
// least" spacing in twips. One undo step. Returns the spacing.
int applyLineSpacing(platform::RichTextControl& rtb, LineSpacingChoice choice);

// The paragraphs that meet [from, to] (from == to: the one holding that place).
struct ParagraphRange {
    int first;
    int last; // block numbers
};
ParagraphRange paragraphsOf(const QTextDocument& doc, int from, int to);

// Removes the spaces that start each of the paragraphs. One undo step; false when none had any.
bool removeSpaceIndents(QTextDocument& doc, ParagraphRange paragraphs);
// Starts each of the paragraphs with exactly `spaces` spaces (their old leading spaces go).
void indentFirstLines(QTextDocument& doc, ParagraphRange paragraphs, int spaces);

} // namespace qm::editor
