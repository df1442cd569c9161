#pragma once

#include "assistant/assistant_state.h"
#include "platform/screen_state.h"
#include "speech/speech_state.h"
#include "assistant/assistant_panels.h"

#include <QObject>

#include <memory>

class QLabel;
class QScrollBar;
class QTimer;

// Spell-as-you-type for one document window: the checker, the triggers that drive it, and
// the panels it reports to. The window creates one and keeps it for its lifetime.
namespace qm::platform {
class RichTextControl;
class SettingsStore;
} // namespace qm::platform

namespace qm::assistant {

class CheckTriggers;
class SpellChecker;

struct AssistantParts {
    AssistantState& state;
    qm::speech::SpeechState& speech; // the voice switches and the last word said
    platform::RichTextControl& RTB;
    platform::Dialogs& dialogs;
    platform::SettingsStore& settings;
    QTimer* Timer4 = nullptr;
    QTimer* Timer5 = nullptr;
    QTimer* timerDepth = nullptr;
    QScrollBar* VBar = nullptr;
    QLabel* labTypDel = nullptr;
};

class SpellAssistant : public QObject {
    Q_OBJECT
public:
    explicit SpellAssistant(const AssistantParts& parts, QObject* parent = nullptr);
    ~SpellAssistant() override;

    SpellChecker& checker() { return *checker_; }
    CheckTriggers& triggers() { return *triggers_; }

    // The panels that results and messages go to; none: the fallback panels. The object must
    // outlive this one or be replaced first.
    void setPanels(AssistantPanels* panels);
    // What is used while no other panels are set; at first messages go to the dialogs only.
    void setFallbackPanels(std::unique_ptr<AssistantPanels> panels);

private:
    class Forward;
    std::unique_ptr<AssistantPanels> fallback_;
    AssistantPanels* current_ = nullptr;
    std::unique_ptr<Forward> panels_;
    std::unique_ptr<SpellChecker> checker_;
    std::unique_ptr<CheckTriggers> triggers_;
};

} // namespace qm::assistant
