#pragma once

#include <QLoggingCategory>

// Diagnostics of the documents layer ("qm.documents"), off unless switched on, e.g. with
// QT_LOGGING_RULES="qm.documents.debug=true". Never document text or passwords.
namespace qm::documents {
Q_DECLARE_LOGGING_CATEGORY(lcDocuments)
}
