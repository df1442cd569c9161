/*
 * Tests the built-in list of misspellings and their corrections, stored as "miss,fix;" entries,
 * along with the word endings helper. pairs() splits the raw list so each entry can be compared
 * with what typoCorrection returns, and applyTypoList is checked on the suggestion lists it
 * rewrites.
 */
#include "spelling/typo_list.h"
#include "spelling/word_endings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace qm::spelling;

// Splits at each semicolon, then at the first comma: "accross,across;" gives ("accross", "across")
// and leaves nothing behind. The loop counts on every entry, the last one included, ending in a
// semicolon, which HoldsTheFixedPairs checks.
std::vector<std::pair<std::string, std::string>> pairs() {
    std::vector<std::pair<std::string, std::string>> out;
    std::string_view rest = TypoList;
    while (!rest.empty()) {
        const std::size_t semicolon = rest.find(';');
        const std::string_view pair = rest.substr(0, semicolon);
        const std::size_t comma = pair.find(',');
        out.emplace_back(pair.substr(0, comma), pair.substr(comma + 1));
        rest.remove_prefix(semicolon + 1);
    }
    return out;
}

TEST(TypoList, HoldsTheFixedPairs) {
    const auto p = pairs();
    ASSERT_EQ(p.size(), 198u);
    EXPECT_EQ(p.front(), std::make_pair(std::string("accross"), std::string("across")));
    EXPECT_EQ(p[109], std::make_pair(std::string("quater"), std::string("quarter")));
    EXPECT_EQ(p.back(), std::make_pair(std::string("coments"), std::string("comments")));
    EXPECT_TRUE(TypoList.ends_with(';'));
    EXPECT_EQ(TypoList.find(' '), std::string_view::npos);
    // Every misspelling must already be all lower case, while the two counts pin how many
    // corrections hold an upper-case letter or an apostrophe.
    int capitals = 0, apostrophes = 0;
    for (const auto& [miss, fix] : p) {
        EXPECT_EQ(miss, [&] { std::string l = miss; for (char& c : l) c = static_cast<char>(std::tolower(c)); return l; }());
        capitals += fix != [&] { std::string l = fix; for (char& c : l) c = static_cast<char>(std::tolower(c)); return l; }();
        apostrophes += fix.find('\'') != std::string::npos;
    }
    EXPECT_EQ(capitals, 1);
    EXPECT_EQ(apostrophes, 4);
}

TEST(TypoList, EveryListedMisspellingFindsItsOwnCorrection) {
    for (const auto& [miss, fix] : pairs())
        EXPECT_EQ(typoCorrection(miss), fix) << miss;
}

// Only a whole entry matches: pieces of the raw text that cut into an entry are not found, and a
// lookup goes by the misspelling only.
TEST(TypoList, OnlyWholeEntriesMatch) {
    EXPECT_EQ(typoCorrection("sed"), std::nullopt);    // tail of "suprised,"
    EXPECT_EQ(typoCorrection("t"), std::nullopt);      // tail of "aganist,"
    EXPECT_EQ(typoCorrection("ccross"), std::nullopt); // tail of "accross,"
    EXPECT_EQ(typoCorrection("across"), std::nullopt); // a correction is no misspelling
    EXPECT_EQ(typoCorrection("Teh"), std::nullopt);    // compared exactly
    EXPECT_EQ(typoCorrection(""), std::nullopt);
    EXPECT_EQ(typoCorrection("wales"), "Wales");
    EXPECT_EQ(typoCorrection("ot"), "to");
}

// The correction is put first, and a copy already in the list is moved rather than kept twice. A
// typed word the list does not hold leaves the suggestions as they were.
TEST(TypoList, CorrectionGoesFirstOnce) {
    std::vector<std::string> found{"tea", "the", "ten"};
    applyTypoList("teh", found);
    EXPECT_EQ(found, (std::vector<std::string>{"the", "tea", "ten"}));
    std::vector<std::string> none;
    applyTypoList("teh", none);
    EXPECT_EQ(none, (std::vector<std::string>{"the"}));
    std::vector<std::string> unlisted{"bathe"};
    applyTypoList("bahe", unlisted);
    EXPECT_EQ(unlisted, (std::vector<std::string>{"bathe"}));
    // Only a whole entry equal to the correction leaves: "bathe" keeps its place.
    std::vector<std::string> tail{"bathe", "tea"};
    applyTypoList("teh", tail);
    EXPECT_EQ(tail, (std::vector<std::string>{"the", "bathe", "tea"}));
}

// Every case starts with the word plus "e", and the forms after it depend on the last letter, so
// "e" alone also gives the empty string.
TEST(WordEndings, FormsByLastLetter) {
    using V = std::vector<std::string>;
    EXPECT_EQ(endingForms("mak"), (V{"make"}));
    EXPECT_EQ(endingForms("make"), (V{"makee", "mak"}));
    EXPECT_EQ(endingForms("boxs"), (V{"boxse", "boxes", "box's"}));
    EXPECT_EQ(endingForms("she'd"), (V{"she'de", "she''d"}));
    EXPECT_EQ(endingForms("im"), (V{"ime", "i'm"}));
    EXPECT_EQ(endingForms("takn"), (V{"takne", "taken"}));
    EXPECT_EQ(endingForms("dont"), (V{"donte", "don't"}));
    EXPECT_EQ(endingForms("e"), (V{"ee", ""}));
    EXPECT_EQ(endingForms("boxS"), (V{"boxSe"})); // the last letter is compared exactly
}

} // namespace
