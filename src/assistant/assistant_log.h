#pragma once

#include <QLoggingCategory>

// Diagnostics of the assistant layer ("qm.assistant"), off unless switched on, e.g. with
// QT_LOGGING_RULES="qm.assistant.debug=true". Never document text or passwords.
namespace qm::assistant {
Q_DECLARE_LOGGING_CATEGORY(lcAssistant)
}
