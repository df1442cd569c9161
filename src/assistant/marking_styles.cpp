/*
 * Defines the four marking formats and the tests that read them back from a character format by
 * RGB colour alone, with strike-out or underline added for the two whole-word tests. textColour is
 * the common reader and treats an unset or empty foreground as black. colourAround picks the
 * colour new text should take from its neighbours, skipping marking colours and black.
 */
#include "assistant/marking_styles.h"

#include <QBrush>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>

namespace qm::assistant {

QColor textColour(const QTextCharFormat& f)
{
    // NoBrush counts as black too, so an unset colour and an explicit black compare alike.
    if (!f.hasProperty(QTextFormat::ForegroundBrush))
        return QColor(Qt::black);
    const QBrush b = f.foreground();
    return b.style() == Qt::NoBrush ? QColor(Qt::black) : b.color();
}

namespace {
// Only RGB is compared, so alpha differences do not matter.
bool sameRgb(const QColor& a, const QColor& b) { return a.rgb() == b.rgb(); }

// The colour of the character at a 0-based position, when it is one new text may take.
std::optional<QColor> takenColour(const QTextDocument& doc, int position)
{
    // Positions from characterCount() - 1 on are rejected, since the document's final paragraph
    // separator sits there.
    if (position < 0 || position >= doc.characterCount() - 1)
        return std::nullopt;
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    c.setPosition(position);
    c.setPosition(position + 1, QTextCursor::KeepAnchor);
    const QColor colour = textColour(c.charFormat());
    // Marking colours and black count as no colour, so colourAround never returns a marking
    // colour.
    if (isMarkColour(colour) || colour == QColor(Qt::black))
        return std::nullopt;
    return colour;
}
} // namespace

QColor colourAround(const QTextDocument& doc, int start, int length)
{
    // The character just after the range is asked first, then the one just before it, then black
    // is used; for a word at 4 of length 3, positions 7 and 3 are read.
    return takenColour(doc, start + length).value_or(takenColour(doc, start - 1).value_or(QColor(Qt::black)));
}

bool isBeingChecked(const QTextCharFormat& f) { return sameRgb(textColour(f), kBeingCheckedColour); }
bool isFoundMistake(const QTextCharFormat& f) { return sameRgb(textColour(f), kFoundMistakeColour); }
bool isHandFix(const QTextCharFormat& f) { return sameRgb(textColour(f), kHandFixColour); }
bool isLeftForLater(const QTextCharFormat& f) { return sameRgb(textColour(f), kLeftForLaterColour); }

// Colour alone is not enough for the whole-word tests: the being-checked word also needs
// strike-out, and the found mistake needs underline.
bool isBeingCheckedWord(const QTextCharFormat& f) { return isBeingChecked(f) && f.fontStrikeOut(); }
bool isFoundMistakeWord(const QTextCharFormat& f) { return isFoundMistake(f) && f.fontUnderline(); }

bool isMarkColour(const QColor& c)
{
    return sameRgb(c, kBeingCheckedColour) || sameRgb(c, kFoundMistakeColour) ||
           sameRgb(c, kHandFixColour) || sameRgb(c, kLeftForLaterColour);
}

QTextCharFormat beingCheckedFormat()
{
    QTextCharFormat f;
    f.setForeground(kBeingCheckedColour);
    f.setFontStrikeOut(true);
    f.setFontUnderline(false);
    return f;
}

QTextCharFormat foundMistakeFormat()
{
    QTextCharFormat f;
    f.setForeground(kFoundMistakeColour);
    f.setFontStrikeOut(false);
    f.setFontUnderline(true);
    return f;
}

QTextCharFormat handFixFormat()
{
    QTextCharFormat f;
    f.setForeground(kHandFixColour);
    return f;
}

// Strike-out is cleared, but underline is left as the character had it when this format is merged.
QTextCharFormat leftForLaterFormat()
{
    QTextCharFormat f;
    f.setForeground(kLeftForLaterColour);
    f.setFontStrikeOut(false);
    return f;
}

// All three properties are set explicitly, so merging this format removes strike-out and underline
// left by earlier marks.
QTextCharFormat unmarkedFormat()
{
    QTextCharFormat f;
    f.setForeground(QColor(Qt::black));
    f.setFontStrikeOut(false);
    f.setFontUnderline(false);
    return f;
}

// Only a marking colour is reset; any other colour leaves the format as it was, other properties
// included.
QTextCharFormat withoutMarking(QTextCharFormat f)
{
    const QColor c = textColour(f);
    if (isMarkColour(c)) {
        f.setForeground(QColor(Qt::black));
        f.setFontStrikeOut(false);
        f.setFontUnderline(false);
    }
    return f;
}

} // namespace qm::assistant
