#pragma once

#include <QLoggingCategory>

// Diagnostics of the app layer ("qm.app"), off unless switched on, e.g. with
// QT_LOGGING_RULES="qm.app.debug=true". Never document text or passwords.
namespace qm::app {
Q_DECLARE_LOGGING_CATEGORY(lcApp)
}
