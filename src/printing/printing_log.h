#pragma once

#include <QLoggingCategory>

// Diagnostics of the printing layer ("qm.printing"), off unless switched on, e.g. with
// QT_LOGGING_RULES="qm.printing.debug=true". Never document text or passwords.
namespace qm::printing {
Q_DECLARE_LOGGING_CATEGORY(lcPrinting)
}
