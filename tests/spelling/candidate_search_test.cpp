#include "fake_search_clock.h"
#include "search_test_store.h"

#include "spelling/candidate_search.h"
#include "spelling/graphemes.h"
#include "spelling/phonetic_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace qm::spelling;
using qmtest::FakeSearchClock;
using qmtest::makeStore;
using qmtest::makeUserList;
using Words = std::vector<std::string>;

constexpr int kDepth5 = 25; // the user's depth 5

bool has(const Words& list, const std::string& w) { return std::find(list.begin(), list.end(), w) != list.end(); }

CandidateSearchResult search(const std::string& word, int depth, bool deep, const Words& dictionary,
                             const Words& userWords = {}) {
    FakeSearchClock clock;
    return searchCandidates({word, depth, deep}, makeStore(dictionary), makeUserList(userWords), clock, std::nullopt);
}

Words deepSearch(const std::string& word, const Words& dictionary, const Words& userWords = {}) {
    return search(word, kDeepSearchDepth, true, dictionary, userWords).suggestions;
}

TEST(CandidateSearch, FoneIsRespelledPhone) {
    const Words dictionary{"phone", "fine", "one", "tone"};
    const Words found = deepSearch("fone", dictionary); // phonetic stage and typo list only
    EXPECT_TRUE(has(found, "phone"));
}

TEST(CandidateSearch, NifeFindsKnifeThroughTheKnVariantOfTheScan) {
    const CandidateSearchResult r = search("nife", 0, false, {"knife", "nine", "life"});
    EXPECT_TRUE(has(r.suggestions, "knife"));
    EXPECT_TRUE(has(deepSearch("nife", {"knife"}), "knife")); // and the "kn" of the "n" row
}

TEST(CandidateSearch, DepthZeroGivesOnlyTypoAndSimilarWords) {
    const Words dictionary{"fish", "ghost", "the"};
    EXPECT_TRUE(has(search("ghoti", kDepth5, false, dictionary).suggestions, "fish"));
    const Words atZero = search("ghoti", 0, false, dictionary).suggestions;
    EXPECT_FALSE(has(atZero, "fish"));
    EXPECT_TRUE(has(atZero, "ghost"));
    EXPECT_EQ(search("teh", 0, false, dictionary).suggestions.front(), "the");
}

TEST(CandidateSearch, GhotiPausesAndGivesFish) {
    FakeSearchClock clock;
    const auto r = searchCandidates({"ghoti", kDeepSearchDepth, true}, makeStore({"fish", "ghost"}), makeUserList({}),
                                    clock, std::nullopt);
    EXPECT_EQ(r.suggestions, (Words{"fish"}));
    EXPECT_EQ(clock.pauses, (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(1500)}));
}

TEST(CandidateSearch, CharacterOutsideTheGraphemesGivesNoPhoneticCandidates) {
    const Words dictionary{"knife"};
    EXPECT_TRUE(deepSearch("n\xEF" "fe", dictionary).empty());
    EXPECT_TRUE(has(search("n\xEF" "fe", kDepth5, false, dictionary).suggestions, "knife")); // the scan still runs
}

TEST(CandidateSearch, WhAndYySegmentsGiveNoPhoneticCandidates) {
    EXPECT_TRUE(deepSearch("whet", {"wet", "whet", "weight"}).empty());
    EXPECT_TRUE(deepSearch("yyes", {"yes", "yyes"}).empty());
}

TEST(CandidateSearch, NoDropAtPositionOneAndAtMostThreeInOneSearch) {
    EXPECT_FALSE(has(deepSearch("rat", {"at"}), "at"));
    // a b r m r d r t r: each "r" after the first segment may be dropped, three times in all.
    const Words found = deepSearch("abrmrdrtr", {"abmdtr", "abmdt"});
    EXPECT_TRUE(has(found, "abmdtr"));
    EXPECT_FALSE(has(found, "abmdt"));
}

TEST(CandidateSearch, EndingsTurnRespellingsIntoWords) {
    EXPECT_TRUE(has(deepSearch("mak", {"make"}), "make"));
    EXPECT_TRUE(has(deepSearch("boxs", {"boxes"}), "boxes"));
    EXPECT_TRUE(has(deepSearch("takn", {"taken"}), "taken"));
    EXPECT_TRUE(has(deepSearch("dont", {"don't"}), "don't"));
    // A respelling ending in "s" can give itself, its "e" form, and its "es" and "'s" forms.
    const Words cats = deepSearch("cats", {"cats", "catse", "cates", "cat's"});
    EXPECT_EQ(std::vector<std::string>(cats.begin(), cats.begin() + 4), (Words{"cats", "catse", "cates", "cat's"}));
    // A respelling ending in "e" gives itself and the form without the "e".
    const Words bite = deepSearch("bite", {"bit", "bite"});
    EXPECT_EQ(std::vector<std::string>(bite.begin(), bite.begin() + 2), (Words{"bite", "bit"}));
}

TEST(CandidateSearch, WordsComeAsTheDictionaryOrTheUserSpellsThem) {
    EXPECT_EQ(deepSearch("london", {"London"}), (Words{"London"}));
    EXPECT_EQ(deepSearch("zorg", {}, {"Zorg"}), (Words{"Zorg"}));
    // Endings are looked up in the dictionary only.
    EXPECT_FALSE(has(deepSearch("zorg", {}, {"zorge"}), "zorge"));
    // A prefix found only in the user's list lives on.
    EXPECT_TRUE(has(deepSearch("kwibble", {}, {"quibble"}), "quibble"));
}

TEST(CandidateSearch, WalesGetsWalesFirst) {
    const auto r = search("wales", kDepth5, false, {"whales", "Wales", "wakes", "males"});
    ASSERT_FALSE(r.suggestions.empty());
    EXPECT_EQ(r.suggestions.front(), "Wales");
    EXPECT_EQ(std::count(r.suggestions.begin(), r.suggestions.end(), "Wales"), 1);
}

TEST(CandidateSearch, TypoCorrectionAloneWhenNothingElseIsFound) {
    EXPECT_EQ(deepSearch("teh", {}), (Words{"the"}));
    EXPECT_EQ(deepSearch("sed", {}), Words{}); // only whole entries of the list match
}

TEST(CandidateSearch, TypoCorrectionAlsoFoundPhoneticallyIsListedOnceFirst) {
    const Words found = deepSearch("wot", {"wet", "what", "wit"});
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), "what");
    EXPECT_EQ(std::count(found.begin(), found.end(), "what"), 1);
}

TEST(CandidateSearch, OutcomesForApostrophesAndLongWords) {
    EXPECT_EQ(search("do'nt'", kDepth5, false, {"don't"}).outcome, SearchOutcome::TwoApostrophes);
    EXPECT_EQ(search("do'nt'", kDeepSearchDepth, true, {"don't"}).outcome, SearchOutcome::Searched);
    EXPECT_EQ(search(std::string(21, 'b'), kDepth5, false, {"b"}).outcome, SearchOutcome::NotARealWord);
    EXPECT_EQ(search(std::string(20, 'b'), kDepth5, false, {"b"}).outcome, SearchOutcome::Searched);
    EXPECT_EQ(search(std::string(21, 'b'), 0, false, {"b"}).outcome, SearchOutcome::Searched); // no cut at depth 0
    EXPECT_EQ(search("Fone", kDepth5, false, {}).searchedWord, "fone");
    EXPECT_EQ(search("Fone", kDeepSearchDepth, true, {}).searchedWord, "Fone");
}

// The letters of the "a" row at position 1 (not the last), in order, as a user list so that
// every one of them begins a word.
Words aRowPrefixes() {
    return {"a", "ha", "er", "or", "ai", "u", "e", "ae", "ay", "o", "aigh", "eigh", "au", "ure",
            "ea", "ee", "ei", "i", "y", "ie", "ia", "ow", "\xE0", "\xE1", "\xE2", "eig", "aa"};
}

std::vector<int> received(const std::string& word, int depth, bool deep, const Words& userWords, const Words& dictionary = {}) {
    FakeSearchClock clock;
    const auto store = makeStore(dictionary);
    const auto user = makeUserList(userWords);
    PhoneticTrace trace;
    const GraphemeCut cut = cutIntoGraphemes(word);
    phoneticCandidates({word, depth, deep, *store, *user, clock, std::nullopt}, cut.segments, &trace);
    return trace.received;
}

TEST(CandidateSearch, BreadthRuleDropsFarLengthsOnce26EntriesAreReceived) {
    // "aaught" = a + aught, six letters. Level 1 tries the 27 spellings of "a"; the 27th ("aa",
    // four letters short) comes after 26 entries and is dropped at depth 5, not at depth 6.
    ASSERT_EQ(cutIntoGraphemes("aaught").segments, (std::vector<std::string_view>{"a", "aught"}));
    EXPECT_EQ(received("aaught", 25, false, aRowPrefixes()).front(), 26);
    EXPECT_EQ(received("aaught", 30, false, aRowPrefixes()).front(), 27);
    EXPECT_EQ(received("aaught", kDeepSearchDepth, true, aRowPrefixes()).front(), 27);
    // Lengths within three letters are admitted past 26.
    EXPECT_EQ(received("at", 25, false, aRowPrefixes()).front(), 27);
}

TEST(CandidateSearch, LastLevelLengthLimitsExceptInADeepSearch) {
    // A complete respelling may be at most three letters longer and two shorter than the word.
    EXPECT_TRUE(has(deepSearch("sci", {"recetci"}), "recetci")); // four longer
    EXPECT_FALSE(has(search("sci", kDepth5, false, {"recetci"}).suggestions, "recetci"));
    EXPECT_TRUE(has(deepSearch("ough", {"o"}), "o")); // three shorter
    EXPECT_FALSE(has(search("ough", kDepth5, false, {"o"}).suggestions, "o"));
    EXPECT_TRUE(has(search("ough", kDepth5, false, {"of"}).suggestions, "of")); // two shorter
}

TEST(CandidateSearch, FrontierHoldsAThousandAndCandidatesThreeHundred) {
    // a + b + a with every respelling a word of the user's list: 27 x 3 x 27 complete words.
    Words user;
    const Words a = aRowPrefixes();
    for (const std::string& p : a)
        for (const char* q : {"b", "bb", "br"})
            for (const std::string& r : a)
                user.push_back(p + q + r);
    const std::vector<int> counts = received("aba", kDeepSearchDepth, true, user);
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[2], 1001); // the call at 1000 still adds, the next stops
    const Words found = deepSearch("aba", {}, user);
    EXPECT_EQ(found.size(), 300u);
}

TEST(CandidateSearch, FinalListHoldsAtMost41Words) {
    Words user;
    for (const std::string& p : aRowPrefixes())
        for (const std::string& r : aRowPrefixes())
            user.push_back(p + "b" + r);
    const auto r = search("aba", kDepth5, false, {"abba", "abbe", "abby", "aback"}, user);
    EXPECT_EQ(r.suggestions.size(), 41u);
}

TEST(CandidateSearch, TimeUpBeforeTheLastLevelLeavesNoPhoneticCandidates) {
    const auto store = makeStore({"phone", "fine"});
    const auto user = makeUserList({});
    PhoneticTrace trace;
    FakeSearchClock stopped;
    const auto segments = cutIntoGraphemes("fone").segments;
    const Words none =
        phoneticCandidates({"fone", 25, false, *store, *user, stopped, stopped.start()}, segments, &trace);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(trace.received.size(), 2u); // the first level ran to its end
    // A deep search ignores the time.
    FakeSearchClock late;
    EXPECT_EQ(phoneticCandidates({"fone", 100, true, *store, *user, late, late.start()}, segments), (Words{"phone"}));
}

TEST(CandidateSearch, TimeUpDuringTheLastLevelKeepsTheWordsFoundSoFar) {
    // Level 1 of "bt" admits "b" then "bb"; each last-level prefix reads the clock once.
    const auto store = makeStore({"bt", "bbt", "bed", "bbed"});
    const auto user = makeUserList({});
    const auto segments = cutIntoGraphemes("bt").segments;
    using std::chrono::milliseconds;
    auto run = [&](int prefixesInTime) {
        FakeSearchClock clock(milliseconds(1));
        return phoneticCandidates({"bt", 25, false, *store, *user, clock, clock.start() + milliseconds(prefixesInTime)},
                                  segments);
    };
    EXPECT_EQ(run(0), Words{});
    EXPECT_EQ(run(1), (Words{"bt", "bed", "bbt"})); // "b" + "bt" is a word too
    EXPECT_EQ(run(2), (Words{"bt", "bed", "bbt", "bbed"}));
}

TEST(CandidateSearch, DeepSearchSkipsTheScan) {
    // "xqz" has no phonetic route to "xyz", only the scan finds it.
    EXPECT_TRUE(has(search("xqz", kDepth5, false, {"xyz"}).suggestions, "xyz"));
    EXPECT_TRUE(deepSearch("xqz", {"xyz"}).empty());
}

TEST(CandidateSearch, RepeatedSearchesGiveTheSameList) {
    const Words dictionary{"abmdtr", "abmdt", "phone", "knife"};
    EXPECT_EQ(deepSearch("abrmrdrtr", dictionary), (Words{"abmdtr"}));
    EXPECT_EQ(deepSearch("abrmrdrtr", dictionary), (Words{"abmdtr"})); // the drop counter starts afresh
}

TEST(CandidateSearch, ResultBlockLayout) {
    std::string pending;
    appendResultBlock(pending, "fone", {"phone", "fine"});
    EXPECT_EQ(pending, "*fone phone fine *");
    appendResultBlock(pending, "xqz", {});
    EXPECT_EQ(pending, "*fone phone fine *xqz *");
}

TEST(CandidateSearch, TimeLimitOfARun) {
    EXPECT_EQ(phoneticTimeLimit(25, false), std::chrono::milliseconds(5000));
    EXPECT_EQ(phoneticTimeLimit(5, false), std::chrono::milliseconds(1000));
    EXPECT_EQ(phoneticTimeLimit(100, true), std::chrono::milliseconds(20000));
}

} // namespace

namespace {

TEST(CandidateSearch, SearchesOnTwoThreadsShareOneStore) {
    const auto store = makeStore({"phone", "knife", "fish", "ghost", "Wales", "whales", "the", "tea", "nation",
                                  "notion", "make", "boxes", "taken", "don't", "London"});
    const auto user = makeUserList({"Zorg"});
    const Words words{"fone", "nife", "ghoti", "wales", "teh", "nashun", "mak", "boxs", "takn", "dont", "london", "zorg"};
    auto runAll = [&] {
        std::vector<Words> out;
        FakeSearchClock clock;
        for (int round = 0; round < 20; ++round)
            for (const std::string& w : words)
                out.push_back(searchCandidates({w, kDepth5, false}, store, user, clock, std::nullopt).suggestions);
        return out;
    };
    const std::vector<Words> expected = runAll();
    std::vector<Words> a, b;
    std::thread first([&] { a = runAll(); });
    std::thread second([&] { b = runAll(); });
    first.join();
    second.join();
    EXPECT_EQ(a, expected);
    EXPECT_EQ(b, expected);
}

} // namespace
