/*
 * Defines the qm.help category; by default only critical messages pass.
 */
#include "help/help_log.h"

namespace qm::help {
Q_LOGGING_CATEGORY(lcHelp, "qm.help", QtCriticalMsg)
}
