#pragma once

#include "assistant/assistant_state.h"
#include "assistant/panel_voice.h"
#include "platform/screen_state.h"
#include "speech/speech_state.h"

#include <QFrame>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QLabel;

namespace qm::spelling {
class WordStore;
} // namespace qm::spelling

namespace qm::platform {
class RichTextControl;
} // namespace qm::platform

namespace qm::assistant {

class Corrections;
class PanelPictures;
class SlotLabel;

// The words that sound like `word` (lower case), its own line of the homophone list in order;
// empty when it has none.
std::vector<std::string> homophoneGroup(const qm::spelling::WordStore& store,
                                        std::string_view word);

struct HomophonePanelParts {
    AssistantState& state;
    qm::speech::SpeechState& speech;
    const qm::platform::ScreenState& screen;
    platform::RichTextControl& RTB;
    QWidget& form;    // the main window: the panel lies over it
    QWidget& fraText; // the text frame
    Corrections& corrections;
    const PanelPictures& pictures;
    const PanelVoice& voice;
};

// The sound-alikes of a word side by side, a question mark between each two: each a picture
// or the word in large type. Pointing says a word, clicking puts it in place of the word.
class HomophonePanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int kMaxWords = 10;

    explicit HomophonePanel(const HomophonePanelParts& parts);

    void ShowHomophones(const QString& word);
    // Empties every slot and hides the panel.
    void ClearPanel();

    bool isUp() const { return isVisible(); }
    // 1-based slots: words in odd slots, "Ques" in even ones.
    QString slotWord(int index) const { return slotWords_.value(index - 1); }
    int SlotCount() const { return int(slotWords_.size()); }
    // The widget of slot i (a picture or the word in large type); null when none.
    SlotLabel* slotWidget(int index) const;
    // The ending under slot i; null when none.
    QLabel* endingLabel(int index) const;
    // The hint under slot i ("in that place"); null when none or hints are off.
    QLabel* hintLabel(int index) const;
    // "and 3 more": shown when the group has more words than the slots hold.
    QLabel* moreNote() const { return moreNote_; }

    // Hides the word picture before the group is shown.
    std::function<void()> hideWordPicture;

private:
    struct Slot {
        QPointer<SlotLabel> widget;
        QPointer<QLabel> ending;
        QPointer<QLabel> hint;
        QString word;     // what a click puts in place (the ending joined)
        QString hintText; // said after the word

    };

    void layOut(bool withEnding, bool withHints);
    void fillSlot(int index, const QString& caption, bool withEnding);
    QString hintOf(const QString& word) const;
    void point(int index);
    void click(int index);
    int toPx(double twips) const;

    AssistantState& s_;
    qm::speech::SpeechState& speech_;
    const qm::platform::ScreenState& screen_;
    platform::RichTextControl& RTB_;
    QWidget& form_;
    QWidget& fraText_;
    Corrections& corrections_;
    const PanelPictures& pictures_;
    const PanelVoice& voice_;

    QStringList slotWords_;
    std::vector<Slot> slots_;
    QLabel* moreNote_ = nullptr;
    // The template picture, twips, and the panel's font size.
    double picW_ = 3000;
    double picH_ = 1875;
    double font_ = 26;
};

} // namespace qm::assistant
