// The shortcuts that let the search and the ranking skip work without changing an answer: the
// scan's test of an entry's length, the store's index of where entries start, the prefix
// filter of the phonetic search and the edit cost that stops past a limit.

#include "store_fixtures.h"

#include "spelling/delimited_index.h"
#include "spelling/similarity_scan.h"
#include "spelling/spelling_edit_cost.h"
#include "spelling/word_store.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using namespace qm::spelling;

struct LengthCase {
    const char* entry;
    const char* variant;
    int floor;
    bool may; // whether an entry of that length may score above the floor
};

class ScanLengths : public testing::TestWithParam<LengthCase> {};

TEST_P(ScanLengths, AnEntryOfALengthThatCannotBeatTheFloorScoresNothing)
{
    const LengthCase& c = GetParam();
    const std::string entry = c.entry, variant = c.variant;
    EXPECT_EQ(mayScoreAbove(entry.size(), variant.size(), c.floor), c.may)
        << entry << " / " << variant << " above " << c.floor;
    // The entry given is the best of its length the variant could meet: when the length cannot
    // beat the floor, not even it scores; when it can, it does.
    EXPECT_EQ(similarityScoreAbove(entry, variant, c.floor).has_value(), c.may)
        << entry << " / " << variant << " above " << c.floor;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScanLengths,
    testing::Values(LengthCase{"house", "house", 99, true}, // equal lengths: 20 a letter
                    LengthCase{"house", "house", 100, false},
                    LengthCase{"houses", "house", 74, true}, // one longer: 15 a letter but one
                    LengthCase{"houses", "house", 75, false},
                    LengthCase{"housest", "house", 44, true}, // two longer: halved, rounded
                    LengthCase{"housest", "house", 45, false},
                    LengthCase{"hous", "housing", 14, true}, // three shorter: a third
                    LengthCase{"hous", "housing", 15, false},
                    LengthCase{"h", "hou", -1, false}, // below the threshold whatever the floor
                    LengthCase{"", "", -1, true}, LengthCase{"", "", 0, false}));

TEST(EntryStarts, EveryEntryOfAGroupInTextOrderAndThePlaceAfterTheLast)
{
    WordStore::Texts texts;
    texts.WordGroups[3] = qmtest::groupText({{"cat", '-'}, {"Cathedral", '*'}, {"c", '-'}});
    texts.WordGroups[4] = "\r\ndog -\r\nbroken"; // the last line has no space: no entry
    const WordStore store(std::move(texts));
    auto words = [&](int group) {
        std::vector<std::string> out;
        const std::vector<std::uint32_t>& starts = store.entryStarts(group);
        for (std::size_t k = 0; k + 1 < starts.size(); ++k)
            out.push_back(store.WordGroups(group).substr(starts[k], starts[k + 1] - starts[k] - 4));
        return out;
    };
    EXPECT_EQ(words(3), (std::vector<std::string>{"cat", "Cathedral", "c"}));
    EXPECT_EQ(store.entryStarts(3).back(), store.WordGroups(3).size());
    EXPECT_EQ(words(4), (std::vector<std::string>{"dog"}));
    for (int group : {0, 1, 21, -1})
        EXPECT_TRUE(store.entryStarts(group).empty()) << group;
}

TEST(PrefixFilter, AnswersLikeTheLiteralSearch)
{
    const std::string text =
        qmtest::groupText({{"Cat", '-'}, {"catalogue", '-'}, {"dog", '*'}, {"do", '-'}}) +
        "tail-without-space";
    const DelimitedIndex index(text, {'\n', ' ', true, true});
    for (const char* prefix : {"c",
                               "C",
                               "ca",
                               "CAT",
                               "cata",
                               "catalogue",
                               "catalogues",
                               "catx",
                               "d",
                               "do",
                               "dog",
                               "dogs",
                               "x",
                               "t",
                               "tail",
                               "tail-without-space",
                               "tail-without-space!",
                               "a",
                               "-",
                               "\r",
                               ""})
        EXPECT_EQ(index.hasPrefixIgnoringCase(text, prefix),
                  literalFindPrefixIgnoringCase(text, '\n', prefix).has_value())
            << prefix;
}

struct LimitCase {
    const char* typed;
    const char* word;
    double limit;
};

class EditCostLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(EditCostLimits, StopsOnlyPastTheLimitWithABoundOnTheCost)
{
    const LimitCase& c = GetParam();
    const SpellingEditCost cost(c.typed);
    const double full = cost.to(c.word);
    bool exact = false;
    const double got = cost.to(c.word, c.limit, exact);
    if (exact) {
        EXPECT_EQ(got, full) << c.typed << " / " << c.word;
    } else {
        EXPECT_GT(got, c.limit) << c.typed << " / " << c.word;
        EXPECT_LE(got, full) << c.typed << " / " << c.word;
    }
    // Under the limit the cost always comes out whole.
    if (full <= c.limit)
        EXPECT_TRUE(exact) << c.typed << " / " << c.word;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditCostLimits,
    testing::Values(LimitCase{"fone", "phone", 0.1}, LimitCase{"fone", "phone", 0.3},
                    LimitCase{"fone", "phone", 5}, LimitCase{"nite", "night", 0.2},
                    LimitCase{"xzxz", "excuse", 0.5}, LimitCase{"xzxz", "excuse", 1.5},
                    LimitCase{"accommodation", "a", 1}, LimitCase{"a", "accommodation", 1},
                    LimitCase{"shus", "tious", 0.39}, LimitCase{"word", "word", 0},
                    LimitCase{"word", "word", -1}, LimitCase{"", "word", 0.5},
                    LimitCase{"qqqqqqqqqqqqqqqqqqqq", "word", 3},
                    LimitCase{"word", "ward", std::numeric_limits<double>::infinity()}));

} // namespace
