// The short list best guess first offers: where the ranked list is cut.

#include "spelling/short_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace qm::spelling;

// A ranked list of words w1, w2, ... with these scores.
std::vector<RankedWord> listOf(const std::vector<double>& scores)
{
    std::vector<RankedWord> list;
    for (std::size_t i = 0; i < scores.size(); ++i)
        list.push_back({"w" + std::to_string(i + 1), scores[i]});
    return list;
}

struct CutCase {
    const char* name;
    std::vector<double> scores;
    double margin;
    std::size_t kept;
};

class ShortLists : public testing::TestWithParam<CutCase> {};

TEST_P(ShortLists, CutWhereTheScoresFallBelowTheMargin)
{
    const CutCase& c = GetParam();
    ShortListRule rule;
    rule.margin = c.margin;
    const std::vector<RankedWord> list = listOf(c.scores);
    const std::vector<RankedWord> cut = cutToShortList(list, rule);
    ASSERT_EQ(cut.size(), c.kept) << c.name;
    for (std::size_t i = 0; i < cut.size(); ++i) {
        EXPECT_EQ(cut[i].word, list[i].word) << c.name; // the order stays
        EXPECT_EQ(cut[i].score, list[i].score) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortLists,
    testing::Values(
        // Within the margin of the best: w6 (2.0 below) stays, w7 (2.5 below) goes.
        CutCase{"margin", {5, 4.5, 4, 3.8, 3.5, 3, 2.5, 2}, 2.0, 6},
        // Only the best is within the margin: the first page still stays whole.
        CutCase{"fewest", {9, 1, 0.5, 0, -1, -2, -3}, 2.0, 4},
        // Every word within the margin: three pages and no more.
        CutCase{"most", {9, 9, 8.5, 8.5, 8, 8, 8, 8, 7.5, 7.5, 7.5, 7.5, 7, 7, 7, 7, 7}, 5.0, 12},
        // All scores equal: nothing falls below the margin, however small.
        CutCase{"all equal", std::vector<double>(20, -3.25), 0.0, 12},
        // Fewer words than a page: all of them, even far below the best.
        CutCase{"fewer than a page", {4, -10, -20}, 1.0, 3}, CutCase{"one word", {-7}, 1.0, 1},
        CutCase{"empty", {}, 1.0, 0},
        // A margin of nothing keeps the first page and the words tied with the best.
        CutCase{"ties with the best", {3, 3, 3, 3, 3, 3, 2.9}, 0.0, 6}),
    [](const testing::TestParamInfo<CutCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

TEST(ShortLists, TheFewestAndTheMostCanBeSetAndTheWordsComeOutInOrder)
{
    ShortListRule rule;
    rule.margin = 100;
    rule.fewest = 2;
    rule.most = 3;
    EXPECT_EQ(wordsOf(cutToShortList(listOf({1, 0, -1, -2}), rule)),
              (std::vector<std::string>{"w1", "w2", "w3"}));
    rule.margin = 0.5;
    EXPECT_EQ(wordsOf(cutToShortList(listOf({1, 0, -1, -2}), rule)),
              (std::vector<std::string>{"w1", "w2"}));
}

} // namespace
