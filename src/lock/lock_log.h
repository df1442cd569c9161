/*
 * Declares the qm.lock logging category used by the password file and special features.
 */
#pragma once

#include <QLoggingCategory>

namespace qm::lock {
Q_DECLARE_LOGGING_CATEGORY(lcLock)
} // namespace qm::lock
