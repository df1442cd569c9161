#pragma once

#include "assistant/assistant_state.h"

class QTextDocument;

namespace qm::assistant {

// "Clear blue text marking": the words left for later (blue) go back to the automatic colour;
// every other format, the other marking colours included, stays. One undo step. The words
// accepted this run are forgotten, so words left before are checked again. Returns how many
// stretches of text changed.
int ClearBlueMarking(QTextDocument& doc, AssistantState& state);

} // namespace qm::assistant
