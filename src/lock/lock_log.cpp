/*
 * Defines qm.lock; only critical messages are on unless logging rules enable more.
 */
#include "lock/lock_log.h"

namespace qm::lock {
Q_LOGGING_CATEGORY(lcLock, "qm.lock", QtCriticalMsg)
} // namespace qm::lock
