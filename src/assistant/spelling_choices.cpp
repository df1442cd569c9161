/*
 * Builds the panels that deal with a found spelling mistake and wires them together: the
 * suggestions panel, the What Now? frame, the type-your-word box, the depth button, the word
 * picture and the homophone panel. All of them share one AssistantState and one Corrections
 * object. Callbacks link them: the suggestions panel opens What Now?, Corrections reopens the type
 * box, and What Now? asks this object for a deep search. Six switch labels each flip one flag,
 * save it to the settings store and redraw their captions. Calls this object does not answer go on
 * to the others object from setOthers, when one is set.
 */
#include "assistant/spelling_choices.h"
#include "assistant/assistant_settings.h"

#include "assistant/apply_correction.h"
#include "assistant/depth_button.h"
#include "assistant/homophone_panel.h"
#include "assistant/panel_pictures.h"
#include "assistant/slot_label.h"
#include "assistant/spell_assistant.h"
#include "assistant/spell_checker.h"
#include "assistant/suggestions_panel.h"
#include "assistant/type_your_word.h"
#include "assistant/what_now.h"
#include "assistant/word_picture.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/settings_store.h"
#include "platform/spoken_prompts.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>

using qm::platform::DialogAnswer;
using qm::platform::DialogButtons;
using qm::platform::DialogIcon;
using qm::platform::InputRequest;
using qm::platform::MessageRequest;
using qm::platform::SettingsStore;

namespace qm::assistant {

namespace {
// Captions for the switch labels. showSwitches picks the On or Off text of each pair from the
// current flag.
const QString kAddingOn = QStringLiteral("Personal dictionary - Yes");
const QString kAddingOff = QStringLiteral("Personal dictionary  - No");
const QString kBestGuessOn = QStringLiteral("Best guess first - Yes");
const QString kBestGuessOff = QStringLiteral("Best guess first - No");
const QString kHintsOn = QStringLiteral("Homophone hints - Yes");
const QString kHintsOff = QStringLiteral("Homophone hints - No");
const QString kDepthOn = QStringLiteral("Search depth - On");
const QString kDepthOff = QStringLiteral("Search depth - Off");
const QString kAdultOn = QStringLiteral("Grown-up words - offered");
const QString kAdultOff = QStringLiteral("Grown-up words - never offered");
} // namespace

// Parented to the form, so Qt deletes this object together with the form.
SpellingChoices::SpellingChoices(const SpellingChoicesParts& parts)
    : QObject(&parts.form), s_(parts.state), speech_(parts.speech), screen_(parts.screen),
      RTB_(parts.RTB), form_(parts.form), prompts_(parts.prompts), settings_(parts.settings),
      assistant_(parts.assistant), voice_(parts.voice)
{
    setObjectName(QStringLiteral("SpellingChoices"));
    // Pictures and Corrections are made before any panel, because the panels below are built with
    // references to them.
    pictures_ = std::make_unique<PanelPictures>(parts.pictureFolders);
    corrections_ = std::make_unique<Corrections>(s_, RTB_);

    panel_ = new SuggestionsPanel(SuggestionsPanelParts{
        s_, speech_, screen_, RTB_, parts.form, parts.fraText, *corrections_, *pictures_, voice_});
    // The What Now? frame takes a reference to the suggestions panel, so the panel has to be made
    // first.
    whatNow_ = new WhatNowFrame(WhatNowParts{s_, speech_, screen_, RTB_, parts.form, parts.fraText,
                                             *corrections_, *panel_, *pictures_, parts.prompts,
                                             voice_, parts.userDictionary});
    typeBox_ = new TypeYourWordBox(s_, screen_, RTB_, parts.form, parts.pictureFolders);
    typeBox_->beep = [] { QApplication::beep(); };
    depth_ = new DepthButton(s_, parts.prompts, parts.settings, &parts.form);
    // Starts hidden. The event filter calls showDepth each time the button is shown.
    depth_->hide();
    // The depth button reaches the edit panel through closeEditPanel here, which passes the call
    // on to others when they are set.
    depth_->closeEditPanel = [this] { closeEditPanel(); };

    wordPicture_ = new WordPicture(WordPictureParts{s_, speech_, screen_, RTB_, parts.form,
                                                    parts.fraText, *pictures_, voice_});
    // The suggestions panel answers the word picture. Pointing plays the recording of s_.lexo, and
    // a click hides the picture again.
    connect(wordPicture_, &WordPicture::pointed, panel_, &SuggestionsPanel::pointWordPicture);
    connect(wordPicture_, &WordPicture::clicked, panel_, &SuggestionsPanel::clickWordPicture);
    homophones_ = new HomophonePanel(HomophonePanelParts{
        s_, speech_, screen_, RTB_, parts.form, parts.fraText, *corrections_, *pictures_, voice_});
    homophones_->hideWordPicture = [this] { wordPicture_->hide(); };

    // The panel hands its own top, in twips, to What Now? so the frame can open where the panel
    // was. Hiding the word picture goes through hidePictureAndHelp, so the help held by others
    // closes too.
    panel_->openWhatNow = [this](int top, bool keyboard) { whatNow_->open(top, keyboard); };
    panel_->hideWordPicture = [this] { hidePictureAndHelp(); };
    // Corrections asks for a retype through this callback, which starts the type-your-word box on
    // the word.
    corrections_->retype = [this](const QString& word) { typeBox_->run(word); };
    whatNow_->runDeepSearch = [this](const QString& word) { runDeepSearch(word); };

    // Each switch label starts hidden and flips one setting when clicked. The edit panel places
    // these labels.
    labAddOwnD_ = new SlotLabel(&parts.form);
    labAddOwnD_->setObjectName(QStringLiteral("labAddOwnD"));
    labAddOwnD_->hide();
    connect(labAddOwnD_, &SlotLabel::clicked, this, [this] { togglePersonalDictionary(); });
    labAddType_ = new SlotLabel(&parts.form);
    labAddType_->setObjectName(QStringLiteral("labAddType"));
    labAddType_->hide();
    connect(labAddType_, &SlotLabel::clicked, this, [this] { toggleTypeIt(); });
    labBestGuess_ = new SlotLabel(&parts.form);
    labBestGuess_->setObjectName(QStringLiteral("labBestGuess"));
    labBestGuess_->hide();
    connect(labBestGuess_, &SlotLabel::clicked, this, [this] { toggleBestGuess(); });
    labHomHints_ = new SlotLabel(&parts.form);
    labHomHints_->setObjectName(QStringLiteral("labHomHints"));
    labHomHints_->hide();
    connect(labHomHints_, &SlotLabel::clicked, this, [this] { toggleHomHints(); });
    LabAddDep_ = new SlotLabel(&parts.form);
    LabAddDep_->setObjectName(QStringLiteral("LabAddDep"));
    LabAddDep_->hide();
    connect(LabAddDep_, &SlotLabel::clicked, this, [this] { toggleDepthButton(); });
    labAdult_ = new SlotLabel(&parts.form);
    labAdult_->setObjectName(QStringLiteral("labAdult"));
    labAdult_->hide();
    connect(labAdult_, &SlotLabel::clicked, this, [this] { toggleAdult(); });

    // One filter serves two roles. For the three boxes it tracks visibility; for the labels and
    // the depth button it refreshes text on show.
    for (QWidget* w : {static_cast<QWidget*>(labAddOwnD_), static_cast<QWidget*>(labAddType_),
                       static_cast<QWidget*>(labBestGuess_), static_cast<QWidget*>(labHomHints_),
                       static_cast<QWidget*>(LabAddDep_), static_cast<QWidget*>(labAdult_),
                       static_cast<QWidget*>(depth_), static_cast<QWidget*>(panel_),
                       static_cast<QWidget*>(whatNow_), static_cast<QWidget*>(typeBox_)})
        w->installEventFilter(this);

    // The switches as the settings left them.
    whatNow_->setAddingAllowed(settings_.ReadFlag(settings::PerDic));
    // Sets the captions now so that they match the flags, including the personal-dictionary flag
    // read just above.
    showSwitches();

    // Registers this object as the assistant's panels. assistant_ is a QPointer, so it reads null
    // once the assistant has been destroyed.
    if (assistant_)
        assistant_->setPanels(this);
}

SpellingChoices::~SpellingChoices()
{
    // Unregisters, so that the assistant keeps no pointer to this object after it is deleted.
    if (assistant_)
        assistant_->setPanels(nullptr);
}

bool SpellingChoices::eventFilter(QObject* watched, QEvent* event)
{
    // boxWaiting is worked out again from all three boxes, not from the event alone. Hiding the
    // panel while What Now? is still showing therefore leaves the flag true.
    if (watched == panel_ || watched == whatNow_ || watched == typeBox_) {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            s_.boxWaiting = !panel_->isHidden() || !whatNow_->isHidden() || !typeBox_->isHidden();
        return QObject::eventFilter(watched, event);
    }
    // The labels and the depth button re-read the state every time they appear, so a setting read
    // after construction is shown correctly.
    if (event->type() == QEvent::Show) {
        if (watched == depth_)
            depth_->showDepth();
        else
            showSwitches();
    }
    // Events are only watched here, never consumed.
    return QObject::eventFilter(watched, event);
}

void SpellingChoices::showSwitches()
{
    // The personal-dictionary switch is held by the What Now? frame; the other five are read from
    // s_. adjustSize resizes each label to fit its new text.
    labAddOwnD_->setText(whatNow_->addingAllowed() ? kAddingOn : kAddingOff);
    labAddOwnD_->adjustSize();
    labAddType_->setText(QStringLiteral("Retype is") +
                         (s_.TypeIt ? QStringLiteral(" ON") : QStringLiteral(" OFF")));
    labAddType_->adjustSize();
    labBestGuess_->setText(s_.BestGuess ? kBestGuessOn : kBestGuessOff);
    labBestGuess_->adjustSize();
    labHomHints_->setText(s_.HomHints ? kHintsOn : kHintsOff);
    labHomHints_->adjustSize();
    LabAddDep_->setText(s_.DepthOn ? kDepthOn : kDepthOff);
    LabAddDep_->adjustSize();
    labAdult_->setText(s_.Adult ? kAdultOn : kAdultOff);
    labAdult_->adjustSize();
}

void SpellingChoices::togglePersonalDictionary()
{
    // The flag lives on the What Now? frame, not in s_. It is saved to the settings store in the
    // form SettingsStore::flagText gives.
    const bool on = !whatNow_->addingAllowed();
    whatNow_->setAddingAllowed(on);
    settings_.WriteSetting(settings::PerDic, SettingsStore::flagText(on));
    showSwitches();
}

void SpellingChoices::toggleTypeIt()
{
    // Each toggle follows the same order: flip the flag in s_, save it under its own settings key,
    // then redraw the captions.
    s_.TypeIt = !s_.TypeIt;
    settings_.WriteSetting(settings::TypeIt, SettingsStore::flagText(s_.TypeIt));
    showSwitches();
}

void SpellingChoices::toggleBestGuess()
{
    s_.BestGuess = !s_.BestGuess;
    settings_.WriteSetting(settings::BestGuess, SettingsStore::flagText(s_.BestGuess));
    showSwitches();
}

void SpellingChoices::toggleHomHints()
{
    s_.HomHints = !s_.HomHints;
    settings_.WriteSetting(settings::Hints, SettingsStore::flagText(s_.HomHints));
    showSwitches();
}

void SpellingChoices::toggleDepthButton()
{
    s_.DepthOn = !s_.DepthOn;
    settings_.WriteSetting(settings::DepthOn, SettingsStore::flagText(s_.DepthOn));
    // The button updates itself to match the new DepthOn value before the captions are redrawn.
    depth_->followSwitch();
    showSwitches();
}

void SpellingChoices::toggleAdult()
{
    s_.Adult = !s_.Adult;
    settings_.WriteSetting(settings::Adult, SettingsStore::flagText(s_.Adult));
    showSwitches();
}

void SpellingChoices::runDeepSearch(const QString& word)
{
    // Nothing happens without an assistant or with an empty word.
    if (!assistant_ || word.isEmpty())
        return;
    SpellChecker& checker = assistant_->checker();
    // The loop is connected before the first check so that searchesFinished cannot be missed. exec
    // is entered only while the checker reports that it is searching, so a search that has already
    // finished never blocks here.
    QEventLoop loop;
    connect(&checker, &SpellChecker::searchesFinished, &loop, &QEventLoop::quit);
    // A run still searching other words finishes first; the deep search is then the only word.
    if (checker.searching())
        loop.exec();
    // The word goes into slot 1 of the queue with a count of 1, so that the next FindCandidates
    // call works on this word alone. The true argument is passed to FindCandidates as it stands.
    s_.SearchQueue[1] = word;
    s_.WordCount = 1;
    checker.FindCandidates(true);
    if (checker.searching())
        loop.exec();
}

bool SpellingChoices::suggestionsUp() const
{
    return panel_->isUp();
}
void SpellingChoices::ShowSuggestions()
{
    panel_->ShowSuggestions();
}
void SpellingChoices::focusSuggestions()
{
    panel_->focusFirstChoice();
}

// Besides clearing the panel, this enables and shows the rich text control again so that the
// writer can go back to typing.
void SpellingChoices::closeSuggestions()
{
    panel_->ClearPanel();
    RTB_.setEnabled(true);
    RTB_.show();
}

bool SpellingChoices::whatNowUp() const
{
    return whatNow_->isUp();
}

void SpellingChoices::whatNowFromSuggestions()
{
    panel_->openWhatNowNow();
}

void SpellingChoices::escapeChoices()
{
    // The panel closes and the page offset returns to the first five words before the writer is
    // asked anything.
    panel_->ClearPanel();
    s_.INDXST = 0;
    if (whatNow_->addingAllowed()) {
        // This question is only asked while adding to the personal dictionary is allowed, and the
        // default answer is No.
        const DialogAnswer answer = prompts_.ask(
            QStringLiteral(
                "The word has NOT been found in Quillmate's extensive dictionary. You have not "
                "finished "
                "your search. ARE YOU SURE you want to add it to your dictionary? Yes. Or NO."),
            MessageRequest{
                QStringLiteral(
                    "The word has NOT been found\nin Quillmate's extensive dictionary.\nYou "
                    "have not finished your search.\nARE YOU SURE you want to\nadd it to "
                    "your dictionary?"),
                QStringLiteral("UNKNOWN WORD!"), DialogButtons::YesNo, DialogIcon::Critical,
                DialogAnswer::No});
        // Yes adds the word at the caret and returns without leaveWord. No tells the writer the
        // word will be coloured blue, then leaves the word.
        if (answer == DialogAnswer::Yes) {
            whatNow_->addWordAtCaret();
            return;
        }
        prompts_.tell(QStringLiteral("Word will be coloured blue, so you can check it later. OK."),
                      QStringLiteral("Word will be coloured blue\nso you can check it later."));
    }
    whatNow_->leaveWord();
}

void SpellingChoices::tell(const QString& spoken, const MessageRequest& shown)
{
    // Goes through ask, and the answer is discarded.
    prompts_.ask(spoken, shown);
}

std::optional<QString> SpellingChoices::input(const QString& spoken, const InputRequest& shown)
{
    return prompts_.input(spoken, shown);
}

void SpellingChoices::beep()
{
    // The others object beeps when one is set; otherwise the system beep sounds.
    if (others_)
        others_->beep();
    else
        QApplication::beep();
}

void SpellingChoices::ShowHomophones(const QString& word)
{
    homophones_->ShowHomophones(word);
}
bool SpellingChoices::ShowWordPicture(const QString& word)
{
    return wordPicture_->ShowWordPicture(word);
}
bool SpellingChoices::pictureShowing() const
{
    return !wordPicture_->isHidden();
}
void SpellingChoices::hidePictureAndHelp()
{
    // Hides the word picture here, then lets the others hide their help, when they are set.
    wordPicture_->hide();
    if (others_)
        others_->hidePictureAndHelp();
}
void SpellingChoices::hideHomophonePanels()
{
    // Unlike hidePictureAndHelp, this does not pass the call on to others.
    wordPicture_->hide();
    homophones_->ClearPanel();
}
bool SpellingChoices::homophonePanelUp() const
{
    return homophones_->isUp();
}
void SpellingChoices::closeHomophonePanel()
{
    homophones_->ClearPanel();
}

// The rest belongs to other panels.
void SpellingChoices::closeEditPanel()
{
    // Each of these forwards does nothing when no others object has been set.
    if (others_)
        others_->closeEditPanel();
}
void SpellingChoices::refreshToolbar()
{
    if (others_)
        others_->refreshToolbar();
}
void SpellingChoices::reloadFromBackup()
{
    if (others_)
        others_->reloadFromBackup();
}

} // namespace qm::assistant
