#pragma once

#include <QLoggingCategory>

// Diagnostics of the editor layer ("qm.editor"), off unless switched on, e.g. with
// QT_LOGGING_RULES="qm.editor.debug=true". Never document text or passwords.
namespace qm::editor {
Q_DECLARE_LOGGING_CATEGORY(lcEditor)
}
