/*
 * Defines the "qm.app" category, enabling only critical messages by default.
 */
#include "app/app_log.h"

namespace qm::app {
Q_LOGGING_CATEGORY(lcApp, "qm.app", QtCriticalMsg)
}
