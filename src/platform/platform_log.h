#pragma once

#include <QLoggingCategory>

// Diagnostics of the platform layer ("qm.platform"), off unless switched on, e.g. with
// QT_LOGGING_RULES="qm.platform.debug=true". Never document text or passwords.
namespace qm::platform {
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
}
