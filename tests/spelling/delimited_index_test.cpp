// The indexes must answer exactly like the plain substring searches they replace. These tests
// compare them with a literal search written here on its own, over random texts full of
// delimiters and over the whole shipped dictionary.

#include "spelling/delimited_index.h"
#include "spelling/dictionary_loader.h"
#include "spelling/windows1252.h"
#include "spelling/word_list.h"
#include "spelling/word_store.h"

#include "store_fixtures.h"

#include <gtest/gtest.h>

#include <random>

using namespace qm::spelling;

namespace {

// Returns a 1-based position, text.find plus one, so searching "abc" for "b" gives 2 and a miss
// gives nullopt. The indexes must report positions the same way, which here means the place of the
// opener.
std::optional<std::size_t> plainSearch(const std::string& text, const std::string& pattern) {
    const std::size_t at = text.find(pattern);
    return at == std::string::npos ? std::nullopt : std::optional<std::size_t>(at + 1);
}

// The reference answer builds the delimited pattern by hand: opener, word, closer. With opener
// '\n' and closer ' ', "ran" becomes "\nran ". The case-blind forms fold both text and pattern
// with toLower1252. The prefix form leaves out the closer, so any entry that begins with the
// prefix matches.
struct Literal {
    char opener, closer;
    std::optional<std::size_t> find(std::string_view text, std::string_view word) const {
        return plainSearch(std::string(text), opener + std::string(word) + closer);
    }
    std::optional<std::size_t> findIgnoringCase(std::string_view text, std::string_view word) const {
        return plainSearch(toLower1252(text), toLower1252(opener + std::string(word) + closer));
    }
    std::optional<std::size_t> findPrefixIgnoringCase(std::string_view text, std::string_view prefix) const {
        return plainSearch(toLower1252(text), toLower1252(opener + std::string(prefix)));
    }
};

// The length is uniform in [0, maxLength], so empty texts occur. Each byte is drawn uniformly from
// the alphabet. The alphabet must not be empty, because pick's upper bound is alphabet.size() - 1.
std::string randomText(std::mt19937& rng, std::string_view alphabet, std::size_t maxLength) {
    std::uniform_int_distribution<std::size_t> length(0, maxLength), pick(0, alphabet.size() - 1);
    std::string text(length(rng), ' ');
    for (char& c : text)
        c = alphabet[pick(rng)];
    return text;
}

// Checks all three search kinds for one query. The message carries the query and the text in
// brackets so a failing input can be reproduced, including empty strings.
void expectSameAnswers(const std::string& text, const DelimitedIndex& index, const Literal& literal,
                       const std::string& query) {
    EXPECT_EQ(index.find(text, query), literal.find(text, query)) << "find [" << query << "] in [" << text << "]";
    EXPECT_EQ(index.findIgnoringCase(text, query), literal.findIgnoringCase(text, query))
        << "ignoring case [" << query << "] in [" << text << "]";
    EXPECT_EQ(index.findPrefixIgnoringCase(text, query), literal.findPrefixIgnoringCase(text, query))
        << "prefix [" << query << "] in [" << text << "]";
}

TEST(DelimitedIndex, AgreesWithLiteralSearchOnRandomTexts) {
    // The fixed seed makes every run draw the same texts and queries.
    std::mt19937 rng(20261212);
    // Short keys full of delimiters and zero bytes, and long keys sharing long beginnings.
    const std::string alphabets[] = {std::string("abAB\n\r #\xE9\xC9\0", 11), "aaaaaAb\n ", "aaaaaaaaaaaaAb\n\r"};
    // Opener and closer pairs, including one with the same character on both sides and one whose
    // opener is not a line break.
    const std::pair<char, char> kinds[] = {{'\n', ' '}, {'\n', '\r'}, {' ', ' '}, {'#', '\r'}};
    // The rounds cycle through the three alphabets by round % 3. Texts from the first alphabet are
    // held to 40 bytes, the others to 120.
    for (int round = 0; round < 600; ++round) {
        const std::string& alphabet = alphabets[round % 3];
        const std::string text = randomText(rng, alphabet, round % 3 == 0 ? 40 : 120);
        for (const auto& [opener, closer] : kinds) {
            const DelimitedIndex index(text, {opener, closer, true, true});
            const Literal literal{opener, closer};
            // Every piece of the text is a query, plus random ones.
            for (std::size_t start = 0; start < text.size(); ++start)
                for (std::size_t len = 0; len <= 12 && start + len <= text.size(); ++len)
                    expectSameAnswers(text, index, literal, text.substr(start, len));
            // Ten random queries per pairing reach strings that need not occur in the text at all.
            for (int q = 0; q < 10; ++q)
                expectSameAnswers(text, index, literal, randomText(rng, alphabet, 12));
            // Stops at the first round with a failure so one fault does not flood the output with
            // thousands of messages.
            if (HasFailure())
                return;
        }
    }
}

TEST(DelimitedIndex, WholeWordsOnlyAndFirstMatchInTextOrder) {
    const std::string text = qmtest::groupText({{"brand", '-'}, {"Ran", '-'}, {"ran", '*'}, {"RAN", '-'}});
    const DelimitedIndex index(text, {'\n', ' ', true, true});
    // "brand" contains "and", but not right after an opener, so a whole-word search must miss it.
    EXPECT_FALSE(index.find(text, "and"));            // inside "brand"
    // The answer is the 1-based place of the opener, which equals the 0-based offset of the word
    // itself. The case-exact search skips "Ran" and the "ran" inside "brand" and finds "ran *".
    EXPECT_EQ(index.find(text, "ran"), text.find("ran *") );
    // Ignoring case, "Ran", "ran" and "RAN" all match, and the first in text order wins.
    EXPECT_EQ(index.findIgnoringCase(text, "rAn"), text.find("Ran"));
    EXPECT_EQ(index.findPrefixIgnoringCase(text, "R"), text.find("Ran"));
    // The opener before "brand" sits at 0-based offset 1, so the 1-based answer is 2.
    EXPECT_EQ(index.findPrefixIgnoringCase(text, "b"), 2u);
    EXPECT_FALSE(index.findPrefixIgnoringCase(text, "an"));
}

// A WordList keeps its entries between CR LF pairs, so '\n' opens an entry and '\r' closes it.
// That is why the reference here is Literal{'\n', '\r'}. The query "Fred\r\nfred" spans two
// entries.
TEST(DelimitedIndex, WordListsAgreeWithLiteralSearch) {
    WordList list;
    list.append("Fred");
    list.append("fred");
    list.append("ann");
    list.append("Anne");
    const Literal literal{'\n', '\r'};
    for (const std::string q : {"Fred", "fred", "FRED", "ann", "Ann", "anne", "an", "", "Fred\r\nfred", "x"}) {
        EXPECT_EQ(list.find(q), literal.find(list.text(), q)) << q;
        EXPECT_EQ(list.findIgnoringCase(q), literal.findIgnoringCase(list.text(), q)) << q;
        EXPECT_EQ(list.findPrefixIgnoringCase(q), literal.findPrefixIgnoringCase(list.text(), q)) << q;
    }
    // After reset only the single "\r\n" remains, so no word is found.
    list.reset();
    EXPECT_EQ(list.text(), "\r\n");
    EXPECT_FALSE(list.find("Fred"));
}

// Over the shipped data: every 53rd entry of every group, in several spellings, with prefixes,
// extensions and letters changed.
TEST(DelimitedIndex, AgreesWithLiteralSearchOnTheShippedDictionary) {
    // Groups are searched with '\n' before each word and ' ' after it, as the plainSearch patterns
    // below show.
    const auto loaded = qmtest::loadShipped();
    const WordStore& store = *loaded.store;
    int compared = 0;
    for (int g = 1; g <= kGroupCount; ++g) {
        const std::string& text = store.WordGroups(g);
        // Folded once per group, so the case-blind references do not lower the whole group again
        // for every query.
        const std::string folded = toLower1252(text);
        ASSERT_GT(text.size(), 1000u) << groupName(g);
        std::size_t entry = 0;
        // Walks every line break; entry counts them, and only every 53rd is sampled.
        for (std::size_t lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', lf + 1), ++entry) {
            if (entry % 53 != 0)
                continue;
            // The word runs from just after the line break to the next space. If no space follows,
            // the group has no further entries to sample.
            const std::size_t space = text.find(' ', lf);
            if (space == std::string::npos)
                break;
            const std::string word = text.substr(lf + 1, space - lf - 1);
            std::string upper = word;
            for (char& c : upper)
                c = upperCase1252(c);
            // The half, the added "s" and the last letter changed to "q" give queries that are
            // mostly absent or only prefixes, as well as hits.
            const std::string queries[] = {word, upper, word.substr(0, word.size() / 2), word + "s",
                                           word.substr(0, word.size() - 1) + "q"};
            for (const auto& q : queries) {
                const std::string f = toLower1252(q);
                ASSERT_EQ(store.findWord(g, q), plainSearch(text, "\n" + q + " ")) << q;
                ASSERT_EQ(store.findWordIgnoringCase(g, q), plainSearch(folded, "\n" + f + " ")) << q;
                ASSERT_EQ(store.findPrefixIgnoringCase(g, q), plainSearch(folded, "\n" + f)) << q;
                ++compared;
            }
        }
    }
    // Guards against the sampling loop quietly comparing almost nothing and still passing.
    EXPECT_GT(compared, 9000);
    // Warn and Half through their own patterns.
    const Literal warn{' ', ' '}, forms{'\n', '\r'}, bases{'#', '\r'};
    for (const std::string q : {"there", "their", "eye", "i", "made", "maid", "walked", "walk", "running", "run"}) {
        EXPECT_EQ(store.findInWarn(q), warn.find(store.Warn(), q)) << q;
        EXPECT_EQ(store.findInflectedForm(q), forms.find(store.Half(), q)) << q;
        EXPECT_EQ(store.findBaseLine(q), bases.find(store.Half(), q)) << q;
    }
}

} // namespace
