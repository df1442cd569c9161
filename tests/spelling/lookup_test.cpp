/*
 * Checks LookUpWord, which judges a typed word from the word groups, the kept-words list, the
 * personal list, the caret position and a LookupContext. A small store built by hand pins down
 * each verdict rule. Entries are only found right after a line break, so removing a list's leading
 * break hides its first word. The shipped dictionary is then checked with a few everyday British
 * spellings.
 */
#include "spelling/lookup.h"

#include "store_fixtures.h"

#include <gtest/gtest.h>

using namespace qm::spelling;

namespace {

// Each group is keyed by Targ of its first letter. Erasing the first two bytes of group 'a'
// removes the break before "apple", so "apple" loses its opener.
WordStore smallStore(bool leadingBreak = true) {
    WordStore::Texts texts;
    texts.WordGroups[Targ('a')] = qmtest::groupText({{"apple", '-'}, {"a", '-'}, {"able", '-'}});
    texts.WordGroups[Targ('p')] = qmtest::groupText({{"Paris", '-'}, {"park", '-'}, {"pear", '*'}, {"pair", '*'}});
    texts.WordGroups[Targ('r')] = qmtest::groupText({{"random", '-'}, {"rebrand", '-'}, {"rant", '-'}});
    texts.WordGroups[Targ('x')] = qmtest::groupText({{"xylophone", '-'}});
    // Warn holds the flagged homophones, each between spaces.
    texts.Warn = "\r\n pear pair pare \r\n";
    if (!leadingBreak)
        texts.WordGroups[Targ('a')].erase(0, 2);
    return WordStore(std::move(texts));
}

struct Case {
    const char* word;
    long caret;
    LookupContext context;
    Verdict expected;
    const char* why;
};

constexpr LookupContext kPlain{};
// Only the first flag is set. The cases below show that setting either of the other two as well
// turns a homophone back into a plain Known.
constexpr LookupContext kHomo{true, false, false};

TEST(LookUpWord, Verdicts) {
    const WordStore store = smallStore();
    WordList dicTmp;
    dicTmp.append("zork");
    dicTmp.append("blarg");
    const WordList user("\r\nfred\r\nJo\r\nzork\r\n");

    // Rules traced here: a single letter gets NoVerdict while the caret is below 2. An accented
    // first letter has no group. Names match only with their capital, but a lower-case word typed
    // with a capital still counts. Personal words match case-exactly. The kept list is consulted
    // before the personal list, so a word in both is Kept.
    const Case cases[] = {
        {"Paris", 10, kPlain, Verdict::Known, "a name typed with its capital"},
        {"paris", 10, kPlain, Verdict::Unknown, "a name typed in lower case"},
        {"Park", 10, kPlain, Verdict::Known, "capital at the start of a sentence"},
        {"a", 0, kPlain, Verdict::NoVerdict, "single letter first in the document"},
        {"a", 1, kPlain, Verdict::NoVerdict, "single letter, caret still below 2"},
        {"a", 2, kPlain, Verdict::Known, "single letter further on"},
        {"x", 9, kPlain, Verdict::Unknown, "stray consonant further on"},
        {"\xE9t\xE9", 5, kPlain, Verdict::NoGroup, "accented first letter"},
        {"\xC9t\xE9", 5, kPlain, Verdict::NoGroup, "accented capital first letter"},
        {"pear", 5, kHomo, Verdict::Homophone, "flagged word with homophone help"},
        {"Pear", 5, kHomo, Verdict::Homophone, "flagged word typed with a capital"},
        {"pear", 5, kPlain, Verdict::Known, "homophone help off"},
        {"pear", 5, {true, true, false}, Verdict::Known, "during a whole-document check"},
        {"pear", 5, {true, false, true}, Verdict::Known, "caret in hand-fix text"},
        {"park", 5, kHomo, Verdict::Known, "unflagged word with homophone help"},
        {"ran", 5, kPlain, Verdict::Unknown, "only inside other entries"},
        {"fred", 5, kPlain, Verdict::Known, "personal word in its own case"},
        {"Fred", 5, kPlain, Verdict::Unknown, "personal word stored lower, typed capital"},
        {"Jo", 5, kPlain, Verdict::Known, "personal word stored with capital"},
        {"jo", 5, kPlain, Verdict::Unknown, "personal word stored capital, typed lower"},
        {"zork", 5, kPlain, Verdict::Kept, "in both kept words and personal words"},
        {"blarg", 5, kPlain, Verdict::Kept, "in kept words only"},
        {"Blarg", 5, kPlain, Verdict::Unknown, "kept words matched as typed"},
        {"apple", 5, kPlain, Verdict::Known, "first word of its group"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LookUpWord(c.word, c.caret, store, dicTmp, user, c.context).verdict, c.expected) << c.why;
}

TEST(LookUpWord, GivesTheEntryPosition) {
    const WordStore store = smallStore();
    const WordList none;
    const auto paris = LookUpWord("Paris", 9, store, none, none, kPlain);
    EXPECT_EQ(paris.group, Targ('p'));
    // The position equals the 0-based offset of the word, which is the 1-based place of its line
    // break.
    EXPECT_EQ(paris.position, store.WordGroups(paris.group).find("Paris"));
    const auto pear = LookUpWord("pear", 9, store, none, none, kHomo);
    EXPECT_EQ(pear.position, store.WordGroups(pear.group).find("pear"));
    // A word found only in the personal list carries no group position.
    EXPECT_FALSE(LookUpWord("fred", 9, store, none, WordList("\r\nfred\r\n"), kPlain).position);
}

TEST(LookUpWord, FirstWordIsFoundOnlyThroughTheLeadingLineBreak) {
    const WordList none;
    EXPECT_EQ(LookUpWord("apple", 5, smallStore(true), none, none, kPlain).verdict, Verdict::Known);
    EXPECT_EQ(LookUpWord("apple", 5, smallStore(false), none, none, kPlain).verdict, Verdict::Unknown);
    EXPECT_EQ(LookUpWord("able", 5, smallStore(false), none, none, kPlain).verdict, Verdict::Known);
    // The same holds for the user's list.
    EXPECT_EQ(LookUpWord("fred", 5, smallStore(), none, WordList("fred\r\nbob\r\n"), kPlain).verdict,
              Verdict::Unknown);
    EXPECT_EQ(LookUpWord("bob", 5, smallStore(), none, WordList("fred\r\nbob\r\n"), kPlain).verdict, Verdict::Known);
}

TEST(LookUpWord, ShippedDictionary) {
    const auto loaded = qmtest::loadShipped();
    ASSERT_TRUE(loaded.errors.empty());
    const WordStore& store = *loaded.store;
    const WordList none;
    // One caret of 9 is used throughout, so the single-letter rule never applies.
    const struct {
        const char* word;
        LookupContext context;
        Verdict expected;
    } cases[] = {
        {"colour", kPlain, Verdict::Known},    {"organise", kPlain, Verdict::Known},
        {"organize", kPlain, Verdict::Known},  {"London", kPlain, Verdict::Known},
        {"london", kPlain, Verdict::Unknown},  {"telly", kPlain, Verdict::Known},
        {"Mrs", kPlain, Verdict::Known},       {"their", kHomo, Verdict::Homophone},
        {"there", kHomo, Verdict::Homophone},  {"the", kHomo, Verdict::Known},
        {"recieve", kPlain, Verdict::Unknown}, {"walked", kPlain, Verdict::Known},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LookUpWord(c.word, 9, store, none, none, c.context).verdict, c.expected) << c.word;
}

} // namespace
