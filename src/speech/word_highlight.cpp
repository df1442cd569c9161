/*
 * Decides which span of the document to select for a word the engine reports, and which characters
 * count as part of a word.
 */
#include "speech/word_highlight.h"

#include <algorithm>

namespace qm::speech {

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'\'' || c == QChar(0x2019);
}

// Starts at base + offset and extends past the last word character within length to the word's end
// plus one more character. For example, with "the cat.", base 0, offset 4 and length 3, reach is 7
// and lastWord is 6, so end grows to 7 and then 8, selecting "cat.". Positions outside the text
// give no range.
std::optional<HighlightRange> highlightRange(const QString& text, int base, int offset, int length)
{
    const int size = int(text.size());
    const int p = base + offset;
    if (offset < 0 || p < 0 || p >= size)
        return std::nullopt;
    const int reach = std::clamp(p + std::max(length, 1), p + 1, size);
    int lastWord = -1;
    for (int i = reach - 1; i >= p; --i) {
        if (isWordCharacter(text[i])) {
            lastWord = i;
            break;
        }
    }
    int end = lastWord >= 0 ? lastWord : p;
    while (end < size && isWordCharacter(text[end]))
        ++end;
    // Up to and including the first character after the word.
    if (end < size)
        ++end;
    return HighlightRange{p, end};
}

} // namespace qm::speech
