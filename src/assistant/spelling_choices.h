#pragma once

#include "assistant/assistant_state.h"
#include "platform/screen_state.h"
#include "speech/speech_state.h"
#include "assistant/assistant_panels.h"
#include "assistant/panel_voice.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace qm::platform {
class RichTextControl;
class SettingsStore;
class Speaker;
class SpokenPrompts;
} // namespace qm::platform

namespace qm::assistant {

class Corrections;
class DepthButton;
class HomophonePanel;
class PanelPictures;
class SlotLabel;
class SpellAssistant;
class SuggestionsPanel;
class TypeYourWordBox;
class WhatNowFrame;
class WordPicture;

struct SpellingChoicesParts {
    AssistantState& state;
    qm::speech::SpeechState& speech; // the voice switches and the last word said
    const qm::platform::ScreenState& screen;
    platform::RichTextControl& RTB;
    QWidget& form;    // the main window
    QWidget& fraText; // the text frame
    platform::SpokenPrompts& prompts;
    platform::SettingsStore& settings;
    QStringList pictureFolders; // Gra folders: panel pictures, word pictures, box icons
    QString userDictionary;     // the personal dictionary file
    PanelVoice voice;
    // The spell-as-you-type assistant whose found mistakes the panel shows; it gets these
    // panels and runs the deep search. Optional.
    SpellAssistant* assistant = nullptr;
};

// The user's side of a found mistake: the suggestions panel, the What Now? choices, the
// type-your-word box, the search-depth button and the two switches ("Add to own words",
// "Type corrections"), with ApplyCorrection behind them. It answers the checker's calls for
// the suggestions panel; the picture and homophone panels too; the rest goes on to `others`.
class SpellingChoices : public QObject, public AssistantPanels {
    Q_OBJECT
public:
    explicit SpellingChoices(const SpellingChoicesParts& parts);
    ~SpellingChoices() override;

    // The panels that are not this part's (the help frame, edit panel); they get
    // every call this part does not answer.
    void setOthers(AssistantPanels* others) { others_ = others; }

    Corrections& corrections() { return *corrections_; }
    SuggestionsPanel& panel() { return *panel_; }
    WhatNowFrame& whatNow() { return *whatNow_; }
    TypeYourWordBox& typeBox() { return *typeBox_; }
    DepthButton& depthButton() { return *depth_; }
    PanelPictures& pictures() { return *pictures_; }
    WordPicture& wordPicture() { return *wordPicture_; }
    HomophonePanel& homophones() { return *homophones_; }
    // labAddOwnD ("Personal dictionary - Yes/No"), labAddType ("Retype is ON/OFF"),
    // labBestGuess ("Best guess first - Yes/No"), labHomHints ("Homophone hints - Yes/No") and
    // LabAddDep ("Search depth - On/Off", whether the writer has the depth button) and
    // labAdult ("Grown-up words - offered/never offered"); the edit panel places them among
    // its special features.
    SlotLabel& labAddOwnD() { return *labAddOwnD_; }
    SlotLabel& labAddType() { return *labAddType_; }
    SlotLabel& labBestGuess() { return *labBestGuess_; }
    SlotLabel& labHomHints() { return *labHomHints_; }
    SlotLabel& LabAddDep() { return *LabAddDep_; }
    SlotLabel& labAdult() { return *labAdult_; }

    // The voice used by pointing and the choices; replaces the one given at construction.
    void setVoice(const PanelVoice& voice) { voice_ = voice; }

    void togglePersonalDictionary();
    void toggleTypeIt();
    // Suggestions found from now on come best guess first, or in the search's own order.
    void toggleBestGuess();
    // The homophone panel shows and says its hints, or its words alone.
    void toggleHomHints();
    // The writer's depth button is shown, or taken away.
    void toggleDepthButton();
    // Words found from now on may include grown-up words, or never do.
    void toggleAdult();

    // AssistantPanels
    bool suggestionsUp() const override;
    void ShowSuggestions() override;
    void focusSuggestions() override;
    void closeSuggestions() override;
    bool whatNowUp() const override;
    void escapeChoices() override;
    void whatNowFromSuggestions() override;
    void tell(const QString& spoken, const platform::MessageRequest& shown) override;
    std::optional<QString> input(const QString& spoken,
                                 const platform::InputRequest& shown) override;
    void beep() override;

    void ShowHomophones(const QString& word) override;
    bool ShowWordPicture(const QString& word) override;
    bool pictureShowing() const override;
    void hidePictureAndHelp() override;
    void hideHomophonePanels() override;
    bool homophonePanelUp() const override;
    void closeHomophonePanel() override;
    void closeEditPanel() override;
    void refreshToolbar() override;
    void reloadFromBackup() override;

protected:
    // The switches and the depth button show the state as it is when they appear: the
    // settings are read after these parts are made.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSwitches();
    void runDeepSearch(const QString& word);

    AssistantState& s_;
    qm::speech::SpeechState& speech_;
    const qm::platform::ScreenState& screen_;
    platform::RichTextControl& RTB_;
    QWidget& form_;
    platform::SpokenPrompts& prompts_;
    platform::SettingsStore& settings_;
    QPointer<SpellAssistant> assistant_;
    AssistantPanels* others_ = nullptr;
    PanelVoice voice_;

    std::unique_ptr<PanelPictures> pictures_;
    std::unique_ptr<Corrections> corrections_;
    SuggestionsPanel* panel_ = nullptr;
    WhatNowFrame* whatNow_ = nullptr;
    TypeYourWordBox* typeBox_ = nullptr;
    DepthButton* depth_ = nullptr;
    WordPicture* wordPicture_ = nullptr;
    HomophonePanel* homophones_ = nullptr;
    SlotLabel* labAddOwnD_ = nullptr;
    SlotLabel* labAddType_ = nullptr;
    SlotLabel* labBestGuess_ = nullptr;
    SlotLabel* labHomHints_ = nullptr;
    SlotLabel* LabAddDep_ = nullptr;
    SlotLabel* labAdult_ = nullptr;
};

} // namespace qm::assistant
