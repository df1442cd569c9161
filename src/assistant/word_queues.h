#pragma once

#include "assistant/assistant_state.h"

#include <QString>
#include <QTextCursor>

#include <array>

// The queues of unknown words in the state record, with their counters and bounds: 100 words
// waiting for a search (and 100 found in order), 20 found while a search runs. Beside each
// waiting word the queue keeps a cursor on the word's marked place in the document, which
// follows the writer's edits while the word waits.
namespace qm::assistant {

inline constexpr int kMaxQueuedWords = 100;
inline constexpr int kMaxLateWords = 20;
inline constexpr int kMaxOpenMistakes = 100;

class WordQueues {
public:
    explicit WordQueues(AssistantState& state) : s_(state) {}

    // Adds a word to SearchQueue and MistakeList and counts it in WordTot. False (nothing
    // changed) when either list is full.
    bool queueForSearch(const QString& word, const QTextCursor& place);
    // Puts a word in SearchQueue only, for a deep search on request (it is already counted).
    bool queueForDeepSearch(const QString& word);
    // Adds a word found while a search runs to LateQueue and LateMistakes, counted in
    // WTCount. False when the late queue is full.
    bool queueLate(const QString& word, const QTextCursor& place);
    // Moves the late words into the main queues (as many as fit) and their count into WordTot.
    void FlushLateWords();

    bool empty() const { return s_.WordCount <= 0; }
    QString front() const { return s_.SearchQueue[1]; }
    // The word's place in the document (null when the word was queued without one).
    QTextCursor frontPlace() const { return searchPlaces_[1]; }
    // Removes the word being searched: later words move up one slot.
    void popFront();

    // Mistakes found and not yet dealt with, the late ones included.
    int openMistakes() const { return s_.WordTot + s_.WTCount; }

    // Empties every queue and list and sets every counter to 0.
    void clear();

private:
    AssistantState& s_;
    std::array<QTextCursor, kMaxQueuedWords + 1> searchPlaces_{};
    std::array<QTextCursor, kMaxLateWords + 1> latePlaces_{};
};

// The pending list has no mistake left: the counts start again from the words still waiting
// for their search, which stay listed as found.
void restartCountsFromQueue(AssistantState& s);

} // namespace qm::assistant
