/*
 * Counts words in one pass, adding one wherever a non-separating character follows a separator or
 * the start. For example, "a  b" gives 2.
 */
#include "editor/count_words.h"

namespace qm::editor {

int CountWords(const QString& text)
{
    int words = 0;
    bool inWord = false;
    for (const QChar ch : text) {
        const bool separates = (ch.unicode() % 256) <= 32;
        if (!separates && !inWord)
            ++words;
        inWord = !separates;
    }
    return words;
}

} // namespace qm::editor
