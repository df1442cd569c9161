#include "editor/dates.h"

#include <array>

namespace qm::editor {

// For example, 22 gives "nd", while 112 has 12 as its last two digits and gives "th".
QString daySuffix(int day)
{
    // 11, 12 and 13 take "th" whatever their last digit.
    if (day % 100 >= 11 && day % 100 <= 13)
        return QStringLiteral("th");
    switch (day % 10) {
        case 1: return QStringLiteral("st");
        case 2: return QStringLiteral("nd");
        case 3: return QStringLiteral("rd");
        default: return QStringLiteral("th");
    }
}

QString shortDate(const QDate& date)
{
    // Year 2026 gives "26", and 2005 is padded to "05".
    return QStringLiteral("%1/%2/%3")
        .arg(date.day())
        .arg(date.month())
        .arg(date.year() % 100, 2, 10, QLatin1Char('0'));
}

QString longDate(const QDate& date)
{
    // English names whatever the desktop's language: the document is written in English.
    static const std::array<const char*, 12> months{
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    // Months 1 to 12 index the array at 0 to 11. The year is padded to four digits.
    return QStringLiteral("%1%2 of %3 %4")
        .arg(date.day())
        .arg(daySuffix(date.day()))
        .arg(QLatin1StringView(months[static_cast<std::size_t>(date.month() - 1)]))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

} // namespace qm::editor
