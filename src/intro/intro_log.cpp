/*
 * Defines qm.intro; warnings and lower stay off unless logging rules switch them on.
 */
#include "intro/intro_log.h"

namespace qm::intro {
Q_LOGGING_CATEGORY(lcIntro, "qm.intro", QtCriticalMsg)
}
