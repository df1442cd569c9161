#include "assistant/word_before.h"

namespace qm::assistant {

namespace {

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == QChar(0x00A0);
}
bool isApostrophe(QChar c)
{
    return c == u'\'' || c == QChar(0x2019);
}

} // namespace

QString wordBefore(QStringView before)
{
    qsizetype end = before.size();
    while (end > 0 && isSpace(before[end - 1]))
        --end;
    qsizetype start = end;
    while (start > 0 && (before[start - 1].isLetter() || isApostrophe(before[start - 1])))
        --start;
    // A word cut off by the reach, or joined to a number or a mark, is no word to go by.
    if (start == end || (start > 0 && !isSpace(before[start - 1]) &&
                         before[start - 1] != QChar::ParagraphSeparator &&
                         before[start - 1] != u'\n' && before[start - 1] != u'"' &&
                         before[start - 1] != u'(' && before[start - 1] != QChar(0x201C)))
        return {};
    if (start == 0 && before.size() >= kWordBeforeReach)
        return {};
    while (start < end && isApostrophe(before[start]))
        ++start;
    while (end > start && isApostrophe(before[end - 1]))
        --end;
    return before.mid(start, end - start).toString();
}

} // namespace qm::assistant
