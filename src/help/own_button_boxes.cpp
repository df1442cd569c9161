/*
 * Asks the two questions whose answers are buttons with their own captions, through SpokenPrompts.
 * Each call gives choose two things: the text the voice says, and a ChoiceRequest with the box's
 * text, title, icon and button captions in button order. Whatever number choose returns is handed
 * back unchanged.
 */
#include "help/own_button_boxes.h"

#include "platform/dialogs.h"
#include "platform/spoken_prompts.h"

namespace qm::help {

using platform::ChoiceRequest;
using platform::DialogIcon;

// The spoken text also reads out the three answers, which the box shows only as buttons.
int AskColourScope(platform::SpokenPrompts& prompts)
{
    return prompts.choose(
        QStringLiteral("Change background colour for all programs, or just Quillmate? All "
                       "programs. Quillmate. Or cancel."),
        ChoiceRequest{
            QStringLiteral("Change background colour for all programs, or just Quillmate?"),
            QStringLiteral("Scope of Colour Change"),
            DialogIcon::Question,
            {QStringLiteral("All programs"), QStringLiteral("Quillmate"),
             QStringLiteral("Cancel")}});
}

// Unlike the colour question, there is no Cancel button; only closing the box declines.
int AskHelpScope(platform::SpokenPrompts& prompts)
{
    return prompts.choose(QStringLiteral("Turn off full help, warnings, or both?"),
                          ChoiceRequest{QStringLiteral("Turn off Full Help, Warnings or Both?"),
                                        QStringLiteral("Full Help Status"),
                                        DialogIcon::Question,
                                        {QStringLiteral("Full Help"), QStringLiteral("Warnings"),
                                         QStringLiteral("Both")}});
}

} // namespace qm::help
