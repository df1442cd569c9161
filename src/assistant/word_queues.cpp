/*
 * Keeps the word queues that live in the shared AssistantState, each fixed-size and 1-based. They
 * are the search queue of words awaiting candidates, the mistake list with its running total, and
 * the late queue filled while a run is active. Each queued word is paired with a QTextCursor place
 * held here, which moves with edits. FlushLateWords moves late words behind the search queue, and
 * popFront removes the head of the search queue.
 */
#include "assistant/word_queues.h"

#include <algorithm>

namespace qm::assistant {

bool WordQueues::queueForSearch(const QString& word, const QTextCursor& place)
{
    // A count below zero is raised to 0 before the increment, so the first word lands in slot 1. A
    // full queue or list refuses the word.
    if (s_.WordCount >= kMaxQueuedWords || s_.WordNum >= kMaxQueuedWords)
        return false;
    s_.WordCount = std::max(s_.WordCount, 0) + 1;
    s_.WordNum = std::max(s_.WordNum, 0) + 1;
    s_.WordTot += 1;
    s_.SearchQueue[s_.WordCount] = word;
    searchPlaces_[s_.WordCount] = place;
    s_.MistakeList[s_.WordNum] = word;
    return true;
}

bool WordQueues::queueForDeepSearch(const QString& word)
{
    // A word queued for deep search is not listed as a mistake, not counted in the total and has
    // no place.
    if (s_.WordCount >= kMaxQueuedWords)
        return false;
    s_.WordCount = std::max(s_.WordCount, 0) + 1;
    s_.SearchQueue[s_.WordCount] = word;
    searchPlaces_[s_.WordCount] = QTextCursor();
    return true;
}

bool WordQueues::queueLate(const QString& word, const QTextCursor& place)
{
    if (s_.WKCount >= kMaxLateWords || s_.WNCount >= kMaxLateWords)
        return false;
    s_.WKCount = std::max(s_.WKCount, 0) + 1;
    s_.WNCount = std::max(s_.WNCount, 0) + 1;
    s_.WTCount += 1;
    s_.LateQueue[s_.WKCount] = word;
    latePlaces_[s_.WKCount] = place;
    s_.LateMistakes[s_.WNCount] = word;
    return true;
}

void WordQueues::FlushLateWords()
{
    int moved = 0;
    // Every late slot is emptied, whether or not its word found room.
    for (int i = 1; i <= std::min(s_.WKCount, kMaxLateWords); ++i) {
        if (s_.WordCount < kMaxQueuedWords) {
            s_.WordCount = std::max(s_.WordCount, 0) + 1;
            s_.SearchQueue[s_.WordCount] = s_.LateQueue[i];
            searchPlaces_[s_.WordCount] = latePlaces_[i];
            ++moved;
        }
        s_.LateQueue[i].clear();
        latePlaces_[i] = QTextCursor();
    }
    for (int i = 1; i <= std::min(s_.WNCount, kMaxLateWords); ++i) {
        if (s_.WordNum < kMaxQueuedWords) {
            s_.WordNum = std::max(s_.WordNum, 0) + 1;
            s_.MistakeList[s_.WordNum] = s_.LateMistakes[i];
        }
        s_.LateMistakes[i].clear();
    }
    s_.WKCount = 0;
    s_.WNCount = 0;
    // A late word that found no room stays marked in the text but is not counted.
    s_.WordTot += std::min(s_.WTCount, moved);
    s_.WTCount = 0;
}

void restartCountsFromQueue(AssistantState& s)
{
    // The mistake list is rebuilt from the words still waiting, and all three counts restart at
    // that number.
    const int waiting = std::clamp(s.WordCount, 0, kMaxQueuedWords);
    for (int i = 1; i <= kMaxQueuedWords; ++i)
        s.MistakeList[i] = i <= waiting ? s.SearchQueue[i] : QString();
    s.WordCount = waiting;
    s.WordNum = waiting;
    s.WordTot = waiting;
}

void WordQueues::clear()
{
    s_.WordCount = s_.WordNum = s_.WordTot = 0;
    s_.WKCount = s_.WNCount = s_.WTCount = 0;
    s_.SearchQueue.fill(QString());
    s_.MistakeList.fill(QString());
    s_.LateQueue.fill(QString());
    s_.LateMistakes.fill(QString());
    searchPlaces_.fill(QTextCursor());
    latePlaces_.fill(QTextCursor());
}

void WordQueues::popFront()
{
    const int n = std::min(s_.WordCount, kMaxQueuedWords);
    // Each word and its place move one slot forward, and the vacated last slot is emptied; an
    // empty queue stays at 0.
    for (int i = 1; i < n; ++i) {
        s_.SearchQueue[i] = s_.SearchQueue[i + 1];
        searchPlaces_[i] = searchPlaces_[i + 1];
    }
    if (n >= 1) {
        s_.SearchQueue[n].clear();
        searchPlaces_[n] = QTextCursor();
    }
    s_.WordCount = std::max(n - 1, 0);
}

} // namespace qm::assistant
