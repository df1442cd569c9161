/*
 * Defines the assistant's logging category, enabled by default only for critical messages.
 */
#include "assistant/assistant_log.h"

namespace qm::assistant {
Q_LOGGING_CATEGORY(lcAssistant, "qm.assistant", QtCriticalMsg)
}
