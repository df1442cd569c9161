#pragma once

#include <QLoggingCategory>

// Diagnostics of the help layer ("qm.help"), off unless switched on, e.g. with
// QT_LOGGING_RULES="qm.help.debug=true". Never document text or passwords.
namespace qm::help {
Q_DECLARE_LOGGING_CATEGORY(lcHelp)
}
