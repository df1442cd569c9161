#pragma once

#include "assistant/assistant_panels.h"
#include "assistant/assistant_state.h"
#include "speech/speech_state.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

class QLabel;

namespace qm::platform {
class RichTextControl;
} // namespace qm::platform

namespace qm::assistant {

class SpellChecker;

struct CheckAllParts {
    AssistantState& state;
    qm::speech::SpeechState& speech; // Hhide while a message is up
    platform::RichTextControl& RTB;
    SpellChecker& checker;
    AssistantPanels& panels;
    QLabel* notice = nullptr; // labWCount: shows "Checking..." during the pass
    // True while a box of the assistant waits for the writer (suggestions, What Now?, type
    // your word): the review waits for it to close before it shows the next mistake.
    std::function<bool()> choicesUp;
};

// "Spell check all": every word of the document (or of the selection) goes to the checker one
// at a time from the event loop, so the window keeps painting and Escape can stop the pass;
// afterwards the review opens the suggestions on each mistake found, in turn. The words
// accepted during the pass are forgotten again at its end.
class CheckAll : public QObject {
    Q_OBJECT
public:
    explicit CheckAll(const CheckAllParts& parts, QObject* parent = nullptr);

    // The button. Returns at once; the pass and its review run from the event loop.
    void Click();
    // A pass or its review is under way.
    bool running() const { return phase_ != Phase::Idle; }

signals:
    // The review is showing the suggestions for this word (selected in the document).
    void reviewing(const QString& word);
    // The pass and its review are over.
    void finished();

private:
    enum class Phase { Idle, Walking, Draining, Reviewing };

    void tell(const QString& spoken, const QString& shown);
    void walkNext();
    void endWalk();
    void reviewNext();
    void reviewWait();
    void endReview();
    void cleanUp(bool restoreDicTmp);
    void showNotice();
    void hideNotice();
    void whenSearchesEnd(void (CheckAll::*next)());

    AssistantState& s_;
    qm::speech::SpeechState& speech_;
    platform::RichTextControl& RTB_;
    SpellChecker& checker_;
    AssistantPanels& panels_;
    QPointer<QLabel> notice_;
    std::function<bool()> choicesUp_;

    Phase phase_ = Phase::Idle;
    qm::spelling::WordList keptDicTmp_;
    std::vector<int> tokens_; // 1-based position of each word's last letter
    size_t nextToken_ = 0;
    int reviewAt_ = 0;   // index of the "*" that starts the entry under review
    QString listBefore_; // the pending list when the entry was shown
    QTimer look_;        // looks whether the writer has answered the suggestions
    QMetaObject::Connection waitForSearches_;
};

} // namespace qm::assistant
