#pragma once

#include <QChar>

namespace qm::assistant {

// A character after which the next word starts a sentence: . ! ? :, a tab or a line break.
inline bool isSentenceEnd(QChar c)
{
    switch (c.unicode()) {
        case u'\t':
        case u'\n':
        case u'\r':
        case u'!':
        case u'.':
        case u':':
        case u'?': return true;
        default: return false;
    }
}

// Whether the word at start (0-based) opens a sentence: back over spaces and the like to the
// text's start or a sentence end (or a quote after one); a letter first means mid-sentence.
// Text is anything indexed by position that gives a QChar.
template <typename Text> bool atSentenceStart(const Text& text, qsizetype start)
{
    for (qsizetype i = start - 1; i >= 0; --i) {
        const QChar c = text[i];
        if (isSentenceEnd(c))
            return true;
        if (c == u'"') {
            if (i == 0 || isSentenceEnd(text[i - 1]))
                return true;
            continue;
        }
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
            return false;
    }
    return true;
}

} // namespace qm::assistant
