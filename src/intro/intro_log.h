#pragma once

#include <QLoggingCategory>

// Diagnostics of the introduction program ("qm.intro"), off unless switched on, e.g. with
// QT_LOGGING_RULES="qm.intro.debug=true". Never passwords.
namespace qm::intro {
Q_DECLARE_LOGGING_CATEGORY(lcIntro)
}
