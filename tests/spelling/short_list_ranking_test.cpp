// The short list the suggestions panel gets (rankShortList) costs in full only the candidates
// that could reach it: it must be the whole ranked list, filtered and cut, word for word. Also
// the cheap bound on the edit cost that decides which candidates are costed.

#include "fake_search_clock.h"
#include "store_fixtures.h"

#include "spelling/candidate_search.h"
#include "spelling/windows1252.h"
#include "spelling/short_list.h"
#include "spelling/spelling_edit_cost.h"
#include "spelling/suggestion_ranker.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace qm::spelling;

struct BoundCase {
    const char* typed;
    const char* word;
};

class EditCostBounds : public testing::TestWithParam<BoundCase> {};

TEST_P(EditCostBounds, TheBoundIsNeverAboveTheCostAndZeroOnlyForTheSameWord)
{
    const BoundCase& c = GetParam();
    EditPrices cheapStart;
    cheapStart.firstLetter = 0.5;
    EditPrices freeSwaps;
    freeSwaps.swap = 0.0;
    for (const EditPrices& prices : {EditPrices{}, cheapStart, freeSwaps}) {
        const SpellingEditCost cost(c.typed, prices);
        const double bound = cost.lowerBound(c.word);
        EXPECT_LE(bound, cost.to(c.word)) << c.typed << " / " << c.word;
        EXPECT_GE(bound, 0.0);
        if (toLower1252(c.typed) == toLower1252(c.word))
            EXPECT_EQ(bound, 0.0) << c.word;
        else if (prices.swap > 0)
            EXPECT_GT(bound, 0.0) << c.typed << " / " << c.word;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, EditCostBounds,
    testing::Values(BoundCase{"word", "word"}, BoundCase{"Word", "wORD"}, // the same word
                    BoundCase{"hte", "the"},                              // swapped
                    BoundCase{"fone", "phone"},                           // spelt by ear
                    BoundCase{"wa", "weigh"}, BoundCase{"o", "ough"},     // a letter for four
                    BoundCase{"shus", "tious"}, BoundCase{"nite", "night"},
                    BoundCase{"cat", "bat"}, // the first letter
                    BoundCase{"accommodate", "a"}, BoundCase{"", "word"}, BoundCase{"word", ""},
                    BoundCase{"qqqqqqqqqqqqqqqqqqqq", "word"}, BoundCase{"caf\xE9", "CAF\xC9"}));

std::vector<RankedWord> filteredAndCut(std::vector<RankedWord> ranked,
                                       const std::function<bool(std::string_view)>& leftOut,
                                       const ShortListRule& rule)
{
    if (leftOut)
        std::erase_if(ranked, [&](const RankedWord& r) { return leftOut(r.word); });
    return cutToShortList(std::move(ranked), rule);
}

TEST(ShortListRanking, IsTheWholeRankedListFilteredAndCut)
{
    // The shipped dictionary and frequency table: real lists of forty-odd candidates.
    const LoadedDictionaries dictionaries = qmtest::loadShipped();
    std::string error;
    auto table = WordFrequencies::load(qmtest::builtFilesFolder() / kFrequencyTableFile, error);
    if (!table)
        GTEST_SKIP() << "no word frequency table in this build: " << error;
    const RankingData data(std::move(*table));
    qmtest::FakeSearchClock clock;
    const auto user = std::make_shared<const WordList>();

    // Filters that refuse nothing, the likeliest words, most words, every word.
    const std::vector<std::pair<const char*, std::function<bool(std::string_view)>>> filters = {
        {"none", {}},
        {"some", [](std::string_view w) { return w.find('e') != std::string_view::npos; }},
        {"most", [](std::string_view w) { return w.size() % 4 != 0; }},
        {"all", [](std::string_view) { return true; }}};
    ShortListRule tight;
    tight.margin = 0.5;
    ShortListRule wide;
    wide.margin = 100;
    ShortListRule small;
    small.fewest = 1;
    small.most = 3;
    RankingWeights fewListed; // lists longer than the longest kept: the engine's words win
    fewListed.longest = 8;
    RankingWeights swaps; // the swap feature weighted as it was once
    swaps.swapped = 1.5;
    for (const char* typed :
         {"skool",     "ise",      "xzxz",   "sed",        "nite",    "fone",
          "becos",     "freind",   "peple",  "nashun",     "wot",     "enuff",
          "kwik",      "fotograf", "wimmin", "haed",       "fales",   "acompning",
          "chatalkwa", "a",        "q",      "after-noon", "caf\xE9", "qqqqqqqqqqqqqqqqqqqqqqqqq",
          ""}) {
        const CandidateSearchResult r =
            searchCandidates({typed, 25, false}, dictionaries.store, user, clock, std::nullopt);
        for (const RankingWeights& weights : {RankingWeights{}, fewListed, swaps}) {
            const std::vector<RankedWord> ranked =
                rankScored(r.searchedWord, r.suggestions, data, weights);
            for (const auto& [name, leftOut] : filters)
                for (const ShortListRule& rule : {ShortListRule{}, tight, wide, small}) {
                    const std::vector<RankedWord> want = filteredAndCut(ranked, leftOut, rule);
                    const std::vector<RankedWord> got = rankShortList(
                        r.searchedWord, r.suggestions, data, leftOut, weights, {}, rule);
                    ASSERT_EQ(got.size(), want.size()) << typed << ", filter " << name;
                    for (std::size_t i = 0; i < got.size(); ++i) {
                        EXPECT_EQ(got[i].word, want[i].word) << typed << " " << i;
                        EXPECT_EQ(got[i].score, want[i].score) << typed << " " << i;
                    }
                }
        }
    }
}

} // namespace
