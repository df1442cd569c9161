// Best guess first: the sound key, the weighted edit cost, the word frequency table and the
// ranking over a small table written like the shipped one.

#include "store_fixtures.h"

#include "spelling/near_word_index.h"
#include "spelling/sound_key.h"
#include "spelling/spelling_edit_cost.h"
#include "spelling/suggestion_ranker.h"
#include "spelling/word_frequencies.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace qm::spelling;
using Words = std::vector<std::string>;

struct KeyCase {
    const char* a;
    const char* b;
    bool same;
};

class SoundKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(SoundKeys, WordsThatSoundAlikeShareAKey)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(soundKey(c.a) == soundKey(c.b), c.same)
        << c.a << " " << soundKey(c.a) << " / " << c.b << " " << soundKey(c.b);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, SoundKeys,
    testing::Values(KeyCase{"nite", "night", true}, // igh is one sound
                    KeyCase{"yet", "at", false},    // an initial y is a consonant
                    KeyCase{"sed", "said", true},   // vowels after the first letter drop
                    KeyCase{"sed", "sea", false}, KeyCase{"nife", "knife", true}, // silent starts
                    KeyCase{"rite", "write", true}, KeyCase{"numonia", "pneumonia", true},
                    KeyCase{"sykology", "psychology", false}, // ps is silent, but ch is not k
                    KeyCase{"lam", "lamb", true},             // final mb
                    KeyCase{"fone", "phone", true}, KeyCase{"stashun", "station", true}, // -tion
                    KeyCase{"muzishun", "musician", true},
                    KeyCase{"nashus", "nacious", true}, // -cious
                    KeyCase{"fecher", "feature", true}, // -ture
                    KeyCase{"kach", "catch", true},     // tch, hard c
                    KeyCase{"skool", "school", true},   // sch
                    KeyCase{"sity", "city", true},      // soft c
                    KeyCase{"jem", "gem", true},        // soft g
                    KeyCase{"brij", "bridge", true},    // dg
                    KeyCase{"kwik", "quick", true},     // qu, ck
                    KeyCase{"boks", "box", true},       // x
                    KeyCase{"thort", "thought", false}, // ough keeps no r
                    KeyCase{"tot", "taught", true},     // augh
                    KeyCase{"leter", "letter", true},   // repeats merge
                    KeyCase{"ship", "chip", false}));

TEST(SoundKeys, OddInputGivesAKeyOfItsLetters)
{
    EXPECT_EQ(soundKey(""), "");
    EXPECT_EQ(soundKey("123"), "");
    EXPECT_EQ(soundKey("a"), "A");
    EXPECT_EQ(soundKey("y"), "Y");
    EXPECT_EQ(soundKey("Night"), soundKey("night"));
    EXPECT_EQ(soundKey("caf\xe9"), soundKey("caf")); // letters outside a-z are ignored
    EXPECT_FALSE(soundKey(std::string(60, 'b')).empty());
}

struct CostCase {
    const char* typed;
    const char* nearer; // costs less from `typed` than...
    const char* farther;
};

class EditCosts : public testing::TestWithParam<CostCase> {};

TEST_P(EditCosts, LikelyMistakesCostLess)
{
    const CostCase& c = GetParam();
    EXPECT_LT(spellingEditCost(c.typed, c.nearer), spellingEditCost(c.typed, c.farther))
        << c.typed << ": " << c.nearer << " " << spellingEditCost(c.typed, c.nearer) << ", "
        << c.farther << " " << spellingEditCost(c.typed, c.farther);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, EditCosts,
    testing::Values(CostCase{"sed", "said", "sea"},    // a vowel added, not a consonant changed
                    CostCase{"fone", "phone", "fine"}, // f for ph
                    CostCase{"stashun", "station", "stashed"},
                    CostCase{"nite", "night", "kite"},         // i for igh beats a new first letter
                    CostCase{"recieve", "receive", "relieve"}, // ie for ei
                    CostCase{"posible", "possible", "passable"}, // a doubled letter undoubled
                    CostCase{"accesable", "accessible", "accessibly"},
                    CostCase{"hte", "the", "hate"}, // swapped neighbours
                    CostCase{"bicycle", "bicycle", "bicycles"}, CostCase{"enuf", "enough", "enum"},
                    CostCase{"cat", "cot", "bat"})); // the first letter costs more

TEST(EditCosts, PlainEditsCostOneAndEqualWordsNothing)
{
    EXPECT_DOUBLE_EQ(spellingEditCost("word", "word"), 0.0);
    EXPECT_DOUBLE_EQ(spellingEditCost("Word", "word"), 0.0);
    EXPECT_DOUBLE_EQ(spellingEditCost("mark", "marl"), 1.0);
    EXPECT_GT(spellingEditCost("", "word"), 0.0);
    EXPECT_GT(spellingEditCost(std::string(60, 'q'), "word"), 10.0);
}

TEST(EditDistances, RestrictedDamerauLevenshtein)
{
    EXPECT_EQ(restrictedEditDistance("teh", "the", 2), 1);
    EXPECT_EQ(restrictedEditDistance("ca", "abc", 2), 3); // no letter edited twice
    EXPECT_EQ(restrictedEditDistance("kitten", "sitting", 3), 3);
    EXPECT_EQ(restrictedEditDistance("a", "abcdef", 2), 3); // past the limit
    EXPECT_EQ(restrictedEditDistance("", "", 2), 0);
}

TEST(NearWords, FindsEveryWordWithinTwoEditsAndNoOther)
{
    const Words words = {"the",  "then",  "they",  "thee", "other",   "hat",
                         "heat", "theme", "tiger", "a",    "beneath", "thew"};
    const NearWordIndex index(words);
    for (const char* typed : {"teh", "th", "thmee", "hte", "othr", "x", "aa", "benaeth", "tehm"}) {
        Words found;
        for (const auto& n : index.find(typed, 2)) {
            found.push_back(index.word(n.word));
            EXPECT_EQ(n.distance, restrictedEditDistance(typed, index.word(n.word), 2));
        }
        Words expected;
        for (const std::string& w : words)
            if (restrictedEditDistance(typed, w, 2) <= 2)
                expected.push_back(w);
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << typed;
    }
    EXPECT_TRUE(index.find("", 2).empty());
    EXPECT_TRUE(index.find(std::string(60, 't'), 2).empty());
}

// A small table laid out as the data builder writes it.
std::string smallTable()
{
    return WordFrequencies::text({{"the", 10, 1500000},
                                  {"said", 10, 90000},
                                  {"sea", 10, 9000},
                                  {"sed", 80, 3},
                                  {"seed", 20, 2000},
                                  {"night", 10, 50000},
                                  {"nit", 50, 40},
                                  {"knight", 35, 1500},
                                  {"phone", 10, 20000},
                                  {"fine", 10, 60000},
                                  {"fore", 40, 300},
                                  {"receive", 20, 3000},
                                  {"relieve", 35, 800},
                                  {"Paris", 20, 3000},
                                  {"yet", 10, 30000},
                                  {"at", 10, 300000}});
}

RankingData smallData()
{
    std::string error;
    auto table = WordFrequencies::parse(smallTable(), error);
    EXPECT_TRUE(table) << error;
    return RankingData(std::move(*table));
}

TEST(FrequencyTables, ReadBackWhatTheBuilderWrites)
{
    std::string error;
    const auto table = WordFrequencies::parse(smallTable(), error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->entries().size(), 16u);
    ASSERT_TRUE(table->find("paris"));
    EXPECT_EQ(table->find("PARIS")->word, "Paris");
    EXPECT_EQ(table->find("night")->count, 50000u);
    EXPECT_EQ(table->find("knight")->level, 35);
    EXPECT_EQ(table->find("nite"), nullptr);
}

TEST(FrequencyTables, AMissingOrCorruptTableIsRefusedWithAReason)
{
    QTemporaryDir dir;
    const auto folder = qmtest::tempPath(dir);
    std::string error;
    EXPECT_FALSE(WordFrequencies::load(folder / "none.txt", error));
    EXPECT_NE(error.find("none.txt"), std::string::npos);

    const std::string good = smallTable();
    const std::vector<std::string> corrupt = {
        "",                                           // empty file
        std::string(kFrequencyTableHeader) + "\n",    // no words
        "quillmate word frequencies 9\nthe\t10\t5\n", // another layout
        good.substr(0, good.size() / 2) + "\n",       // cut off in the middle of a line
        good + "word\tten\t5\n",                      // a level that is no number
        good + "word\t10\t-5\n",
        good + "word\t500\t5\n",
        good + "\t10\t5\n",                         // no word
        std::string("\x1f\x8b\x08\x00garbage", 12), // the packed download, not the table
    };
    for (const std::string& text : corrupt) {
        qmtest::writeBytes(folder / "bad.txt", text);
        error.clear();
        EXPECT_FALSE(WordFrequencies::load(folder / "bad.txt", error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

bool contains(const Words& list, const std::string& w)
{
    return std::find(list.begin(), list.end(), w) != list.end();
}

TEST(Ranking, TheLikeliestWordComesFirst)
{
    const RankingData data = smallData();
    const Words sed = rankSuggestions("sed", {"sea", "seed", "said"}, data);
    EXPECT_LT(std::find(sed.begin(), sed.end(), "said"), std::find(sed.begin(), sed.end(), "sea"));
    EXPECT_LT(std::find(sed.begin(), sed.end(), "said") - sed.begin(), 4);
    EXPECT_EQ(rankSuggestions("nite", {"nit", "knight"}, data).front(), "night"); // found by sound
    EXPECT_EQ(rankSuggestions("recieve", {"relieve"}, data).front(), "receive");
    EXPECT_EQ(rankSuggestions("pari", {}, data).front(), "Paris"); // the dictionary's spelling
}

TEST(Ranking, LettersLeftOutAndSharedAreScored)
{
    std::string error;
    auto table = WordFrequencies::parse(smallTable() + "watch\t10\t9000\nwa\t80\t1\n", error);
    ASSERT_TRUE(table) << error;
    const RankingData data(std::move(*table));
    struct Case {
        const char* word;
        double start, end, holds, within, pairs;
    };
    // "wach": its letter pairs are wa, ac, ch.
    const Case cases[] = {
        {"watch", 2, 2, 1, 0, 2.0 * 2 / 7}, // wa, at, tc, ch: a letter left out
        {"wa", 2, 0, 0, 1, 2.0 * 1 / 4},    // the word is in what was typed
        {"sea", 0, 0, 0, 0, 0},
    };
    const auto scored = scoreCandidates("wach", {"watch", "wa", "sea"}, data);
    for (const Case& c : cases) {
        const auto it = std::find_if(scored.begin(), scored.end(),
                                     [&](const ScoredCandidate& s) { return s.word == c.word; });
        ASSERT_NE(it, scored.end()) << c.word;
        const CandidateFeatures& x = it->features;
        EXPECT_EQ(x.sharedStart, c.start) << c.word;
        EXPECT_EQ(x.sharedEnd, c.end) << c.word;
        EXPECT_EQ(x.holdsTyped, c.holds) << c.word;
        EXPECT_EQ(x.withinTyped, c.within) << c.word;
        EXPECT_NEAR(x.letterPairs, c.pairs, 1e-9) << c.word;
    }
}

TEST(Ranking, TwoLettersTypedTheWrongWayRoundPointToTheirWord)
{
    // A swap breaks the letter pairs the two words share, so a commoner word one letter off
    // wins: "haed" gives "had", "fales" "files". The swap feature turns that round when it is
    // weighted; by default it is not (it cost a held-out set more than it gained).
    std::string error;
    auto table = WordFrequencies::parse(smallTable() + "had\t10\t700000\nhead\t10\t60000\n"
                                                       "files\t10\t9000\nfalse\t10\t5000\n",
                                        error);
    ASSERT_TRUE(table) << error;
    const RankingData data(std::move(*table));
    RankingWeights swapped;
    swapped.swapped = 1.5;
    EXPECT_EQ(rankSuggestions("haed", {"had", "head"}, data, swapped).front(), "head");
    EXPECT_EQ(rankSuggestions("fales", {"files", "false"}, data, swapped).front(), "false");
    EXPECT_EQ(rankSuggestions("haed", {"had", "head"}, data).front(), "had");
    EXPECT_EQ(rankSuggestions("fales", {"files", "false"}, data).front(), "files");
    const auto scored = scoreCandidates("haed", {"had", "head"}, data);
    for (const ScoredCandidate& c : scored)
        EXPECT_EQ(c.features.swapped, c.word == "head" ? 1.0 : 0.0) << c.word;
}

TEST(Ranking, EveryWordTheEngineListedStays)
{
    const RankingData data = smallData();
    // Words the table does not hold (the writer's own words), repeated words, capitals, and a
    // list longer than the longest list given.
    Words engine = {"sea", "Zorg", "sea", "seed", "Sed", "qqq"};
    for (int i = 0; i < 50; ++i)
        engine.push_back("word" + std::to_string(i));
    for (const char* typed : {"sed", "nite", "zorg", "x"}) {
        const Words ranked = rankSuggestions(typed, engine, data);
        for (const std::string& w : engine)
            EXPECT_TRUE(contains(ranked, w)) << typed << ": " << w;
        Words sorted = ranked;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a word twice";
    }
    RankingWeights shortList;
    shortList.longest = 3;
    const Words ranked = rankSuggestions("sed", {"sea", "seed"}, data, shortList);
    EXPECT_EQ(ranked.size(), 3u);
    EXPECT_TRUE(contains(ranked, "sea") && contains(ranked, "seed"));
}

TEST(Ranking, OddInputGivesASensibleList)
{
    const RankingData data = smallData();
    struct Case {
        std::string typed;
        Words engine;
    };
    const std::vector<Case> cases = {
        {"t", {}}, // one letter
        {"a", {"at"}},
        {std::string(60, 'n'), {}}, // sixty letters
        {"nite" + std::string(56, 'e'), {"night"}},
        {"se4d", {"sed"}},      // a digit: only the engine's words
        {"s\xe9\x64", {"sea"}}, // an accent (Windows-1252)
        {"", {}},               // nothing typed
        {"sed", {}},            // the engine found nothing
    };
    for (const Case& c : cases) {
        const Words ranked = rankSuggestions(c.typed, c.engine, data);
        for (const std::string& w : c.engine)
            EXPECT_TRUE(contains(ranked, w)) << c.typed;
        EXPECT_LE(ranked.size(), std::max<std::size_t>(41, c.engine.size()));
    }
    EXPECT_EQ(rankSuggestions("se4d", {"sed"}, data), Words{"sed"});
    EXPECT_FALSE(rankSuggestions("sed", {}, data).empty()); // widened even when the engine has none
    EXPECT_TRUE(rankSuggestions("", {}, data).empty());
}

TEST(Ranking, EachSourceReachesWordsTheEngineMissed)
{
    std::string error;
    auto table = WordFrequencies::parse(smallTable() + "afternoon\t10\t3000\n"
                                                       "accompanying\t20\t900\n",
                                        error);
    ASSERT_TRUE(table) << error;
    const RankingData data(std::move(*table));
    struct Case {
        std::string typed;
        std::string word;
        const char* source;
    };
    const std::vector<Case> cases = {
        {"recieve", "receive", "within two edits"},
        {"nite", "night", "an equal sound key"},
        {"fon", "phone", "a sound key one edit away"},
        {"after-noon", "afternoon", "the word typed in two parts"},
        {"after noon", "afternoon", "the word typed in two parts"},
        {"acompning", "accompanying", "a sound key two edits away"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(contains(rankSuggestions(c.typed, {}, data), c.word))
            << c.typed << " -> " << c.word << " (" << c.source << ")";
    // Out of reach of the nearer sources: more than two edits, keys two apart.
    EXPECT_GT(restrictedEditDistance("acompning", "accompanying", 2), 2);
    EXPECT_EQ(restrictedEditDistance(soundKey("acompning"), soundKey("accompanying"), 3), 2);
}

TEST(Ranking, ASpellingByEarPutRightReachesItsWord)
{
    const std::vector<std::pair<std::string, Words>> rewrites = {
        {"fone", {"phone"}},
        {"nite", {"night", "nyte"}},
        {"x", {}},
        {"", {}},
    };
    for (const auto& [typed, some] : rewrites) {
        const Words all = respellingsOf(typed);
        for (const std::string& w : some)
            EXPECT_TRUE(contains(all, w)) << typed << " -> " << w;
        EXPECT_FALSE(contains(all, typed));
    }

    std::string error;
    auto table = WordFrequencies::parse(smallTable() + "thankful\t20\t900\n", error);
    ASSERT_TRUE(table) << error;
    const RankingData data(std::move(*table));
    RankingWeights without;
    without.respeltKept = 0;
    // f for th, then one letter left out: three edits, and a sound key that starts otherwise.
    EXPECT_TRUE(contains(rankSuggestions("fankfu", {}, data), "thankful"));
    EXPECT_FALSE(contains(rankSuggestions("fankfu", {}, data, without), "thankful"));
}

// The ranking widens only a word the engine itself would search (twenty letters at most): the
// forms of a longer word's letters and sound key grow with the square of its length, and ten
// thousand letters once took all the memory there was.
TEST(Ranking, AWordLongerThanTheEngineSearchesKeepsTheEnginesList)
{
    std::string error;
    auto table = WordFrequencies::parse(smallTable() + "internationalisation\t35\t50\n", error);
    ASSERT_TRUE(table) << error;
    const RankingData data(std::move(*table));
    std::string sentence;
    while (sentence.size() < 10000)
        sentence += "thechildrenplayinthesea";
    struct Case {
        std::string typed;
        Words engine;
        bool widened;
    };
    const std::vector<Case> cases = {
        {"internationalsation", {}, true},         // nineteen letters: one left out
        {"internationalisationn", {}, false},      // twenty-one: one too many
        {"internationalisationn", {"sea"}, false}, // the engine's words only
        {sentence, {}, false},                     // ten thousand letters
        {sentence, {"the", "sea"}, false},         // and the engine's words
        {std::string(10000, 'z'), {"the"}, false}, // one letter over and over
    };
    for (const Case& c : cases) {
        const Words ranked = rankSuggestions(c.typed, c.engine, data);
        if (c.widened) {
            EXPECT_TRUE(contains(ranked, "internationalisation")) << c.typed;
            continue;
        }
        Words sorted = ranked;
        Words engine = c.engine;
        std::sort(sorted.begin(), sorted.end());
        std::sort(engine.begin(), engine.end());
        EXPECT_EQ(sorted, engine) << c.typed.substr(0, 30) << " (" << c.typed.size() << ")";
    }
    EXPECT_TRUE(data.nearWords().find(sentence, 2).empty());
    EXPECT_TRUE(data.keysNear(soundKey(sentence)).empty());
    EXPECT_FALSE(data.keysNear(soundKey("internationalisation")).empty());
}

TEST(Ranking, TheSameInputGivesTheSameList)
{
    const RankingData a = smallData();
    const RankingData b = smallData();
    for (const char* typed : {"sed", "nite", "fone", "yet", "aat"})
        EXPECT_EQ(rankSuggestions(typed, {"sea", "at"}, a),
                  rankSuggestions(typed, {"sea", "at"}, b));
}

} // namespace
