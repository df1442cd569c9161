/*
 * Defines the documents logging category.
 */
#include "documents/documents_log.h"

namespace qm::documents {
// Messages below critical stay off unless logging rules enable them.
Q_LOGGING_CATEGORY(lcDocuments, "qm.documents", QtCriticalMsg)
}
