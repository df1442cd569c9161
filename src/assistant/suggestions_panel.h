#pragma once

#include "assistant/assistant_state.h"
#include "platform/screen_state.h"
#include "speech/speech_state.h"
#include "assistant/panel_voice.h"

#include <QFrame>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

class QLabel;

namespace qm::platform {
class RichTextControl;
} // namespace qm::platform

namespace qm::assistant {

class Corrections;
class PanelPictures;
class SlotLabel;

struct SuggestionsPanelParts {
    AssistantState& state;
    qm::speech::SpeechState& speech; // the voice switches and the last word said
    const qm::platform::ScreenState& screen;
    platform::RichTextControl& RTB;
    QWidget& form;    // the main window: the panel lies over it
    QWidget& fraText; // the text frame around the document
    Corrections& corrections;
    const PanelPictures& pictures;
    const PanelVoice& voice;
};

// fraWarn as the suggestions panel: the candidates of the found mistake at the caret in slots
// of five, each a picture (with its ending under it) or the word in large type; pointing says a
// slot, clicking applies it, opens the next page or the What Now? choices.
class SuggestionsPanel : public QFrame {
    Q_OBJECT
public:
    explicit SuggestionsPanel(const SuggestionsPanelParts& parts);

    void ShowSuggestions();
    void ShowMoreSuggestions();
    // Unloads the slots, hides the panel, stops speech and any recording.
    void ClearPanel();

    bool isUp() const { return isVisible(); }

    // 1-based slot contents of the last display ("" beyond the list), and the slots now shown.
    QString slotWord(int index) const { return slotWords_.value(index - 1); }
    int SlotCount() const { return slotCount_; }
    // The widget that shows page slot k (1..5): a picture or a word label; null when none.
    SlotLabel* slotWidget(int k) const;
    // The keyboard goes to the first choice shown.
    void focusFirstChoice();
    // The What Now? choices at once, from any page (the What Now? key; the keyboard goes with
    // them when it was on the panel).
    void openWhatNowNow();
    // The word shown under page slot k's picture; null when the slot has no picture.
    QLabel* wordUnderPicture(int k) const;
    // The panel's note of the What Now? key.
    QLabel* whatNowKeyNote() const { return keyNote_; }
    // The ending label of the absolute slot index; null when none.
    QLabel* endingLabel(int index) const;
    // Template sizes of the last layout, in twips.
    int pictureWidth() const { return tplW_; }
    int pictureHeight() const { return tplH_; }

    // The word picture (fraPic, filled with the picture of lexo): pointing plays lexo's
    // recording once, never the voice; a click hides the picture.
    void pointWordPicture();
    void clickWordPicture();

    // Opens the What Now? frame at the panel's height (its top in twips in the window).
    std::function<void(int panelTopTwips, bool keyboard)> openWhatNow;
    // Hides the word picture before the panel opens.
    std::function<void()> hideWordPicture;

    // Only the caret's position is known to the panel through the document; the retry asks
    // for the click to be made again at the last right-click position.
    QLabel* labNtFnd() const { return labNtFnd_; }

signals:
    // A slot was said or played by pointing (the word or caption).
    void announced(const QString& what);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    struct Slot {
        QPointer<SlotLabel> picture; // Ima(k)
        QPointer<SlotLabel> label;   // ImgLab
        QPointer<QLabel> under;      // the word under its picture
        QString word;                // what the slot applies
    };

    void layOut(int slotCount);
    void fillSlot(int index, int k);
    void unloadSlots();
    void placeHorizontally(int panelWidth);
    void fitKeyNote(int panelWidth);
    void placeKeyNote();
    // Hides the panel and opens the What Now? choices at its height.
    void toWhatNow(bool keyboard);
    void retry();
    bool showPage1();

    void pointPicture(int k);
    void pointLabel(int k);
    void clickPicture(int k);
    void clickLabel(int k);
    void announce(const QString& what, bool speakWhenNoRecording);
    QString joinedWord(int index, bool join) const;

    double px() const;
    int toPx(double twips) const;
    int formWidthTwips() const;
    bool editorWider() const;

    AssistantState& s_;
    qm::speech::SpeechState& speech_;
    const qm::platform::ScreenState& screen_;
    platform::RichTextControl& RTB_;
    QWidget& form_;
    QWidget& fraText_;
    Corrections& corrections_;
    const PanelPictures& pictures_;
    const PanelVoice& voice_;

    QLabel* caption_ = nullptr;
    QLabel* keyNote_ = nullptr;
    QLabel* labNtFnd_ = nullptr;
    QStringList slotWords_;
    int slotCount_ = 0;
    bool moreWords_ = false;
    bool findRetry_ = false;
    bool firstDisplay_ = true;
    std::map<int, Slot> slots_;               // by page slot k
    std::map<int, QPointer<QLabel>> endings_; // by absolute slot index

    // The template slot, twips.
    int tplW_ = 3030;
    int tplH_ = 1875;
    int tplTop_ = 800;
    double suffixFont_ = 26;
    double captionFont_ = 26;
    int panelTop_ = 0;
    int openCaret_ = 0; // the caret in the word when the panel opened
};

} // namespace qm::assistant
