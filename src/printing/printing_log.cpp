/*
 * Defines the qm.printing category, enabled by default only for critical messages.
 */
#include "printing/printing_log.h"

namespace qm::printing {
Q_LOGGING_CATEGORY(lcPrinting, "qm.printing", QtCriticalMsg)
}
