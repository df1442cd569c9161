/*
 * Defines the editor's logging category, enabled by default only for critical messages.
 */
#include "editor/editor_log.h"

namespace qm::editor {
Q_LOGGING_CATEGORY(lcEditor, "qm.editor", QtCriticalMsg)
}
