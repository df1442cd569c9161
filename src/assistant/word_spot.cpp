/*
 * Finds the word the corrections work on at or just before the caret of the rich text control.
 * WordSpotBounds scans the control's text backwards from the caret to the word's start and then
 * forwards over its characters, and WordSpot cuts that span out of the same text. A character
 * belongs to a word when it is a letter that cp1252Byte maps to a non-negative value, or an
 * apostrophe.
 */
#include "assistant/word_spot.h"

#include "assistant/marking_styles.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/text_codec.h"

#include <QTextCursor>

using qm::platform::RichTextControl;
namespace text_codec = qm::platform::text_codec;

namespace qm::assistant {

bool isCorrectionWordChar(QChar c)
{
    // The letters the checker takes into a word, accented ones too.
    return (c.isLetter() && text_codec::cp1252Byte(c.unicode()) >= 0) || c == u'\'';
}

QString WordSpot(const RichTextControl& RTB)
{
    const WordBounds b = WordSpotBounds(RTB);
    return RTB.textView().mid(b.start, b.length);
}

WordBounds WordSpotBounds(const RichTextControl& RTB)
{
    const auto t = RTB.textView();
    const int length = static_cast<int>(t.size());
    const int caret = RTB.SelStart();
    QTextCursor at(RTB.document());
    at.setPosition(std::clamp(caret, 0, length));
    const QTextCharFormat f = at.charFormat();

    // 1-based positions: the character at p is t[p - 1].
    int p = caret + 1;
    // Outside a marked word the scan starts on the character before the caret. For "cat dog" with
    // the caret at 7, p goes from 8 to 7. The loop then steps back past "g", "o" and "d" and stops
    // at 4 on the space. p then serves as the 0-based start 4, and the forward count finds n = 3,
    // which gives "dog".
    if (!(isFoundMistake(f) || f.fontUnderline()))
        p -= 1;
    p = std::max(p, 1);
    while (p >= 1 && p <= length && isCorrectionWordChar(t[p - 1]))
        --p;
    if (p < length && t[p] == u'\'')
        ++p;
    int n = 0;
    while (p + n < length && isCorrectionWordChar(t[p + n]))
        ++n;
    if (n > 0 && t[p + n - 1] == u'\'')
        --n;
    // With a marked word and the caret at the end, p stays at length + 1, so it is clamped back
    // into the text.
    return {std::min(p, length), n};
}

} // namespace qm::assistant
