/*
 * Converts between the editor's twip measures and Qt's text formats for character offsets,
 * paragraph indents, bullet lists and line spacing. Qt layout units become twips through
 * unitsToTwips and twipsToUnits, at 15 twips per unit. Values that Qt's own fields cannot give
 * back exactly are kept in user properties beside Qt's: the exact offset, and a bulleted
 * paragraph's indent, hanging indent and gap. setBullet reads a block's indents with indentsOf
 * before it changes the list, then writes them back through setIndents. lineSpacingOf and
 * setLineSpacing map RTF's \sl and \slmult pair to Qt's line height types and back.
 */
#include "platform/rich_text/rich_text_format.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <cmath>

namespace qm::platform {

namespace rich_text {

namespace {
// Room a bullet needs before the text when no gap is given.
constexpr int kMinBulletRoom = 270;
} // namespace

// Rounds to the nearest twip, with halves away from zero: 1.3 units × 15 = 19.5, which gives 20.
int unitsToTwips(double units) { return static_cast<int>(std::lround(units * kTwipsPerUnit)); }

double pointSizeOf(const QTextCharFormat& f, const QTextDocument& doc)
{
    return f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize()
                                                     : doc.defaultFont().pointSizeF();
}

int charOffsetTwips(const QTextCharFormat& f)
{
    if (f.hasProperty(CharOffsetTwips))
        return f.intProperty(CharOffsetTwips);
    // Without the exact property, super- and subscript text reports a third of its height in
    // twips: 12 pt × 20 = 240, so 80. A run with no size of its own counts as 12 pt here, not as
    // the document's default.
    const double pt = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : 12.0;
    const int third = static_cast<int>(std::lround(pt * 20.0 / 3.0));
    switch (f.verticalAlignment()) {
    case QTextCharFormat::AlignSuperScript:
        return third;
    case QTextCharFormat::AlignSubScript:
        return -third;
    default:
        return 0;
    }
}

void setCharOffsetTwips(QTextCharFormat& f, int twips, double pointSize)
{
    // Clearing the vertical alignment lets an explicit offset replace \super or \sub.
    // charOffsetTwips then reads the exact property first.
    f.setVerticalAlignment(QTextCharFormat::AlignNormal);
    if (twips == 0) {
        f.clearProperty(CharOffsetTwips);
        f.clearProperty(QTextFormat::TextBaselineOffset);
        return;
    }
    f.setProperty(CharOffsetTwips, twips);
    if (pointSize <= 0)
        pointSize = 12.0;
    // Qt takes the baseline offset as a percentage of the font height: 60 twips at 12 pt gives 100
    // × 60 / 240 = 25 %. A size of 0 or less, such as the -1 that pointSizeOf returns for a
    // pixel-sized font, counts as 12 pt.
    f.setBaselineOffset(100.0 * twips / (pointSize * 20.0));
}

bool hasBullet(const QTextBlock& block)
{
    // Only disc-styled lists count as bullets, so a paragraph in any other list style reads as
    // unbulleted.
    const QTextList* list = block.textList();
    return list && list->format().style() == QTextListFormat::ListDisc;
}

ParagraphIndents indentsOf(const QTextBlock& block)
{
    const QTextBlockFormat f = block.blockFormat();
    ParagraphIndents ind;
    ind.right = unitsToTwips(f.rightMargin());
    // A bulleted paragraph's Qt text indent was widened by the bullet's room, so it no longer
    // equals -hanging. The stored exact values are read instead.
    if (hasBullet(block) && f.hasProperty(BulletIndentTwips)) {
        ind.indent = f.intProperty(BulletIndentTwips);
        ind.hanging = f.intProperty(BulletHangingTwips);
        return ind;
    }
    // The first line sits at left margin plus text indent, and hanging is the text indent's
    // negative. For example, a left margin of 40 units and a text indent of -10 give indent 450
    // twips and hanging 150.
    ind.indent = unitsToTwips(f.leftMargin() + f.textIndent());
    ind.hanging = -unitsToTwips(f.textIndent());
    return ind;
}

int bulletGapOf(const QTextBlock& block)
{
    if (!hasBullet(block))
        return 0;
    return block.blockFormat().intProperty(BulletGapTwips);
}

void setIndents(QTextBlockFormat& f, const ParagraphIndents& ind, bool bullet, int bulletGap)
{
    // The left margin holds where the further lines start: indent 720 with hanging 360 puts them
    // at 1080.
    const int further = ind.indent + ind.hanging;
    f.setRightMargin(twipsToUnits(ind.right));
    f.setLeftMargin(twipsToUnits(further));
    if (!bullet) {
        // Without a bullet, a text indent of -hanging brings the first line back to indent. The
        // bullet properties are cleared so that indentsOf reads Qt's own fields again.
        f.setTextIndent(twipsToUnits(-ind.hanging));
        f.clearProperty(BulletIndentTwips);
        f.clearProperty(BulletHangingTwips);
        f.clearProperty(BulletGapTwips);
        return;
    }
    // The bullet stands at the first line's indent; the text starts after the gap, or at
    // the hanging indent's tab stop, whichever is further.
    const int room = std::max({bulletGap, ind.hanging, kMinBulletRoom});
    // The text indent places the first line's text at indent + room. With indent 720, hanging 0
    // and gap 0, room is 270, further is 720, and the text indent is 270 twips. With hanging 360,
    // room is 360 and the text indent is 0.
    f.setTextIndent(twipsToUnits(ind.indent + room - further));
    f.setProperty(BulletIndentTwips, ind.indent);
    f.setProperty(BulletHangingTwips, ind.hanging);
    f.setProperty(BulletGapTwips, bulletGap);
}

void setBullet(QTextDocument* doc, const QTextBlock& block, bool on, int bulletGap)
{
    // The indents are read before the block leaves or joins a list, because those steps can change
    // its format.
    const ParagraphIndents ind = indentsOf(block);
    QTextCursor c(doc);
    c.setPosition(block.position());
    QTextBlockFormat f = block.blockFormat();
    // ObjectIndex is the format property that ties a block to its list object. Clearing it keeps
    // setBlockFormat from binding the block to the list it is leaving.
    f.clearProperty(QTextFormat::ObjectIndex);
    setIndents(f, ind, on, bulletGap);
    if (QTextList* old = block.textList())
        old->remove(block);
    c.setBlockFormat(f);
    if (!on)
        return;
    // Consecutive bulleted paragraphs share one list: the block joins the previous block's disc
    // list rather than starting a new one.
    const QTextBlock prev = block.previous();
    if (prev.isValid() && hasBullet(prev)) {
        prev.textList()->add(block);
        return;
    }
    QTextListFormat lf;
    lf.setStyle(QTextListFormat::ListDisc);
    // A list indent of 0 means Qt adds no indent of its own; the margins come only from
    // setIndents.
    lf.setIndent(0);
    c.createList(lf);
    // createList may reset the indent; write our format back, keeping the new list.
    QTextBlockFormat nf = c.blockFormat();
    setIndents(nf, ind, true, bulletGap);
    c.setBlockFormat(nf);
}

LineSpacing lineSpacingOf(const QTextBlockFormat& f)
{
    LineSpacing s;
    const double h = f.lineHeight();
    // Minimum height gives a positive sl and fixed height a negative one. A proportional height
    // becomes a multiple of 240, so 150 % gives sl 360 with multiple set. 100 % stays single, with
    // sl 0.
    switch (f.lineHeightType()) {
    case QTextBlockFormat::MinimumHeight:
        s.sl = unitsToTwips(h);
        break;
    case QTextBlockFormat::FixedHeight:
        s.sl = -unitsToTwips(h);
        break;
    case QTextBlockFormat::ProportionalHeight:
        if (std::lround(h) != 100 && h > 0) {
            s.sl = static_cast<int>(std::lround(h * 240.0 / 100.0));
            s.multiple = true;
        }
        break;
    default:
        break;
    }
    return s;
}

void setLineSpacing(QTextBlockFormat& f, const LineSpacing& s)
{
    if (s.sl == 0) {
        f.clearProperty(QTextFormat::LineHeight);
        f.clearProperty(QTextFormat::LineHeightType);
        return;
    }
    if (s.multiple) {
        // This is the inverse of lineSpacingOf: sl 360 with multiple gives 150 %. The absolute
        // value is used because \sl may be negative together with \slmult.
        f.setLineHeight(std::abs(s.sl) * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    } else if (s.sl > 0) {
        f.setLineHeight(twipsToUnits(s.sl), QTextBlockFormat::MinimumHeight);
    } else {
        f.setLineHeight(twipsToUnits(-s.sl), QTextBlockFormat::FixedHeight);
    }
}

} // namespace rich_text

} // namespace qm::platform
