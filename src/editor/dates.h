#pragma once

#include <QDate>
#include <QString>

namespace qm::editor {

// "5/3/26": day and month without leading zeros, the year's last two digits.
QString shortDate(const QDate& date);
// "11th of December 2026".
QString longDate(const QDate& date);
// "st", "nd", "rd" or "th" for a day of the month.
QString daySuffix(int day);

} // namespace qm::editor
