#pragma once

#include "platform/dialogs.h"

#include <QString>

#include <optional>

namespace qm::platform {

class Speaker;

// Every message, question and input box of the program goes through here. Each has a spoken
// form (ending by reading the answers: "OK.", "Yes. Or No.") and a shown form. With full help
// on, the spoken form is said as the box appears; Hhide is set while the box is up so speech
// highlighting leaves the caret alone; the box's own words stop when it closes.
class SpokenPrompts {
public:
    SpokenPrompts(Dialogs& dialogs, Speaker& speaker, const bool& fullH, bool& hhide);

    DialogAnswer ask(const QString& spoken, const MessageRequest& shown);
    // An OK box.
    void tell(const QString& spoken, const QString& shown, const QString& title = QString(),
              DialogIcon icon = DialogIcon::None);
    std::optional<QString> input(const QString& spoken, const InputRequest& shown);
    // A question with three answers of its own: 3, 4 or 5, or 0 when the box was closed.
    int choose(const QString& spoken, const ChoiceRequest& shown);

    Dialogs& dialogs() { return dialogs_; }
    Speaker& speaker() { return speaker_; }

private:
    template <typename Show>
    auto around(const QString& spoken, Show show);

    Dialogs& dialogs_;
    Speaker& speaker_;
    const bool& fullH_;
    bool& hhide_;
};

} // namespace qm::platform
