#pragma once

#include <QString>

namespace qm::platform {
class SpokenPrompts;
} // namespace qm::platform

namespace qm::editor {

// A command whose feature is not built yet says so plainly, in words and aloud.
QString notReadyText(const QString& feature);
void sayNotReady(platform::SpokenPrompts& prompts, const QString& feature,
                 const QString& title = QStringLiteral("Quillmate"));

} // namespace qm::editor
