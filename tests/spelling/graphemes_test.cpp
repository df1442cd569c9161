/*
 * Checks the grapheme list and the cutter that splits a word into graphemes. The list is tested
 * both as the array returned by graphemeArray and as the GraphemeList string. The cutter is tested
 * on a table of words, each with its expected outcome and segments. The last test pins down that
 * segments come back in the order the letters stand, even when longer graphemes are matched first.
 */
#include "spelling/graphemes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace qm::spelling;
using Outcome = GraphemeCut::Outcome;

TEST(Graphemes, ListHoldsTheFourLiteralsInOrder) {
    const auto g = graphemeArray();
    // ASSERT stops the test here, so the indexing below never runs on a list of the wrong size.
    ASSERT_EQ(g.size(), 178u);
    EXPECT_EQ(g.front(), "aught");
    EXPECT_EQ(g[4], "ghoti");
    EXPECT_EQ(g.back(), "'");
    EXPECT_EQ(std::count(g.begin(), g.end(), "kw"), 2);
    // Each literal starts where the previous one ended.
    EXPECT_EQ(std::find(g.begin(), g.end(), "psy") - std::find(g.begin(), g.end(), "awz"), 1);
    EXPECT_EQ(std::find(g.begin(), g.end(), "ow") - std::find(g.begin(), g.end(), "zh"), 1);
    EXPECT_EQ(std::find(g.begin(), g.end(), "pp") - std::find(g.begin(), g.end(), "zz"), 1);
    // The string has a space at each end and no double space, so it holds no empty item.
    EXPECT_TRUE(GraphemeList.starts_with(' '));
    EXPECT_TRUE(GraphemeList.ends_with(' '));
    EXPECT_EQ(GraphemeList.find("  "), std::string_view::npos);
}

struct CutCase {
    std::string word;
    Outcome outcome;
    std::vector<std::string_view> segments;
};

class GraphemeCutting : public testing::TestWithParam<CutCase> {};

TEST_P(GraphemeCutting, CutsGreedilyIntoLongestGraphemes) {
    // Segments from an Incomplete or TooLong cut are expected to be empty.
    const GraphemeCut cut = cutIntoGraphemes(GetParam().word);
    EXPECT_EQ(cut.outcome, GetParam().outcome);
    EXPECT_EQ(cut.segments, GetParam().segments);
}

INSTANTIATE_TEST_SUITE_P(
    Words, GraphemeCutting,
    testing::Values(CutCase{"fone", Outcome::Complete, {"f", "one"}},
                    CutCase{"nife", Outcome::Complete, {"n", "i", "f", "e"}},
                    CutCase{"ghoti", Outcome::Complete, {"ghoti"}},
                    CutCase{"nashun", Outcome::Complete, {"n", "a", "shun"}},
                    CutCase{"night", Outcome::Complete, {"n", "ight"}},
                    CutCase{"what", Outcome::Complete, {"wh", "a", "t"}},
                    CutCase{"yyes", Outcome::Complete, {"yy", "e", "s"}},
                    CutCase{"Phone", Outcome::Complete, {"ph", "one"}}, // found ignoring case
                    CutCase{"dont'", Outcome::Complete, {"d", "o", "n", "t", "'"}},
                    CutCase{"caf\xE9", Outcome::Incomplete, {}},     // é is no grapheme
                    CutCase{"b2b", Outcome::Incomplete, {}},
                    CutCase{"", Outcome::Complete, {}},
                    CutCase{std::string(20, 'b'), Outcome::Complete, std::vector<std::string_view>(10, "bb")},
                    CutCase{std::string(21, 'x'), Outcome::TooLong, {}},
                    CutCase{"abcdefghijklmnopqrstu", Outcome::TooLong, {}}));

TEST(Graphemes, SegmentsComeInLetterOrderWhateverTheirLength) {
    // "tion" is found before "ss", "ss" before "a".
    EXPECT_EQ(cutIntoGraphemes("assotion").segments, (std::vector<std::string_view>{"a", "ss", "o", "tion"}));
}

} // namespace
