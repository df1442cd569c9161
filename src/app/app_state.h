#pragma once

#include "app/window_state.h"
#include "assistant/assistant_state.h"
#include "documents/document_state.h"
#include "platform/screen_state.h"
#include "printing/page_state.h"
#include "speech/speech_state.h"

namespace qm::app {

// The main window's one state record: one slice per subsystem, each declared in its subsystem.
// A controller is handed its own slice and the few others it reads.
struct AppState : qm::platform::ScreenState,
                  qm::printing::PageState,
                  qm::documents::DocumentState,
                  qm::speech::SpeechState,
                  qm::assistant::AssistantState,
                  WindowState {};

} // namespace qm::app
