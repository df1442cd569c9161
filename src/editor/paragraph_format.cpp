/*
 * Helpers that format paragraphs of a QTextDocument held by the rich text control. Line spacing is
 * measured in twips from the selection's font at 1440 dots an inch and written into every chosen
 * paragraph's block format. First-line indents are real leading spaces: removeSpaceIndents strips
 * them and indentFirstLines inserts a fresh run. paragraphsOf turns a character range into the
 * block numbers that the other helpers loop over. Each edit is wrapped in a cursor edit block, so
 * it is undone in one step.
 */
#include "editor/paragraph_format.h"

#include "platform/rich_text/rich_text_control.h"
#include "platform/rich_text/rich_text_format.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace qm::editor {

using qm::platform::RichTextControl;
namespace rt = qm::platform::rich_text;

// On the 1440-dpi image one dot is one twip, so a 12-point em measures 240. Hinting is turned off
// so the metrics scale smoothly instead of snapping to whole screen pixels.
int lineHeightTwips(const QFont& font)
{
    // A surface of 1440 dots an inch, so one dot is one twip.
    static const QImage twipSurface = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // 1440 / 0.0254 is about 56692.9, which rounds to 56693 dots a metre.
        const int dotsPerMetre = static_cast<int>(std::lround(1440.0 / 0.0254));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    QFont f(font);
    f.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(f, &twipSurface);
    return static_cast<int>(std::lround(metrics.lineSpacing()));
}

// The cast truncates, so one and a half times a line of 275 twips is 412. The last return covers a
// value outside the enum.
int lineSpacingTwips(int lineHeight, LineSpacingChoice choice)
{
    switch (choice) {
        case LineSpacingChoice::Single: return lineHeight;
        case LineSpacingChoice::OneAndHalf: return static_cast<int>(1.5 * lineHeight);
        case LineSpacingChoice::Double: return 2 * lineHeight;
    }
    return lineHeight;
}

// A missing or empty name, or a missing or non-positive size, keeps the document's default for
// that part, which is what happens when the selection is mixed.
QFont measuringFont(const RichTextControl& rtb)
{
    QFont font = rtb.document()->defaultFont();
    if (const auto name = rtb.SelFontName(); name && !name->isEmpty())
        font.setFamilies({*name});
    if (const auto size = rtb.SelFontSize(); size && *size > 0)
        font.setPointSizeF(*size);
    return font;
}

// With "abc" in block 0 at positions 0 to 3 and block 1 starting at 4, the range 0 to 4 first
// finds block 1 and then steps back to block 0. When from equals to, no step is taken.
ParagraphRange paragraphsOf(const QTextDocument& doc, int from, int to)
{
    const QTextBlock first = doc.findBlock(from);
    QTextBlock last = doc.findBlock(to);
    // A selection that ends right after a paragraph mark does not reach the next paragraph.
    if (to > from && last.position() == to && last.blockNumber() > first.blockNumber())
        last = last.previous();
    return {first.blockNumber(), last.blockNumber()};
}

// The spacing is measured once from the selection's font and given to every paragraph in the
// range. With no selection, the range is block 0 to the last block.
int applyLineSpacing(RichTextControl& rtb, LineSpacingChoice choice)
{
    const int spacing = lineSpacingTwips(lineHeightTwips(measuringFont(rtb)), choice);
    QTextDocument& doc = *rtb.document();
    const int start = rtb.SelStart();
    const int length = rtb.SelLength();
    const ParagraphRange range = length == 0 ? ParagraphRange{0, doc.blockCount() - 1}
                                             : paragraphsOf(doc, start, start + length);
    QTextCursor c(&doc);
    c.beginEditBlock();
    // isValid stops the loop at the end of the document, even if range.last lies beyond it.
    for (QTextBlock b = doc.findBlockByNumber(range.first);
         b.isValid() && b.blockNumber() <= range.last; b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        rt::setLineSpacing(f, rt::LineSpacing{spacing, false});
        c.setPosition(b.position());
        c.setBlockFormat(f);
    }
    c.endEditBlock();
    // Setting the block formats moves only the local cursor. The control's selection is set again
    // to the start and length it had before.
    rtb.Select(start, length);
    return spacing;
}

namespace {

// Counts only U+0020 spaces; a tab ends the count.
int leadingSpaces(const QTextBlock& block)
{
    const QString text = block.text();
    int n = 0;
    while (n < text.size() && text[n] == u' ')
        ++n;
    return n;
}

} // namespace

bool removeSpaceIndents(QTextDocument& doc, ParagraphRange paragraphs)
{
    QTextCursor c(&doc);
    bool any = false;
    c.beginEditBlock();
    // Removing spaces never removes a paragraph separator, so the block numbers stay valid while
    // the loop runs.
    for (int n = paragraphs.first; n <= paragraphs.last; ++n) {
        const QTextBlock b = doc.findBlockByNumber(n);
        if (const int spaces = leadingSpaces(b)) {
            c.setPosition(b.position());
            c.setPosition(b.position() + spaces, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            any = true;
        }
    }
    c.endEditBlock();
    return any;
}

void indentFirstLines(QTextDocument& doc, ParagraphRange paragraphs, int spaces)
{
    QTextCursor c(&doc);
    // Both the removal and the insertion run inside this outer block, so the whole re-indent is
    // undone in one step. A count of 0 or less only removes.
    c.beginEditBlock();
    removeSpaceIndents(doc, paragraphs);
    if (spaces > 0) {
        for (int n = paragraphs.first; n <= paragraphs.last; ++n) {
            const QTextBlock b = doc.findBlockByNumber(n);
            // The spaces take the look of the paragraph's first character.
            QTextCursor first(b);
            // A cursor's char format is that of the character before it, so stepping one character
            // in gives the first character's look. An empty paragraph (length 1, separator only)
            // uses the block's char format instead.
            first.movePosition(QTextCursor::NextCharacter);
            const QTextCharFormat f = b.length() > 1 ? first.charFormat() : b.charFormat();
            c.setPosition(b.position());
            c.insertText(QString(spaces, u' '), f);
        }
    }
    c.endEditBlock();
}

} // namespace qm::editor
