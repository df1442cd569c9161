#include "platform/spoken_prompts.h"

#include "platform/speaker.h"

namespace qm::platform {

SpokenPrompts::SpokenPrompts(Dialogs& dialogs, Speaker& speaker, const bool& fullH, bool& hhide)
    : dialogs_(dialogs), speaker_(speaker), fullH_(fullH), hhide_(hhide)
{
}

template <typename Show>
auto SpokenPrompts::around(const QString& spoken, Show show)
{
    hhide_ = true;
    // Only the box's own words are cut off when it closes: reading aloud that was going on
    // before, with full help off, carries on.
    const bool speaks = fullH_ && !spoken.isEmpty();
    if (speaks)
        speaker_.Speak(spoken);
    auto answer = show();
    if (speaks)
        speaker_.StopSpeech();
    hhide_ = false;
    return answer;
}

DialogAnswer SpokenPrompts::ask(const QString& spoken, const MessageRequest& shown)
{
    return around(spoken, [&] { return dialogs_.message(shown); });
}

void SpokenPrompts::tell(const QString& spoken, const QString& shown, const QString& title,
                         DialogIcon icon)
{
    ask(spoken, MessageRequest{shown, title, DialogButtons::Ok, icon, std::nullopt});
}

std::optional<QString> SpokenPrompts::input(const QString& spoken, const InputRequest& shown)
{
    return around(spoken, [&] { return dialogs_.input(shown); });
}

int SpokenPrompts::choose(const QString& spoken, const ChoiceRequest& shown)
{
    return around(spoken, [&] { return dialogs_.choose(shown); });
}

} // namespace qm::platform
