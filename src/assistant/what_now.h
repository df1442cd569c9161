#pragma once

#include "assistant/assistant_state.h"
#include "platform/screen_state.h"
#include "speech/speech_state.h"
#include "assistant/panel_voice.h"

#include <QFrame>
#include <QString>
#include <QTextCursor>

#include <functional>

class QLabel;

namespace qm::platform {
class RichTextControl;
class SpokenPrompts;
} // namespace qm::platform

namespace qm::assistant {

class Corrections;
class PanelPictures;
class SlotLabel;
class SuggestionsPanel;

struct WhatNowParts {
    AssistantState& state;
    qm::speech::SpeechState& speech; // the voice switches and the last word said
    const qm::platform::ScreenState& screen;
    platform::RichTextControl& RTB;
    QWidget& form;
    QWidget& fraText;
    Corrections& corrections;
    SuggestionsPanel& panel;
    const PanelPictures& pictures;
    platform::SpokenPrompts& prompts;
    const PanelVoice& voice;
    QString userDictionary; // the personal dictionary file
};

// fraWtNw: what to do with a word the candidates do not help with — leave it (blue), add it to
// the own words, go back to the candidates, delete it, or search again at the deepest level.
class WhatNowFrame : public QFrame {
    Q_OBJECT
public:
    explicit WhatNowFrame(const WhatNowParts& parts);

    // Shows the frame centred over the text frame at the suggestions panel's height (twips),
    // for the word at the caret. Opened from the keyboard, the first choice takes it.
    void open(int panelTopTwips, bool keyboard = false);
    bool isUp() const { return isVisible(); }

    // The choices.
    void LeaveIt(bool fromLabel = true);
    void AddOwnWord();
    void GoBack();
    void DeleteWrongWord();
    void DeepSearch();

    // Leaves the word at the caret for later: into DicTmp, blue, no retyping.
    void leaveWord();
    // Appends the word at the caret to the personal dictionary and writes it back in place.
    void addWordAtCaret();

    // The switch of "Add to own words" (labAddOwnD) and its start-up state.
    bool addingAllowed() const;
    void setAddingAllowed(bool on);

    // Runs the deep search of a word and returns when it has ended. Unset: nothing is searched.
    std::function<void(const QString& word)> runDeepSearch;

    SlotLabel* choice(const QString& objectName) const;

signals:
    void announced(const QString& what);

protected:
    void hideEvent(QHideEvent* e) override;

private:
    // One row: the caption and its picture (which acts as the caption does).
    struct Choice {
        SlotLabel* label;
        SlotLabel* picture;
    };
    Choice addChoice(const QString& labelName, const QString& caption, const QString& colours,
                     const QString& pictureName, const QString& pictureFile, int row);
    // Places the caption and the rows at a scale of their full size (1: as designed).
    void layOut(double scale);
    void pointChoice(SlotLabel* label);
    // Puts the caret back where it was in the frame's word, wherever it has been clicked since.
    // False when the word is no longer in the document.
    bool backToWord();
    void showDeepNotice(const QString& word);
    void hideDeepNotice();

    AssistantState& s_;
    qm::speech::SpeechState& speech_;
    const qm::platform::ScreenState& screen_;
    platform::RichTextControl& RTB_;
    QWidget& form_;
    QWidget& fraText_;
    Corrections& corrections_;
    SuggestionsPanel& panel_;
    const PanelPictures& pictures_;
    platform::SpokenPrompts& prompts_;
    const PanelVoice& voice_;
    QString userDictionary_;

    SlotLabel* labWtLv_ = nullptr;
    SlotLabel* labLkAd_ = nullptr;
    SlotLabel* labLkBack_ = nullptr;
    SlotLabel* labLkDel_ = nullptr;
    SlotLabel* labLkLevel_ = nullptr;
    SlotLabel* imgWhat1_ = nullptr;
    SlotLabel* imgWhat3_ = nullptr;
    SlotLabel* Image1_ = nullptr;
    SlotLabel* Image2_ = nullptr;
    SlotLabel* Image5_ = nullptr;
    QLabel* notice_ = nullptr;
    QLabel* caption_ = nullptr;
    QString colours_[5]; // each row's colours
    double scale_ = 0;

    // The word the frame was opened for; it follows edits elsewhere in the document.
    QTextCursor word_;
    int caretInWord_ = 0; // the caret's offset from the word's start
};

} // namespace qm::assistant
