/*
 * Reads and edits the pending list as text, by position. findPendingEntry locates a "*word "
 * entry. buildSlotList walks that entry's space-separated candidates into numbered slots.
 * removePendingEntry cuts the entry out and leaves the list ending in "*".
 */
#include "assistant/pending_list.h"

namespace qm::assistant {

int findPendingEntry(const QString& pending, const QString& word)
{
    // The star and the trailing space are part of the match, so "cat" does not match "*cats ".
    return static_cast<int>(pending.indexOf(QStringLiteral("*") + word + QStringLiteral(" "), 0,
                                            Qt::CaseInsensitive));
}

SlotList buildSlotList(const QString& pending, const QString& word)
{
    SlotList out;
    const int p = findPendingEntry(pending, word);
    if (p < 0)
        return out;
    out.found = true;
    // Skips the star, the word and its space: in "*teh the ten*" q lands on "the".
    int q = p + static_cast<int>(word.size()) + 2;
    QStringList& s = out.entries;
    // No candidates: the list ends, or the next entry's star follows at once.
    if (q >= pending.size() || pending[q] == u'*') {
        s = {kNothingFoundSlot, kWhatNowSlot};
        out.slotCount = 2;
        return out;
    }
    int i = 0;
    auto put = [&s](int index, const QString& text) {
        while (s.size() < index)
            s.append(QString());
        s[index - 1] = text;
    };
    while (q < pending.size()) {
        const int space = static_cast<int>(pending.indexOf(u' ', q));
        const int end = space < 0 ? static_cast<int>(pending.size()) : space;
        ++i;
        put(i, pending.mid(q, end - q));
        q = end + 1;
        // Past the first page i is not counted on: six candidates fill slots 1 to 4, "Mor" at 5,
        // candidates at 6 and 7, and "Wot1" at 8, giving slotCount 7.
        if (space < 0 || q >= pending.size() || pending[q] == u'*') {
            put(i + 1, kWhatNowSlot);
            if (i < 5)
                ++i;
            break;
        }
        // After slots 4, 9, 14 and so on, the next slot gets "Mor", so candidates resume at 6, 11
        // and so on.
        if (i % 5 == 4) {
            ++i;
            put(i, kMoreSlot);
        }
    }
    out.slotCount = i == 1 ? i + 1 : i;
    // An empty candidate (two spaces in a row) would leave a hole; a short list then shows as
    // having nothing.
    if (out.slotCount <= 2 && (s.value(0).isEmpty() || s.value(1).isEmpty())) {
        s = {kNothingFoundSlot, kWhatNowSlot};
        out.slotCount = 2;
    }
    return out;
}

bool removePendingEntry(QString& pending, const QString& word)
{
    const int p = findPendingEntry(pending, word);
    if (p < 0)
        return false;
    // The entry ends at the next star, which goes with it; the star at p stays as the separator.
    const int next = static_cast<int>(pending.indexOf(u'*', p + 1));
    const int end = next < 0 ? static_cast<int>(pending.size()) : next + 1;
    pending.remove(p + 1, end - (p + 1));
    // Cutting the last entry of a list with no closing star would leave none, so one is added.
    if (!pending.endsWith(u'*'))
        pending.append(u'*');
    return true;
}

} // namespace qm::assistant
