// The indexed engine against the literal implementation of the search, on the shipped
// dictionary and on a few hundred misspellings: the same suggestion lists, word for word.

#include "fake_search_clock.h"
#include "reference_candidate_search.h"
#include "search_test_store.h"

#include "spelling/candidate_search.h"
#include "spelling/data_cipher.h"
#include "spelling/windows1252.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace qm::spelling;

// Each group's .qms file comes from the Files folder of the build's share directory. A failed read
// fails the test with the group name and error message but leaves that group's text unset, so a
// store is still built and returned.
std::shared_ptr<const WordStore> shippedStore() {
    const std::filesystem::path files = std::filesystem::path(QM_BUILD_SHARE_DIR) / "Files";
    WordStore::Texts texts;
    for (int g = 1; g <= kGroupCount; ++g) {
        std::error_code error;
        auto text = readDecipheredFile(files / (std::string(groupName(g)) + ".qms"), error);
        EXPECT_TRUE(text.has_value()) << groupName(g) << ": " << error.message();
        if (text)
            texts.WordGroups[g] = std::move(*text);
    }
    return std::make_shared<const WordStore>(std::move(texts));
}

// Dictionary words of the store, in file order.
std::vector<std::string> entries(const WordStore& store, int group) {
    std::vector<std::string> out;
    const std::string& text = store.WordGroups(group);
    // The layout read here is CR LF, then for each entry the word, a space and three more
    // characters (flag, CR, LF). For "\r\ncat -\r\ndog -\r\n": at 2, space at 5 gives "cat", and
    // at becomes 9, the start of "dog". The loop stops at the first stretch with no space.
    for (std::size_t at = 2; at < text.size();) {
        const std::size_t space = text.find(' ', at);
        if (space == std::string::npos)
            break;
        out.push_back(text.substr(at, space - at));
        at = space + 4;
    }
    return out;
}

// Typical misspellings of weak spellers, and dictionary words misspelt by the usual slips
// (a letter left out, doubled, swapped or replaced by one that sounds alike).
std::vector<std::string> misspellings(const WordStore& store, std::size_t generated) {
    std::vector<std::string> words{
        "fone", "nife", "sed", "wales", "becos", "wos", "thay", "freind", "peple", "skool", "nashun",
        "ghoti", "wot", "londen", "takn", "boxs", "mak", "dont", "cum", "enuff", "laff", "rite", "wen",
        "wich", "kwik", "sircle", "shugar", "toktor", "wimmin", "munny", "bizness", "fotograf", "yoos",
        "xxshunxshn", "ekskuse", "caf\xE9", "don't'", "whot", "yyes", "teh", "a", "q", "ot", "knoe"};
    // A fixed seed makes every run generate the same misspellings, so a failing word can be
    // reproduced.
    std::mt19937 random(20261212);
    const std::vector<std::pair<std::string, std::string>> sounds{
        {"ph", "f"}, {"c", "k"}, {"ck", "k"}, {"tion", "shun"}, {"ee", "ea"}, {"ou", "ow"},
        {"igh", "i"}, {"s", "z"}, {"wh", "w"}, {"kn", "n"}, {"ll", "l"}, {"ea", "ee"}, {"er", "ur"}};
    std::vector<std::vector<std::string>> groups;
    for (int g = 1; g <= kGroupCount; ++g)
        groups.push_back(entries(store, g));
    // Only words beyond the 44 fixed ones are generated; a smaller `generated` still returns the
    // whole fixed list. Empty groups and words under three letters are redrawn.
    while (words.size() < generated) {
        const auto& group = groups[random() % groups.size()];
        if (group.empty())
            continue;
        // Common words stand first in each group.
        std::string w = toLower1252(group[random() % std::min<std::size_t>(group.size(), 3000)]);
        if (w.size() < 3)
            continue;
        // i runs from 1 to size - 1, so the erase, double and vowel slips keep the first letter,
        // and the swap's w[i - 1] stays in range.
        const std::size_t i = 1 + random() % (w.size() - 1);
        switch (random() % 5) {
        case 0: w.erase(i, 1); break;
        case 1: w.insert(i, 1, w[i]); break;
        case 2: std::swap(w[i - 1], w[i]); break;
        case 3: w[i] = "aeiou"[random() % 5]; break;
        default:
            // Only the first pair in list order that occurs is applied, once, at its first place.
            // If no pair occurs, the dictionary word goes in unchanged.
            for (const auto& [from, to] : sounds)
                if (const std::size_t at = w.find(from); at != std::string::npos) {
                    w.replace(at, from.size(), to);
                    break;
                }
        }
        words.push_back(w);
    }
    return words;
}

class ReferenceSearch : public testing::Test {
protected:
    // The shipped store is loaded once for the whole suite and shared by its tests.
    static void SetUpTestSuite() { store_ = shippedStore(); }
    static void TearDownTestSuite() { store_.reset(); }
    static std::shared_ptr<const WordStore> store_;

    void expectSameLists(const std::vector<std::string>& words, int depth, bool deep,
                         const std::shared_ptr<const WordList>& user) {
        // Folded once per call and reused for every word in the list.
        const qmtest::FoldedTexts folded = qmtest::foldTexts(*store_, *user);
        for (const std::string& w : words) {
            qmtest::FakeSearchClock clock;
            const CandidateSearchResult engine = searchCandidates({w, depth, deep}, store_, user, clock, std::nullopt);
            const qmtest::ReferenceResult literal = qmtest::referenceSearch(w, depth, deep, *store_, *user, folded);
            // Both must agree on whether a search ran at all before the lists are compared word
            // for word.
            EXPECT_EQ(engine.outcome == SearchOutcome::Searched, literal.searched) << w;
            EXPECT_EQ(engine.suggestions, literal.suggestions) << w << " depth " << depth << (deep ? " deep" : "");
        }
    }
};

std::shared_ptr<const WordStore> ReferenceSearch::store_;

TEST_F(ReferenceSearch, SameListsAtDepthFive) {
    // 300 words are the 44 fixed ones plus 256 generated, searched at depth 25 without a deep
    // search.
    expectSameLists(misspellings(*store_, 300), 25, false, qmtest::makeUserList({}));
}

TEST_F(ReferenceSearch, SameListsInADeepSearch) {
    // 120 words, depth 100, deep search.
    expectSameLists(misspellings(*store_, 120), 100, true, qmtest::makeUserList({}));
}

TEST_F(ReferenceSearch, SameListsAtOtherDepthsWithAPersonalDictionary) {
    // The personal words mix cases and include one Windows-1252 word with accented letters.
    const auto user = qmtest::makeUserList({"Zorg", "fonetic", "Quillmate", "sumthing", "\xE9t\xE9"});
    const std::vector<std::string> words = misspellings(*store_, 80);
    // The same 80 words are checked at depths 0, 5 and 95 against one personal dictionary.
    expectSameLists(words, 0, false, user);
    expectSameLists(words, 5, false, user);
    expectSameLists(words, 95, false, user);
}

} // namespace
