#pragma once

#include <QTextFormat>

class QTextBlock;
class QTextCursor;
class QTextDocument;

namespace qm::platform {

// How the document model holds the formats the editor works with, in twips. Shared by the
// RTF reader, the writer and the document control so all three agree.
namespace rich_text {

// Document layout units are pixels at 96 dpi: 15 twips each.
constexpr double kTwipsPerUnit = 15.0;
inline double twipsToUnits(double twips) { return twips / kTwipsPerUnit; }
int unitsToTwips(double units);

// Extra properties kept beside Qt's own.
enum Property {
    CharOffsetTwips = QTextFormat::UserProperty + 1, // raised (+) or lowered (-) text, twips
    BulletGapTwips,        // gap between bullet and text
    BulletIndentTwips,     // left position of a bulleted paragraph's first line
    BulletHangingTwips,    // indent of its further lines relative to the first
};

// A run's size in points: its own, else the document's default font's (-1 when that font's
// size is set in pixels).
double pointSizeOf(const QTextCharFormat& f, const QTextDocument& doc);

// Character offset: read back exactly from our property; \super and \sub text reports
// a third of its size.
int charOffsetTwips(const QTextCharFormat& f);
// Sets the offset for rendering (as a percentage of the font height) and exactly.
void setCharOffsetTwips(QTextCharFormat& f, int twips, double pointSize);

struct ParagraphIndents {
    int indent = 0;   // first line's left edge (twips)
    int hanging = 0;  // further lines relative to the first (positive: they start further right)
    int right = 0;
};

bool hasBullet(const QTextBlock& block);
ParagraphIndents indentsOf(const QTextBlock& block);
int bulletGapOf(const QTextBlock& block); // 0 for a paragraph without bullet

// Writes indents (and the bullet's gap) into a block format. Bulleted paragraphs keep the
// exact values as properties, because the text start depends on the gap.
void setIndents(QTextBlockFormat& f, const ParagraphIndents& ind, bool bullet, int bulletGap);

// Puts the block into a bullet list (joining the previous block's list) or takes it out,
// keeping its indents.
void setBullet(QTextDocument* doc, const QTextBlock& block, bool on, int bulletGap);

// Line spacing as RTF states it: \slN with \slmultM.
struct LineSpacing {
    int sl = 0;     // 0: single (automatic)
    bool multiple = false;
};
LineSpacing lineSpacingOf(const QTextBlockFormat& f);
void setLineSpacing(QTextBlockFormat& f, const LineSpacing& s);

} // namespace rich_text

} // namespace qm::platform
