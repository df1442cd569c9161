#pragma once

#include "assistant/assistant_state.h"
#include "platform/screen_state.h"
#include "speech/speech_state.h"
#include "assistant/assistant_panels.h"
#include "assistant/candidate_runner.h"
#include "assistant/mark_writer.h"
#include "assistant/word_queues.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTextCursor>

#include <optional>
#include <string>

class QScrollBar;
class QTimer;

// Spell-as-you-type: cutting a word out of the document, judging it, marking it, and the run
// of candidate searches over the queue of unknown words. The search itself runs on a worker
// thread; everything that touches the document or the state record runs here, on the UI
// thread. Positions follow the document control: 0-based caret positions, and the 1-based
// character indexes that CatchWord takes and FStart holds.
namespace qm::platform {
class RichTextControl;
} // namespace qm::platform

namespace qm::assistant {

struct CheckerParts {
    AssistantState& state;
    qm::speech::SpeechState& speech; // the voice switches and the last word said
    platform::RichTextControl& RTB;
    AssistantPanels& panels;
    QTimer* timerDepth = nullptr; // clears timeOn when the run's time is up
    QScrollBar* VBar = nullptr;   // the window's scroll bar, set to the caret's line
};

class SpellChecker : public QObject {
    Q_OBJECT
public:
    explicit SpellChecker(const CheckerParts& parts, QObject* parent = nullptr);

    // Finds the word around the 1-based position and, when `check` is set and the word
    // qualifies, checks it. With `check` false only FStart and FFin are set.
    void CatchWord(int position, bool check);
    void CheckWord(const QString& word);
    // Capitalises a word (its first character at 1-based `start`) that begins a sentence.
    void CapitaliseSentenceStart(int start, const QString& word);
    // Scrolls so that the caret stays in the upper two thirds of the document control.
    void KeepCaretInView();
    // Lets the view scroll beyond the end of the text so the last line can move up.
    void ScrollPastEnd();
    void FlushLateWords() { queues_.FlushLateWords(); }

    // Searches the queued words one after the other, unless a run is already under way
    // (it takes up words queued meanwhile). `deep`: the deep search on request.
    void FindCandidates(bool deep);
    // A run of searches is under way.
    bool searching() const { return runActive_; }

    // The document has been emptied or replaced: nothing found in it so far applies any more.
    // The queues, the pending list and their counters start again from nothing, and a search
    // still out is dropped when it comes back.
    void reset();

    WordQueues& queues() { return queues_; }
    MarkWriter& marks() { return marks_; }
    CandidateRunner& runner() { return runner_; }

    // Moves the caret (collapsing the selection) or selects. `afterMarking`: the checker has
    // just marked a word, and what is typed at a caret right after it is not in its style.
    void placeCaret(int position, int length = 0, bool afterMarking = false);

signals:
    // A word's search begins (the whole-document check lists the words searched).
    void wordSearchStarted(const QString& word);
    // A word's search has ended and its outcome is in the document and the pending list
    // (unless the word had gone from the document meanwhile).
    void wordSearched(const QString& word);
    // The queue is empty and no search runs.
    void searchesFinished();

private:
    struct Occurrence {
        int start = -1; // 0-based
        int length = 0;
        bool found() const { return start >= 0; }
    };

    // Whether the word stands at `start`, whole (case ignored), whatever its marking.
    bool wholeWordAt(int start, const QString& word) const;
    // Where the word first stands whole in the document, whatever its marking; -1 if nowhere.
    int firstWholeWord(const QString& word) const;
    void finalSteps(const QString& word);
    void markUnknown(const QString& word);
    void tooManyMistakes();
    void tell(const QString& spoken, const QString& shown,
              platform::DialogIcon icon = platform::DialogIcon::None);
    void showWaitingMessages();

    void nextWord();
    void applyResult(const qm::spelling::CandidateSearchResult& result);
    void endRun();
    // The word's marked occurrence: at its place when it is still there, else the first
    // marked copy from the line above the view.
    Occurrence locate(const QString& word, const QTextCursor& place);
    bool acceptableOccurrence(int start, const QString& word) const;
    int FirstVisibleLineStart() const;
    QTextCursor placeOf(int start, int length) const;

    AssistantState& s_;
    qm::speech::SpeechState& speech_;
    platform::RichTextControl& RTB_;
    AssistantPanels& panels_;
    QTimer* timerDepth_;
    QScrollBar* VBar_;

    MarkWriter marks_;
    WordQueues queues_;
    CandidateRunner runner_;

    bool runActive_ = false;
    bool deep_ = false;
    // The mistake limit's box has been shown and no word was checked below the limit since:
    // further words only beep, so a writer typing on loses no keys to a stream of boxes.
    bool limitShown_ = false;
    bool firstWordOfRun_ = false;
    std::optional<qm::spelling::SearchClock::time_point> deadline_;
    QString lastSearched_;
    QHash<QString, std::string> wordBefore_; // searched word -> the word before it
    QString inSearch_;                       // the word whose search is under way
    QTextCursor inSearchPlace_;              // and where it was marked
    quint64 generation_ = 0; // counts the resets; a search started before one is stale
    struct Waiting {
        QString spoken;
        platform::MessageRequest shown;
        int beeps = 0;
    };
    QList<Waiting> waiting_;
};

} // namespace qm::assistant
