// The word pair table: what the data builder writes is read back, how strongly a word goes
// with the one before, and tables that are refused.

#include "store_fixtures.h"

#include "spelling/suggestion_ranker.h"
#include "spelling/word_pairs.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace qm::spelling;

std::string smallPairs()
{
    return WordPairs::text({{"to", "watch", 900},
                            {"to", "wash", 100},
                            {"the", "watch", 50},
                            {"the", "wash", 50},
                            {"the", "dog", 900}});
}

TEST(WordPairs, AWordGoesWithTheOneBeforeByHowMuchMoreOftenThanChance)
{
    std::string error;
    const auto pairs = WordPairs::parse(smallPairs(), error);
    ASSERT_TRUE(pairs) << error;
    EXPECT_EQ(pairs->pairCount(), 5u);
    // 900 of the 2000 counted pairs, where "to" starts 1000 and "watch" ends 950.
    EXPECT_NEAR(pairs->association("to", "watch"), std::log1p(900.0 * 2000 / (1000.0 * 950)), 1e-5);
    EXPECT_GT(pairs->association("to", "watch"), pairs->association("to", "wash"));
    EXPECT_GT(pairs->association("the", "wash"), pairs->association("the", "watch"));
    EXPECT_DOUBLE_EQ(pairs->association("To", "WATCH"), pairs->association("to", "watch"));
    // Unlisted pairs, the other order, unknown words and no word before say nothing.
    EXPECT_EQ(pairs->association("to", "dog"), 0.0);
    EXPECT_EQ(pairs->association("watch", "to"), 0.0);
    EXPECT_EQ(pairs->association("zorg", "watch"), 0.0);
    EXPECT_EQ(pairs->association("", "watch"), 0.0);
    EXPECT_EQ(pairs->association("to", ""), 0.0);
}

TEST(WordPairs, AMissingOrCorruptTableIsRefusedWithAReason)
{
    QTemporaryDir dir;
    const auto folder = qmtest::tempPath(dir);
    std::string error;
    EXPECT_FALSE(WordPairs::load(folder / "none.txt", error));
    EXPECT_NE(error.find("none.txt"), std::string::npos);

    const std::string good = smallPairs();
    const std::vector<std::string> corrupt = {
        "",
        std::string(kWordPairsHeader) + "\n",         // no pairs
        "quillmate word pairs 9\nto\twatch\t5\n",     // another layout
        "quillmate word frequencies 1\nthe\t10\t5\n", // the other table
        good + "to\twatch\n",                         // no count
        good + "to\twatch\t0\n",                      // a count of nothing
        good + "to\twatch\t-5\n",
        good + "to\twatch\t5x\n",
        good + "to\t\t5\n",                               // no second word
        good + "\twatch\t5\n",                            // no first word
        good + "to\twatch\t99999999999999999999999999\n", // too big to count
        std::string("\x1f\x8b\x08\x00garbage", 12),       // the packed download
    };
    for (const std::string& text : corrupt) {
        qmtest::writeBytes(folder / "bad.txt", text);
        error.clear();
        EXPECT_FALSE(WordPairs::load(folder / "bad.txt", error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(WordPairs, WithoutAWordBeforeTheRankingIsAsWithoutTheTable)
{
    std::string error;
    const std::string table = WordFrequencies::text({{"watch", 10, 9000},
                                                     {"wash", 10, 30000},
                                                     {"witch", 20, 3000},
                                                     {"to", 10, 900000},
                                                     {"the", 10, 1500000}});
    const RankingData plain(*WordFrequencies::parse(table, error));
    const RankingData withPairs(*WordFrequencies::parse(table, error),
                                WordPairs::parse(WordPairs::text({{"to", "watch", 100000},
                                                                  {"to", "wash", 10},
                                                                  {"the", "wash", 100000},
                                                                  {"the", "watch", 10},
                                                                  {"a", "dog", 1000000000}}),
                                                 error));
    ASSERT_TRUE(withPairs.pairs());
    const std::vector<std::string> engine = {"wash", "witch", "watch"};
    const auto alone = rankSuggestions("wah", engine, plain);
    EXPECT_EQ(rankSuggestions("wah", engine, withPairs), alone);
    EXPECT_EQ(rankSuggestions("wah", engine, withPairs, {}, "zorg"), alone);
    EXPECT_EQ(rankSuggestions("wah", engine, plain, {}, "to"), alone);

    // After "to" the word that often follows it moves up; the list holds the same words.
    const auto afterTo = rankSuggestions("wah", engine, withPairs, {}, "to");
    EXPECT_EQ(alone.front(), "wash");
    EXPECT_EQ(afterTo.front(), "watch");
    EXPECT_EQ(rankSuggestions("wah", engine, withPairs, {}, "the").front(), "wash");
    auto a = alone, b = afterTo;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
}

} // namespace
