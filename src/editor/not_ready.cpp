/*
 * Builds the "<feature> is not ready yet." message, which the spoken prompts show and say with "
 * OK." added.
 */
#include "editor/not_ready.h"

#include "platform/spoken_prompts.h"

namespace qm::editor {

QString notReadyText(const QString& feature)
{
    return feature + QStringLiteral(" is not ready yet.");
}

void sayNotReady(platform::SpokenPrompts& prompts, const QString& feature, const QString& title)
{
    const QString text = notReadyText(feature);
    prompts.tell(text + QStringLiteral(" OK."), text, title);
}

} // namespace qm::editor
