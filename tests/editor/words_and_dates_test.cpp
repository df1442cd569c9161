/*
 * Checks CountWords and the two date formats against tables of inputs and expected results.
 * CountWords splits on characters at or below code 32, so punctuation stays inside a word.
 * shortDate gives day/month/two-digit year, and longDate gives the day with its English suffix,
 * "of", the month's name and the full year.
 */
#include "editor/count_words.h"
#include "editor/dates.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QString>

using qm::editor::CountWords;

namespace {

TEST(CountWords, RunsAboveCodeThirtyTwoAreWords)
{
    // The \x01 literal is split from "four" because "\x01four" would read as the hex escape \x01f.
    // The tab, the space and \x01 break runs, while the comma and full stop stay in "one,two.", so
    // the count is 3.
    const struct {
        QString text;
        int words;
    } cases[] = {
        {QString(), 0},
        {QStringLiteral("one  two"), 2},
        {QStringLiteral("  "), 0},
        {QStringLiteral("a\r\nb"), 2},
        {QStringLiteral("a\nb"), 2},
        {QStringLiteral("\tone,two. three\x01"
                        "four "),
         3},
        {QStringLiteral("word"), 1},
        // The code is taken modulo 256: U+0120 counts as a space, U+0141 as a letter.
        {QString::fromUtf16(u"a\u0120b"), 2},
        {QString::fromUtf16(u"\u0141\u00e9"), 1},
    };
    // A failing case prints its text.
    for (const auto& c : cases)
        EXPECT_EQ(CountWords(c.text), c.words) << c.text.toStdString();
}

// A day that is not a teen takes the suffix of its last digit, so 22 gives "22nd of December 2026"
// while 12 gives "12th".
TEST(Dates, LongDateTakesTheRightSuffixOnEveryDay)
{
    // Indexed by day - 1.
    const char* const suffixes[31] = {"st", "nd", "rd", "th", "th", "th", "th", "th",
                                      "th", "th", "th", "th", "th", "th", "th", "th",
                                      "th", "th", "th", "th", "st", "nd", "rd", "th",
                                      "th", "th", "th", "th", "th", "th", "st"};
    for (int day = 1; day <= 31; ++day) {
        const QString expected = QStringLiteral("%1%2 of December 2026")
                                     .arg(day)
                                     .arg(QLatin1StringView(suffixes[day - 1]));
        EXPECT_EQ(qm::editor::longDate(QDate(2026, 12, day)), expected) << day;
    }
}

// The short form pads neither day nor month but keeps the year's leading zero, as in "1/1/09" and
// "29/2/00". The last case is a leap day.
TEST(Dates, ShortAndLongForms)
{
    const struct {
        QDate date;
        const char* shortForm;
        const char* longForm;
    } cases[] = {
        {QDate(2026, 3, 5), "5/3/26", "5th of March 2026"},
        {QDate(2026, 12, 11), "11/12/26", "11th of December 2026"},
        {QDate(2009, 1, 1), "1/1/09", "1st of January 2009"},
        {QDate(2000, 2, 29), "29/2/00", "29th of February 2000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qm::editor::shortDate(c.date), QLatin1StringView(c.shortForm));
        EXPECT_EQ(qm::editor::longDate(c.date), QLatin1StringView(c.longForm));
    }
}

} // namespace
