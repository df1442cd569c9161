// Where the main window creates each subsystem's controller and connects it to the window's
// controls and state. Each subsystem adds its own block here; the logic stays in the subsystem.
#include "app/main_window.h"
#include "assistant/spell_assistant.h"
#include "platform/rich_text/rich_text_control.h"

#include <QLabel>

void MainWindow::attachSubsystems()
{
    // Spell-as-you-type: the checker on the document control, the type delay (Timer4), the
    // re-check timer (Timer5) and the search's time limit (timerDepth). A child of the
    // window; tests find it by type.
    new assistant::SpellAssistant(
        assistant::AssistantParts{state_, *RTB_, services_.dialogs, services_.settings, Timer4_, Timer5_,
                                  timerDepth_, VBar_, findChild<QLabel*>(QStringLiteral("labTypDel"))},
        this);
}
