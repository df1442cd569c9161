#pragma once

#include "platform/dialogs.h"

#include <QString>

#include <optional>

// What the checker needs of the panels and the voice that other parts of the program build:
// the homophone and picture panels, the suggestions panel with its What Now? choices, the
// edit panel, spoken messages. Every call does nothing until the part that owns it overrides
// it, so the checker works on its own.
namespace qm::assistant {

class AssistantPanels {
public:
    virtual ~AssistantPanels() = default;

    // Homophones and word pictures.
    virtual void ShowHomophones(const QString& word) { (void)word; }
    // True when a picture was shown.
    virtual bool ShowWordPicture(const QString& word)
    {
        (void)word;
        return false;
    }
    virtual bool pictureShowing() const { return false; }
    // Hides the word picture and the help frame.
    virtual void hidePictureAndHelp() {}
    // Hides the picture panel and the homophone panel before a homophone group is shown.
    virtual void hideHomophonePanels() {}
    // The homophone panel (fraWarn with Caution set) is up.
    virtual bool homophonePanelUp() const { return false; }
    virtual void closeHomophonePanel() {}

    // The suggestions panel.
    virtual bool suggestionsUp() const { return false; }
    virtual void ShowSuggestions() {}
    // The keyboard goes to the first choice of the open suggestions.
    virtual void focusSuggestions() {}
    // Closes the suggestions panel when a key is released while it is up.
    virtual void closeSuggestions() {}
    // The What Now? frame is up (keys are ignored).
    virtual bool whatNowUp() const { return false; }
    // Escape while the suggestions panel is up.
    virtual void escapeChoices() {}
    // The What Now? key while the suggestions panel is up: its choices, from any page.
    virtual void whatNowFromSuggestions() {}

    // The edit panel and toolbar.
    virtual void closeEditPanel() {}
    virtual void refreshToolbar() {}

    // The second Escape in a row: save the back-up copy and reload the document from it.
    virtual void reloadFromBackup() {}

    // A message with its spoken form (said first when full help is on).
    virtual void tell(const QString& spoken, const platform::MessageRequest& shown) = 0;
    // An input box; nothing when it was cancelled.
    virtual std::optional<QString> input(const QString& spoken,
                                         const platform::InputRequest& shown) = 0;
    virtual void beep() {}
};

// Messages are shown through the dialogs; nothing is spoken.
class PlainPanels : public AssistantPanels {
public:
    explicit PlainPanels(platform::Dialogs& dialogs) : dialogs_(dialogs) {}
    void tell(const QString& spoken, const platform::MessageRequest& shown) override
    {
        (void)spoken;
        dialogs_.message(shown);
    }
    std::optional<QString> input(const QString& spoken,
                                 const platform::InputRequest& shown) override
    {
        (void)spoken;
        return dialogs_.input(shown);
    }

private:
    platform::Dialogs& dialogs_;
};

} // namespace qm::assistant
