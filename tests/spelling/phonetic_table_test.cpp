/*
 * Checks the phonetic table, which maps each grapheme segment to a row of alternative spellings.
 * Each alternative has a condition on the surrounding segments and an action. The apply helper
 * finds a row, runs applyRow over a SegmentContext and records every text handed on, every pause
 * and the updated blank counter. Positions count from 1, and the prefix is the text already built
 * before the segment. Counts and orders below are exact, so any edit to the table must keep them
 * in step.
 */
#include "spelling/graphemes.h"
#include "spelling/phonetic_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace qm::spelling;

struct Applied {
    // In a drop the segment is left out, so only the prefix is handed on.
    std::vector<std::string> tried; // texts handed on, in order (a drop hands on the prefix)
    int blank = 0;
    std::vector<int> pauses;
};

Applied apply(std::string_view segmentText, std::vector<std::string_view> segments, int position,
              std::string_view prefix = "", int blank = 0) {
    Applied out;
    // Seeded before applyRow because the row reads and updates the counter through this field.
    out.blank = blank;
    const PhoneticRow* row = findPhoneticRow(segmentText);
    // Records a failure for an unknown segment and returns an empty result rather than
    // dereferencing null.
    EXPECT_NE(row, nullptr) << segmentText;
    if (!row)
        return out;
    // A working buffer for applyRow, which builds each candidate from prefix plus alternative.
    std::string scratch;
    const SegmentContext context{segments, position, prefix};
    applyRow(
        *row, context, out.blank, scratch, [&](std::string_view t) { out.tried.emplace_back(t); },
        [&](int ms) { out.pauses.push_back(ms); });
    return out;
}

bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(PhoneticTable, HasEveryRowInMatchingOrder) {
    const auto rows = phoneticRows();
    // 175 rows with 1250 alternatives in total.
    ASSERT_EQ(rows.size(), 175u);
    EXPECT_EQ(rows.front().segment, "e");
    EXPECT_EQ(rows[1].segment, "er");
    EXPECT_EQ(rows.back().segment, "'");
    std::size_t alternatives = 0;
    for (const PhoneticRow& r : rows)
        alternatives += r.alternatives.size();
    EXPECT_EQ(alternatives, 1250u);
}

TEST(PhoneticTable, EveryRowTriesItsSegmentFirst) {
    for (const PhoneticRow& r : phoneticRows()) {
        ASSERT_FALSE(r.alternatives.empty()) << r.segment;
        const Alternative& first = r.alternatives.front();
        // ghoti is the one row whose first alternative pauses instead of spelling its segment.
        if (r.segment == "ghoti") {
            EXPECT_EQ(first.act, Act::Pause);
            continue;
        }
        EXPECT_EQ(first.text, r.segment) << r.segment;
        EXPECT_EQ(first.when, When::Always) << r.segment;
        EXPECT_EQ(first.act, Act::Spell) << r.segment;
    }
}

TEST(PhoneticTable, EveryGraphemeButWhAndYyHasARowAndEveryRowIsAGrapheme) {
    const auto graphemes = graphemeArray();
    std::vector<std::string_view> withoutRow;
    for (std::string_view g : graphemes)
        if (!findPhoneticRow(g))
            withoutRow.push_back(g);
    // Of all graphemes, exactly "wh" and "yy" lack a row, and no row has a segment outside the
    // grapheme list.
    EXPECT_EQ(withoutRow, (std::vector<std::string_view>{"wh", "yy"}));
    for (const PhoneticRow& r : phoneticRows())
        EXPECT_NE(std::find(graphemes.begin(), graphemes.end(), r.segment), graphemes.end()) << r.segment;
}

TEST(PhoneticTable, LlRowTriesTheWordAsWrittenFirst) {
    EXPECT_EQ(apply("ll", {"ll"}, 1).tried, (std::vector<std::string>{"ll", "'ll", "l"}));
}

TEST(PhoneticTable, SingleSegmentATriesThirtyTwoSpellings) {
    const Applied a = apply("a", {"a"}, 1);
    EXPECT_EQ(a.tried.size(), 32u);
    // The first eight alternatives of "a" in their fixed order. The list also holds the accented
    // à.
    EXPECT_EQ(std::vector<std::string>(a.tried.begin(), a.tried.begin() + 8),
              (std::vector<std::string>{"a", "ha", "ough", "re", "our", "ow", "ar", "er"}));
    EXPECT_EQ(a.tried.back(), "aa");
    EXPECT_TRUE(has(a.tried, "\xE0")); // à
}

TEST(PhoneticTable, PlainRowsAreTriedInOrderAfterThePrefix) {
    // Every alternative is prefixed: with prefix "x", "ph" tries "xph", "xth", "xf" and "xv".
    EXPECT_EQ(apply("ph", {"f", "ph"}, 2, "x").tried, (std::vector<std::string>{"xph", "xth", "xf", "xv"}));
    EXPECT_EQ(apply("tion", {"tion"}, 1).tried,
              (std::vector<std::string>{"tion", "sion", "ssion", "shun", "shn", "shon"}));
    EXPECT_EQ(apply("'", {"'"}, 1).tried, (std::vector<std::string>{"'"}));
    // Repeated alternatives are tried as often as they are listed.
    const Applied i = apply("i", {"b", "i"}, 2, "b");
    EXPECT_EQ(std::count(i.tried.begin(), i.tried.end(), "bigh"), 2);
    // A repeated alternative is not deduplicated. "by" is tried twice, once from a condition on
    // position 2 and once later in the row.
    EXPECT_EQ(std::count(i.tried.begin(), i.tried.end(), "by"), 2); // at position 2, and later
}

struct ConditionCase {
    const char* name;
    std::string_view segment;
    std::vector<std::string_view> segments;
    int position;
    std::string_view prefix;
    std::vector<std::string> present; // tried
    std::vector<std::string> absent;  // not tried
};

class PhoneticConditions : public testing::TestWithParam<ConditionCase> {};

TEST_P(PhoneticConditions, TryExactlyTheSpellingsTheirConditionsAllow) {
    const ConditionCase& c = GetParam();
    const Applied a = apply(c.segment, c.segments, c.position, c.prefix);
    for (const std::string& p : c.present)
        EXPECT_TRUE(has(a.tried, p)) << c.name << ": " << p;
    for (const std::string& p : c.absent)
        EXPECT_FALSE(has(a.tried, p)) << c.name << ": " << p;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PhoneticConditions,
    testing::Values(
        ConditionCase{"e at 1", "e", {"e", "t"}, 1, "", {"he", "hea", "\xEA", "eig"}, {}},
        ConditionCase{"e at 2", "e", {"t", "e"}, 2, "t", {"ta", "t\xE9"}, {"the", "thea"}},
        ConditionCase{"ee at 1", "ee", {"ee", "l"}, 1, "", {"he", "hee"}, {}},
        ConditionCase{"ee at 2", "ee", {"f", "ee"}, 2, "f", {"fea"}, {"fhe", "fhee"}},
        ConditionCase{"a last", "a", {"d", "a"}, 2, "d", {"dough", "dre", "dar"}, {"dha"}},
        ConditionCase{"a middle", "a", {"c", "a", "t"}, 2, "c", {"cer"}, {"cough", "cha"}},
        ConditionCase{"i at 1", "i", {"i", "t"}, 1, "", {"hi", "i'", "igh"}, {}},
        ConditionCase{"i at 3", "i", {"b", "r", "i"}, 3, "br", {"bre"}, {"brhi", "bri'"}},
        ConditionCase{"r ong", "r", {"r", "o", "n", "g"}, 1, "", {"wr", "rh"}, {}},
        ConditionCase{"t at 1", "t", {"t", "o"}, 1, "", {"pt", "bt"}, {"ed"}},
        ConditionCase{"t last", "t", {"a", "t"}, 2, "a", {"aed", "abt"}, {"apt"}},
        ConditionCase{"t patien", "t", {"p", "a", "t", "ie", "n", "t"}, 6, "patien", {"patien", "patient"}, {}},
        ConditionCase{"o then l", "o", {"o", "l", "l"}, 1, "", {"ho", "oa"}, {}},
        ConditionCase{"o later l", "o", {"g", "o", "l"}, 2, "g", {"goa", "gho"}, {"ggo"}},
        ConditionCase{"s last", "s", {"a", "s"}, 2, "a", {"ace", "az"}, {}},
        ConditionCase{"s middle", "s", {"s", "a"}, 1, "", {"sc"}, {"ce"}},
        ConditionCase{"l welco all", "l", {"w", "e", "l", "c", "o", "m", "e"}, 3, "we", {"wel", "weal"}, {"weall"}},
        ConditionCase{"l after 3", "l", {"b", "a", "l", "l"}, 4, "bal", {"balall", "bal'll"}, {}},
        ConditionCase{"c before s", "c", {"a", "c", "s"}, 2, "a", {"ax", "ak"}, {}},
        ConditionCase{"u at 1", "u", {"u", "p"}, 1, "", {"you", "yu", "hu", "uu"}, {}},
        ConditionCase{"u at 2", "u", {"b", "u"}, 2, "b", {"bure"}, {"byou"}},
        ConditionCase{"d does", "d", {"d", "u", "z"}, 1, "", {"does", "th"}, {"ed", "'d"}},
        ConditionCase{"d last", "d", {"a", "d"}, 2, "a", {"aed", "a'd"}, {"ath", "adoes"}},
        ConditionCase{"h oo", "h", {"h", "oo", "k"}, 1, "", {"wh", "hh"}, {"th"}},
        ConditionCase{"h te", "h", {"h", "t", "e"}, 1, "", {"th", "wh"}, {}},
        ConditionCase{"ha at 1", "ha", {"ha", "t"}, 1, "", {"ha", "a"}, {}},
        ConditionCase{"f before t", "f", {"f", "t"}, 1, "", {"for", "ugh"}, {}},
        ConditionCase{"f plain", "f", {"f", "i"}, 1, "", {"ph"}, {"for"}},
        ConditionCase{"w what", "w", {"w", "o", "t"}, 1, "", {"what", "wh"}, {"ll", "l"}},
        ConditionCase{"w wh", "w", {"w", "e", "n"}, 1, "", {"wh", "ww"}, {"what"}},
        ConditionCase{"w later", "w", {"s", "w", "i"}, 2, "s", {"sll", "sl", "sww"}, {}},
        ConditionCase{"k came", "k", {"k", "a", "m"}, 1, "", {"c", "cqu", "q"}, {}},
        ConditionCase{"k came e", "k", {"k", "a", "m", "e"}, 1, "", {"c"}, {}},
        ConditionCase{"kw", "kw", {"kw", "i", "k"}, 1, "", {"qu", "queu"}, {}}),
    [](const testing::TestParamInfo<ConditionCase>& info) {
        // Test parameter names may contain only letters, digits and underscores, so spaces and
        // other signs become '_'.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(PhoneticTable, KameOnlyWhenTheFourthSegmentIsEOrMissing) {
    const Applied kame = apply("k", {"k", "a", "m", "e"}, 1);
    const Applied kamp = apply("k", {"k", "a", "m", "p"}, 1);
    // "c" is tried twice for kame (the condition, then the row's own "c"), once otherwise.
    EXPECT_EQ(std::count(kame.tried.begin(), kame.tried.end(), "c"), 2);
    EXPECT_EQ(std::count(kamp.tried.begin(), kamp.tried.end(), "c"), 1);
    EXPECT_EQ(kame.tried[1], "c");
}

TEST(PhoneticTable, TheDropsOfRAndWAreCountedAndNeverAtPositionOne) {
    // Position 1: no drop, no count.
    const Applied r1 = apply("r", {"r", "a"}, 1);
    // At position 1 an "r" neither drops nor counts.
    EXPECT_FALSE(has(r1.tried, ""));
    EXPECT_EQ(r1.blank, 0);
    // Position 2: the prefix itself is handed on, and counted.
    const Applied r2 = apply("r", {"b", "r"}, 2, "b");
    EXPECT_EQ(r2.tried[1], "b");
    EXPECT_EQ(r2.blank, 1);
    // Once three drops have been offered, no more.
    const Applied r3 = apply("r", {"b", "r"}, 2, "b", 3);
    EXPECT_FALSE(has(r3.tried, "b"));
    EXPECT_EQ(r3.blank, 3);
    const Applied w2 = apply("w", {"s", "w", "a"}, 2, "s");
    EXPECT_TRUE(has(w2.tried, "s"));
    EXPECT_EQ(w2.blank, 1);
}

TEST(PhoneticTable, DropsThatLeaveTheCounterAlone) {
    // This drop hands on the empty prefix even at position 1 but does not touch the counter,
    // unlike the counted drops of "r" and "w".
    const Applied wo = apply("w", {"w", "o", "r", "d"}, 1); // segment 2 "o", not "what"
    EXPECT_EQ(wo.tried[1], "");                           // the drop of an empty prefix
    EXPECT_EQ(wo.blank, 0);
    const Applied dg = apply("d", {"e", "d", "g"}, 2, "e");
    EXPECT_EQ(dg.tried[1], "e");
    EXPECT_EQ(dg.blank, 0);
    const Applied g = apply("g", {"e", "d", "g"}, 3, "ed");
    EXPECT_EQ(g.tried[1], "ed");
    EXPECT_EQ(g.blank, 0);
    const Applied t = apply("t", {"p", "a", "t", "ie", "n", "t"}, 6, "patien");
    EXPECT_EQ(t.tried.back(), "patien");
    EXPECT_EQ(t.blank, 0);
}

TEST(PhoneticTable, NAndLCountWithoutOfferingADrop) {
    // An "n" after position 1 counts without offering the drop. At 3 the count stops, staying at
    // 3.
    const Applied n2 = apply("n", {"a", "n"}, 2, "a");
    EXPECT_EQ(n2.blank, 1);
    EXPECT_FALSE(has(n2.tried, "a"));
    EXPECT_EQ(apply("n", {"n", "o"}, 1).blank, 0);
    EXPECT_EQ(apply("n", {"a", "n"}, 2, "a", 3).blank, 3);
    // An "l" at position 6 counts even with the counter at 3, going to 4. The same "l" at position
    // 3, after "be", does not count.
    EXPECT_EQ(apply("l", {"w", "e", "l", "c", "o", "l"}, 6, "welco").blank, 1);
    EXPECT_EQ(apply("l", {"w", "e", "l", "c", "o", "l"}, 6, "welco", 3).blank, 4);
    EXPECT_EQ(apply("l", {"b", "e", "l"}, 3, "be").blank, 0);
}

TEST(PhoneticTable, GhotiPausesThenGivesOnlyFish) {
    const Applied a = apply("ghoti", {"ghoti"}, 1);
    // The row pauses once for 1500 ms, then offers only "fish".
    EXPECT_EQ(a.tried, (std::vector<std::string>{"fish"}));
    EXPECT_EQ(a.pauses, (std::vector<int>{1500}));
}

TEST(PhoneticTable, WhAndYyHaveNoRow) {
    EXPECT_EQ(findPhoneticRow("wh"), nullptr);
    EXPECT_EQ(findPhoneticRow("yy"), nullptr);
    // Lookup compares exactly, so an upper-case segment has no row.
    EXPECT_EQ(findPhoneticRow("E"), nullptr); // exact comparison of the lower-case segment
}

} // namespace
