/*
 * Defines the qm.platform log category, enabled only for critical messages by default.
 */
#include "platform/platform_log.h"

namespace qm::platform {
Q_LOGGING_CATEGORY(lcPlatform, "qm.platform", QtCriticalMsg)
}
