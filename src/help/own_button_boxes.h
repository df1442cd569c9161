#pragma once

#include <QString>

namespace qm::platform {
class SpokenPrompts;
} // namespace qm::platform

namespace qm::help {

// The two questions whose three answers have words of their own. Each returns 3, 4 or 5 for
// its first, second or third button, 0 when the box was closed.

// "All programs" / "Quillmate" / "Cancel": where a new page colour applies.
int AskColourScope(platform::SpokenPrompts& prompts);
// "Full Help" / "Warnings" / "Both": what to switch off.
int AskHelpScope(platform::SpokenPrompts& prompts);

} // namespace qm::help
