#pragma once

#include <QString>

namespace qm::app {

// The program's version and the date it was built, as the build recorded them.
QString buildVersion();
QString buildDate(); // yyyy-MM-dd
} // namespace qm::app
