#include "search_test_store.h"

#include "spelling/candidate_merge.h"
#include "spelling/similarity_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace qm::spelling;
using Words = std::vector<std::string>;

struct ScoreCase {
    const char* d;
    const char* v;
    std::optional<int> score;
};

class SimilarityScoring : public testing::TestWithParam<ScoreCase> {};

TEST_P(SimilarityScoring, ScoresLetterByLetter) {
    EXPECT_EQ(similarityScore(GetParam().d, GetParam().v), GetParam().score) << GetParam().d << " / " << GetParam().v;
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, SimilarityScoring,
    testing::Values(ScoreCase{"knife", "knife", 100},      // equal lengths: 20 a letter
                    ScoreCase{"ghost", "ghoti", 90},       // 20+20+20, t one on (15), past the end (15)
                    ScoreCase{"xyz", "xqz", 40},
                    ScoreCase{"cat", "act", 50},           // letters swapped earn 15 each
                    ScoreCase{"tac", "cat", 35},
                    ScoreCase{"abcde", "abc", 30},         // every position past v earns 15; 60 / 2
                    ScoreCase{"aaaa", "aa", 22},           // 45 / 2 = 22.5: the half goes to the even 22
                    ScoreCase{"phone", "fone", std::nullopt},  // 45 < 10 x 5
                    ScoreCase{"gosh", "ghoti", std::nullopt},  // 30 < 40
                    ScoreCase{"acbde", "abc", std::nullopt},   // 45 / 2 rounds to 22 < 25
                    ScoreCase{"bax", "abcd", std::nullopt}));

TEST(NearWords, KeepsTheBestEight) {
    NearWords near;
    const Words words{"w1", "w2", "w3", "w4", "w5", "w6", "w7", "w8", "w9", "w10"};
    const std::vector<int> scores{50, 60, 40, 70, 40, 80, 90, 30, 45, 30};
    for (std::size_t i = 0; i < words.size(); ++i)
        near.offer(words[i], scores[i]);
    std::vector<std::string> kept;
    for (const ScoredWord& w : near.sorted())
        kept.emplace_back(w.word);
    // w9 (45) replaced w8 (30, the lowest); w10 (30) is not above the lowest left (40).
    EXPECT_EQ(kept, (Words{"w7", "w6", "w4", "w2", "w1", "w9", "w3", "w5"}));
}

TEST(NearWords, AWordCanHoldTwoSlotsWhenItStandsAfterTheLowest) {
    NearWords near;
    near.offer("low", 10);
    near.offer("dup", 50);
    const Words others{"x0", "x1", "x2", "x3", "x4", "x5"}; // the slots keep views of the words
    for (const std::string& x : others)
        near.offer(x, 60);
    near.offer("dup", 55); // replaces slot 1 ("low"); "dup" in slot 2 is not looked at
    const auto sorted = near.sorted();
    ASSERT_EQ(sorted.size(), 8u);
    int dups = 0;
    for (const ScoredWord& w : sorted)
        dups += w.word == "dup";
    EXPECT_EQ(dups, 2);
    // The merge shows it once.
    const Words merged = mergeSuggestions({}, sorted);
    EXPECT_EQ(std::count(merged.begin(), merged.end(), "dup"), 1);
}

struct VariantCase {
    const char* o;
    const char* v;
    std::optional<std::string> next;
};

class ScanVariants : public testing::TestWithParam<VariantCase> {};

TEST_P(ScanVariants, FirstRuleThatApplies) {
    EXPECT_EQ(nextVariant(GetParam().o, GetParam().v), GetParam().next) << GetParam().o << " / " << GetParam().v;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ScanVariants,
    testing::Values(VariantCase{"zazz", "zazz", "zasz"},       // 1: a z after the first letter
                    VariantCase{"kat", "kat", "cat"},          // 2
                    VariantCase{"nife", "nife", "knife"},      // 3
                    VariantCase{"nife", "knife", "pnife"},     // 4
                    VariantCase{"nife", "pnife", "gnife"},     // 5
                    VariantCase{"nife", "gnife", std::nullopt},
                    VariantCase{"cat", "cat", "kat"},          // 6
                    VariantCase{"cat", "kat", "sat"},          // 7
                    VariantCase{"fone", "fone", "thone"},      // 8
                    VariantCase{"fone", "thone", "phone"},     // 9
                    VariantCase{"fifth", "thifth", "phiphth"}, // 9: the first f from the third letter on
                    VariantCase{"sell", "sell", "cell"},       // 10
                    VariantCase{"terible", "terible", "pterible"}, // 11: more than six letters
                    VariantCase{"tereble", "pterible", std::nullopt},
                    VariantCase{"tere", "tere", std::nullopt},
                    VariantCase{"rite", "rite", "write"},      // 12
                    VariantCase{"unt", "unt", "ant"},          // 13
                    VariantCase{"it", "it", "et"},             // 14
                    VariantCase{"eny", "eny", "iny"},          // 15
                    VariantCase{"wen", "wen", "when"},         // 16
                    VariantCase{"Wen", "Wen", "when"},         // 16: any case
                    VariantCase{"wahe", "wahe", std::nullopt}, // third letter "h"
                    VariantCase{"wen", "when", std::nullopt},
                    VariantCase{"nashun", "gnashun", "gnation"}, // 17
                    VariantCase{"xxshunxshn", "xxshunxshn", "xxtion"},
                    VariantCase{"ashnshon", "ashnshon", "ashntion"}, // "shon" is looked for first
                    VariantCase{"ashntion", "ashntion", "ation"},
                    VariantCase{"bat", "bat", std::nullopt}));

TEST(SimilarityScan, EndsForEveryWord) {
    const auto store = qmtest::makeStore({"station", "nation", "cushion"});
    EXPECT_EQ(scanSimilarWords("xxshunxshn", *store).passes, 2);
    // Every z after the first letter is replaced in turn, again after each new initial.
    EXPECT_EQ(scanSimilarWords("nzz", *store).passes, 1 + 2 + 1 + 2 + 1 + 2 + 1 + 2);
    std::mt19937 random(7);
    const std::string letters = "abcdefghijklmnopqrstuvwxyzhhnnoossuu";
    const Words parts{"shon", "shun", "shn", "z", "kn", "ph", "th", "wh"};
    for (int n = 0; n < 3000; ++n) {
        std::string word;
        const int length = 1 + static_cast<int>(random() % 12);
        while (static_cast<int>(word.size()) < length)
            word += random() % 3 == 0 ? parts[random() % parts.size()] : std::string(1, letters[random() % letters.size()]);
        EXPECT_LT(scanSimilarWords(word, *store).passes, maxScanPasses(word.size())) << word;
    }
}

TEST(SimilarityScan, ScansTheGroupsOfTheVariantsAndKeepsTheBest) {
    const auto store = qmtest::makeStore({"knife", "nine", "life", "phone", "thorn", "fine", "fern"});
    const SimilarityScan nife = scanSimilarWords("nife", *store);
    ASSERT_FALSE(nife.nearWords.empty());
    EXPECT_EQ(nife.nearWords.front().word, "knife");
    const SimilarityScan fone = scanSimilarWords("fone", *store);
    bool phone = false;
    for (const ScoredWord& w : fone.nearWords)
        phone = phone || w.word == "phone";
    EXPECT_TRUE(phone);
    // Entries more than three letters longer or shorter than the word are not scored.
    const auto lengths = qmtest::makeStore({"abc", "abcdefgh"});
    EXPECT_TRUE(scanSimilarWords("abcd", *lengths).nearWords.size() == 1);
}

TEST(SuggestionMerge, FirstSimilarWordGoesFourth) {
    const std::vector<std::string> near{"s1", "s2"};
    auto scored = [](const Words& w) {
        std::vector<ScoredWord> out;
        int score = 100;
        for (const std::string& s : w)
            out.push_back({s, score--});
        return out;
    };
    // Keeps views into `near`.
    const auto sims = scored(near);
    EXPECT_EQ(mergeSuggestions({"c1", "c2"}, sims), (Words{"c1", "c2", "s1", "s2"}));
    EXPECT_EQ(mergeSuggestions({"c1", "c2", "c3"}, sims), (Words{"c1", "c2", "c3", "s1", "s2"}));
    EXPECT_EQ(mergeSuggestions({"c1", "c2", "c3", "c4"}, sims), (Words{"c1", "c2", "c3", "s1", "c4", "s2"}));
    EXPECT_EQ(mergeSuggestions({"c1", "c2", "c3", "c4", "c5", "c6"}, sims),
              (Words{"c1", "c2", "c3", "s1", "c5", "c4", "c6", "s2"}));
    // Fewer than two candidates, or fewer candidates than similar words: similar words follow.
    EXPECT_EQ(mergeSuggestions({"c1"}, sims), (Words{"c1", "s1", "s2"}));
    const std::vector<std::string> many{"s1", "s2", "s3"};
    const auto simsMany = scored(many);
    EXPECT_EQ(mergeSuggestions({"c1", "c2"}, simsMany), (Words{"c1", "c2", "s1", "s2", "s3"}));
    // A single similar word is not lost when the phonetic stage found nothing.
    const std::vector<std::string> one{"s1"};
    EXPECT_EQ(mergeSuggestions({}, scored(one)), (Words{"s1"}));
    EXPECT_EQ(mergeSuggestions({}, {}), Words{});
    // Similar words that are candidates already leave the similar list (and count against L).
    const std::vector<std::string> overlap{"c2", "s1"};
    EXPECT_EQ(mergeSuggestions({"c1", "c2"}, scored(overlap)), (Words{"c1", "c2", "s1"}));
}

TEST(SuggestionMerge, StopsAt41Words) {
    Words candidates;
    for (int i = 0; i < 60; ++i)
        candidates.push_back("c" + std::to_string(i));
    const std::vector<std::string> near{"s1"};
    const Words merged = mergeSuggestions(candidates, {{near[0], 50}});
    ASSERT_EQ(merged.size(), 41u);
    EXPECT_EQ(merged[3], "s1");
    EXPECT_EQ(merged[4], "c4");
    EXPECT_EQ(merged[5], "c3");
}

} // namespace
