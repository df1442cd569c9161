/*
 * Tests the word store, dictionary loading and the shipped spelling data. It covers how letters
 * map to twenty numbered groups, and how the store treats group 0 and numbers outside the range.
 * LoadDictionariesTest's SetUp writes one enciphered file for each group plus Warn.qms and
 * Split.qms into a temporary folder; each test then damages or removes one file and calls load(),
 * which records every progress value. ShippedData loads the built data once per suite into a
 * static pointer that its tests share, then checks its layouts, its homophone lines and the two
 * readers of the Split list.
 */
#include "spelling/data_cipher.h"
#include "spelling/dictionary_loader.h"
#include "spelling/word_store.h"

#include "store_fixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

using namespace qm::spelling;

namespace {

TEST(WordStore, GroupsAndTarg) {
    // The names are listed with a trailing comma, and groupName is 1-based: 1 gives "A", 10 gives
    // "JK", 20 gives "VXYZ", and both 0 and 21 give an empty name.
    EXPECT_EQ(GroupList, "A,B,C,D,E,F,G,H,I,JK,L,M,NO-Q,P,R,S,T,U,W,VXYZ,");
    EXPECT_EQ(groupName(1), "A");
    EXPECT_EQ(groupName(10), "JK");
    EXPECT_EQ(groupName(13), "NO-Q");
    EXPECT_EQ(groupName(20), "VXYZ");
    EXPECT_EQ(groupName(0), "");
    EXPECT_EQ(groupName(21), "");
    // Group 13 is named "NO-Q" but holds only n, o and q, while p has its own group 14, so the
    // name is not read as a range.
    const std::pair<const char*, int> table[] = {{"a", 1}, {"b", 2},  {"c", 3},  {"d", 4},  {"e", 5},  {"f", 6},
                                                 {"g", 7}, {"h", 8},  {"i", 9},  {"jk", 10}, {"l", 11}, {"m", 12},
                                                 {"noq", 13}, {"p", 14}, {"r", 15}, {"s", 16}, {"t", 17}, {"u", 18},
                                                 {"w", 19}, {"vxyz", 20}};
    for (const auto& [letters, group] : table)
        for (const char* l = letters; *l; ++l) {
            EXPECT_EQ(Targ(*l), group) << *l;
            // Each letter's group is named by the group list entry that holds its capital.
            EXPECT_NE(groupName(group).find(static_cast<char>(*l - 32)), std::string_view::npos) << *l;
        }
    // Capitals, the apostrophe, digits, space and non-ASCII bytes all give group 0, so only
    // lower-case ASCII letters have a group.
    for (char c : std::string("AZ'0 \xE9\xC9"))
        EXPECT_EQ(Targ(c), 0) << c;
}

TEST(WordStore, GroupZeroAndOutOfRangeStayEmpty) {
    WordStore::Texts texts;
    // A word is put in slot 0, yet lookups there must still find nothing, so slot 0 is never
    // treated as a group.
    texts.WordGroups[0] = "\r\nzero -\r\n";
    const WordStore store(std::move(texts));
    EXPECT_EQ(store.WordGroups(0), "");
    // Negative numbers and numbers above 20 must also give the empty text rather than some other
    // group's.
    EXPECT_EQ(store.WordGroups(-1), "");
    EXPECT_EQ(store.WordGroups(21), "");
    EXPECT_FALSE(store.findWord(0, "zero"));
    EXPECT_FALSE(store.findWord(21, "zero"));
}

class LoadDictionariesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // All data files go in a "Files" folder inside the test's own temporary folder.
        files_ = qmtest::tempPath(dir_) / "Files";
        std::filesystem::create_directories(files_);
        // Each group file holds one entry, made from the lower-cased first letter of its name plus
        // "word": group 10, "JK", gives "jword".
        for (int g = 1; g <= kGroupCount; ++g) {
            const std::string name(groupName(g));
            std::string word(1, static_cast<char>(name[0] + 32));
            word += "word";
            writeEncipheredFile(files_ / (name + ".qms"), qmtest::groupText({{word, '-'}}));
        }
        writeEncipheredFile(files_ / "Warn.qms", "\r\n pear pair \r\n");
        writeEncipheredFile(files_ / "Split.qms", "#walk\r\nwalked\r\n#walk\r\n");
        // The "home" folder is not created here, so the personal dictionary always starts out
        // missing.
        user_ = qmtest::tempPath(dir_) / "home" / "Files" / "User.dic";
    }

    // The progress list is cleared so that it holds only this load's values;
    // DamagedDataFilesAreNamed loads several times in one test.
    LoadedDictionaries load() {
        progress_.clear();
        return LoadDictionaries(files_, user_, [this](int value) { progress_.push_back(value); });
    }

    QTemporaryDir dir_;
    std::filesystem::path files_, user_;
    std::vector<int> progress_;
};

TEST_F(LoadDictionariesTest, LoadsEveryTextAndAdvancesTheBar) {
    const auto loaded = load();
    EXPECT_TRUE(loaded.errors.empty());
    std::vector<int> expected;
    // The callback gets 21 values, 1 through 21, in order and with no repeats.
    for (int v = 1; v <= 21; ++v)
        expected.push_back(v);
    EXPECT_EQ(progress_, expected);
    // Targ('n') is 13, so this compares group 13 with the exact text that SetUp enciphered.
    EXPECT_EQ(loaded.store->WordGroups(Targ('n')), qmtest::groupText({{"nword", '-'}}));
    EXPECT_TRUE(loaded.store->findWord(Targ('v'), "vword"));
    // Warn and Half come back byte for byte as written, which shows that deciphering undoes
    // writeEncipheredFile.
    EXPECT_EQ(loaded.store->Warn(), "\r\n pear pair \r\n");
    EXPECT_EQ(loaded.store->Half(), "#walk\r\nwalked\r\n#walk\r\n");
    // No plain copies are left beside the enciphered files.
    for (const auto& entry : std::filesystem::directory_iterator(files_))
        EXPECT_EQ(entry.path().extension(), ".qms") << entry.path();
}

TEST_F(LoadDictionariesTest, CreatesAMissingPersonalDictionary) {
    ASSERT_FALSE(std::filesystem::exists(user_));
    const auto loaded = load();
    EXPECT_TRUE(loaded.errors.empty());
    // The created file and the loaded text are both a single CR LF.
    EXPECT_EQ(qmtest::readBytes(user_), "\r\n");
    EXPECT_EQ(loaded.user.text(), "\r\n");
}

TEST_F(LoadDictionariesTest, MissingGroupStaysEmptyReportsAndLoadingGoesOn) {
    // C.qms is group 3; the other nineteen groups are left in place.
    std::filesystem::remove(files_ / "C.qms");
    const auto loaded = load();
    ASSERT_EQ(loaded.errors.size(), 1u);
    // Each error starts with "Form_load" and a CR, then names the full path of the file.
    EXPECT_EQ(loaded.errors[0], "Form_load\rQuillmate's data is damaged: " + (files_ / "C.qms").string() +
                                    " is missing. Please install Quillmate again.");
    // A missing group does not stop the progress bar: it still reaches 21.
    EXPECT_EQ(progress_.size(), 21u);
    EXPECT_EQ(progress_.back(), 21);
    EXPECT_EQ(loaded.store->WordGroups(3), "");
    EXPECT_FALSE(loaded.store->findWord(3, "cword"));
    EXPECT_TRUE(loaded.store->findWord(4, "dword")); // the groups after it still load
    EXPECT_EQ(loaded.store->Half(), "#walk\r\nwalked\r\n#walk\r\n");
}

TEST_F(LoadDictionariesTest, UnreadableGroupReportsLikeAMissingOne) {
    std::filesystem::remove(files_ / "T.qms");
    // A folder under the group's file name makes reading fail rather than the file be missing, so
    // the message carries the system's text for that failure.
    std::filesystem::create_directory(files_ / "T.qms");
    const auto loaded = load();
    ASSERT_EQ(loaded.errors.size(), 1u);
    EXPECT_EQ(loaded.errors[0], "Form_load\rQuillmate's data is damaged: " + (files_ / "T.qms").string() +
                                    " cannot be read (" +
                                    std::make_error_code(std::errc::is_a_directory).message() +
                                    "). Please install Quillmate again.");
    EXPECT_EQ(loaded.store->WordGroups(Targ('t')), "");
    EXPECT_EQ(progress_.back(), 21);
}

// An empty, half-written or garbage data file is named, never taken silently.
TEST_F(LoadDictionariesTest, DamagedDataFilesAreNamed) {
    // One damaged data file, the text it is enciphered from, the words the error must use, and
    // what its group must keep.
    struct Case {
        const char* file;
        std::string plain;
        const char* says;
        int group;            // 0: Warn or Split
        std::string kept;     // what the group keeps
    };
    // The "cut short" case ends mid-entry, and the group keeps the entries up to the last complete
    // one. Explicit lengths keep the embedded control and zero bytes, which a plain C string would
    // stop at.
    const std::vector<Case> cases = {
        {"B.qms", "", "is empty", 2, ""},
        {"B.qms", "\r\nbat -\r\nbee -\r\nbe", "is cut short", 2, "\r\nbat -\r\nbee -\r\n"},
        {"B.qms", std::string("\r\nbat -\r\n\x01\x02\x03 -\r\n", 16), "is not a word list", 2, ""},
        {"B.qms", "bat bee bun", "is not a word list", 2, ""},
        {"Warn.qms", "", "is empty", 0, ""},
        {"Split.qms", std::string("#walk\r\nwal\x00\x07", 13), "is not a word list", 0, ""},
    };
    for (const Case& c : cases) {
        // SetUp rewrites every file into the same folder, so each case starts from whole data with
        // only its own file damaged.
        SetUp();
        writeEncipheredFile(files_ / c.file, c.plain);
        const auto loaded = load();
        ASSERT_EQ(loaded.errors.size(), 1u) << c.file << " " << c.says;
        EXPECT_EQ(loaded.errors[0], "Form_load\rQuillmate's data is damaged: " + (files_ / c.file).string() +
                                        " " + c.says + ". Please install Quillmate again.");
        // Group 0 marks the Warn and Split cases, which have no group text to check.
        if (c.group) {
            EXPECT_EQ(loaded.store->WordGroups(c.group), c.kept) << c.says;
        }
        EXPECT_EQ(progress_.back(), 21);
    }
}

TEST_F(LoadDictionariesTest, UnreadableUserFolderLeavesUserEmpty) {
    // A regular file where the "home" folder should be means the user folder cannot be made.
    qmtest::writeBytes(qmtest::tempPath(dir_) / "home", "a file where the folder should be");
    const auto loaded = load();
    ASSERT_EQ(loaded.errors.size(), 1u);
    // rfind from position 0 is a starts-with test, because the rest of the message depends on the
    // system.
    EXPECT_EQ(loaded.errors[0].rfind("Form_load\r", 0), 0u);
    EXPECT_EQ(loaded.user.text(), "");
    // The group data still loads when only the personal dictionary fails.
    EXPECT_TRUE(loaded.store->findWord(1, "aword"));
}

// The shipped data, as the build wrote it.
class ShippedData : public ::testing::Test {
protected:
    // The data is loaded once for the whole suite and kept in a static pointer; it is deleted and
    // set back to null when the suite ends.
    static void SetUpTestSuite() { loaded_ = new LoadedDictionaries(qmtest::loadShipped()); }
    static void TearDownTestSuite() {
        delete loaded_;
        loaded_ = nullptr;
    }
    // This is valid only between SetUpTestSuite and TearDownTestSuite.
    const WordStore& store() const { return *loaded_->store; }
    static LoadedDictionaries* loaded_;
};
LoadedDictionaries* ShippedData::loaded_ = nullptr;

// Splits on any whitespace, so "\r\n pear pair \r\n" gives {"pear", "pair"}.
std::vector<std::string> warnWords(const std::string& warn) {
    std::vector<std::string> words;
    std::istringstream in(warn);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Each group text is CR LF followed by entries of the form word, space, one flag character, CR LF.
TEST_F(ShippedData, GroupTextsHaveTheEntryLayout) {
    ASSERT_TRUE(loaded_->errors.empty());
    const auto homophones = warnWords(store().Warn());
    const std::set<std::string> onWarn(homophones.begin(), homophones.end());
    std::set<std::string> flagged;
    for (int g = 1; g <= kGroupCount; ++g) {
        const std::string& text = store().WordGroups(g);
        ASSERT_EQ(text.substr(0, 2), "\r\n") << groupName(g);
        std::size_t at = 2;
        int entries = 0;
        while (at < text.size()) {
            const std::size_t space = text.find(' ', at);
            ASSERT_NE(space, std::string::npos);
            // The space, the flag, CR and LF must all fit before the end of the text.
            ASSERT_LE(space + 4, text.size());
            const std::string word = text.substr(at, space - at);
            ASSERT_FALSE(word.empty());
            ASSERT_EQ(word.find_first_of("\r\n"), std::string::npos) << word;
            // OR-ing with 0x20 lower-cases an ASCII capital, so a capitalised entry such as "I" is
            // checked against its letter's group.
            EXPECT_EQ(Targ(static_cast<char>(word[0] | 0x20)), g) << word;
            ASSERT_EQ(text.substr(space + 2, 2), "\r\n") << word;
            if (text[space + 1] == '*')
                flagged.insert(word);
            // This skips the space, the flag, CR and LF, which puts at on the next word.
            at = space + 4;
            ++entries;
        }
        EXPECT_GT(entries, 1000) << groupName(g);
    }
    // "*" exactly for the words on homophone lines.
    EXPECT_EQ(flagged, onWarn);
}

TEST_F(ShippedData, CommonWordsComeFirst) {
    const std::string& t = store().WordGroups(Targ('t'));
    // The leading LF and the trailing space make each search match a whole entry, so "\nthe "
    // cannot match "theatre".
    EXPECT_LT(t.find("\nthe "), t.find("\ntheatre "));
    EXPECT_LT(t.find("\nthere "), t.find("\ntherapy "));
    const std::string& s = store().WordGroups(Targ('s'));
    EXPECT_LT(s.find("\nsome "), s.find("\nsombre "));
}

TEST_F(ShippedData, WarnLinesAreLaidOutAndFindable) {
    const std::string& warn = store().Warn();
    ASSERT_EQ(warn.substr(0, 2), "\r\n");
    std::size_t lines = 0;
    // The loop visits every LF except a final one, and each line runs from after its LF to the
    // next CR.
    for (std::size_t lf = warn.find('\n'); lf + 1 < warn.size(); lf = warn.find('\n', lf + 1)) {
        const std::size_t cr = warn.find('\r', lf);
        ASSERT_NE(cr, std::string::npos);
        const std::string line = warn.substr(lf + 1, cr - lf - 1); // " w1 w2 "
        // Five characters is the shortest possible line: two one-letter words between spaces, as
        // in " a b ".
        ASSERT_GE(line.size(), 5u);
        EXPECT_EQ(line.front(), ' ');
        EXPECT_EQ(line.back(), ' ');
        EXPECT_EQ(line.find("  "), std::string::npos);
        ++lines;
    }
    EXPECT_GE(lines, 650u);
    EXPECT_LE(lines, 950u);
    // The spaces at both ends make these match whole lines, not parts of longer ones.
    for (const char* line : {" their there they're ", " I eye aye ", " one won ", " none nun ", " read red reed "})
        EXPECT_NE(warn.find(line), std::string::npos) << line;
    // Each word stands on one line only, so the first match is its own line.
    const auto words = warnWords(warn);
    const std::set<std::string> unique(words.begin(), words.end());
    EXPECT_EQ(unique.size(), words.size());
}

// Readers of the Split list, written as literally as they are described.
std::string splitItBase(const std::string& half, const std::string& word) {
    // Finds the first line equal to the word (LF before it, CR after it), then the next "#" after
    // it, and returns that line without its "#". In "#walk\r\nwalked\r\n#walk\r\n", "walked" gives
    // "walk".
    const std::size_t match = half.find("\n" + word + "\r");
    if (match == std::string::npos)
        return {};
    const std::size_t hash = half.find('#', match);
    return half.substr(hash + 1, half.find('\r', hash) - hash - 1);
}

TEST_F(ShippedData, BothReadersOfTheSplitListAgreeForEveryBase) {
    const std::string& half = store().Half();
    std::istringstream in(half);
    std::vector<std::string> lines;
    // getline splits at LF, so each line keeps its CR, which is checked and then removed.
    for (std::string line; std::getline(in, line);) {
        ASSERT_FALSE(line.empty());
        ASSERT_EQ(line.back(), '\r');
        line.pop_back();
        ASSERT_EQ(line.find('#', 1), std::string::npos) << line;
        lines.push_back(line);
    }
    // With "#" only at line starts and no breaks inside lines, the first match of LF + form + CR
    // is the first line equal to the form, and the first "#" after it opens the next "#" line:
    // the literal reading, done in one pass over the lines.
    std::map<std::string, std::size_t> firstLine; // lines preceded by an LF
    std::map<std::string, std::size_t> firstBaseLine; // "#" lines need none
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            firstLine.emplace(lines[i], i);
        firstBaseLine.emplace(lines[i], i);
    }
    // Gives the same result as splitItBase, found from the line maps instead of by searching the
    // text.
    auto splitIt = [&](const std::string& form) {
        const auto it = firstLine.find(form);
        if (it == firstLine.end())
            return std::string();
        std::size_t j = it->second;
        while (j < lines.size() && lines[j][0] != '#')
            ++j;
        return j < lines.size() ? lines[j].substr(1) : std::string();
    };
    std::size_t pairs = 0, bases = 0;
    // Each block is "#base", one or more forms, and then "#base" again to close it.
    for (std::size_t i = 0; i < lines.size();) {
        ASSERT_EQ(lines[i][0], '#') << i;
        const std::string base = lines[i].substr(1);
        std::size_t j = i + 1;
        std::vector<std::string> forms;
        while (j < lines.size() && lines[j][0] != '#')
            forms.push_back(lines[j++]);
        ASSERT_LT(j, lines.size());
        ASSERT_EQ(lines[j], "#" + base) << "block of " << base << " is not closed by its own line";
        ASSERT_FALSE(forms.empty()) << base;
        // The opening line must be the first line equal to "#base", so no base opens two blocks.
        ASSERT_EQ(firstBaseLine.at("#" + base), i) << base << " has two blocks";
        ++bases;
        for (const auto& form : forms) {
            ++pairs;
            // The literal reading must find this block's base, so the form's first line cannot lie
            // in an earlier block.
            ASSERT_EQ(splitIt(form), base) << form;
            for (const auto& c : form)
                ASSERT_TRUE(c >= 'a' && c <= 'z') << form;
            // The reader of a base's forms, from the line after "#" + base on, stops at the
            // first line with the ending: a form of this block.
            for (const std::size_t n : {std::size_t(1), std::size_t(2)}) {
                // n is 1 and then 2: the form's last letter, then its last two letters.
                const std::string ending = form.substr(form.size() - n);
                std::size_t k = i + 1;
                while (lines[k].size() < n || lines[k].compare(lines[k].size() - n, n, ending) != 0)
                    ++k;
                ASSERT_LT(k, j) << base << ": the form ending in " << ending << " was read outside its block";
            }
            // Every form, and below it every base, must also be a word in its own letter's group.
            EXPECT_TRUE(store().findWord(Targ(form[0]), form)) << form;
        }
        EXPECT_TRUE(store().findWord(Targ(base[0]), base)) << base;
        // The next block starts on the line after this block's closing line.
        i = j + 1;
    }
    EXPECT_GT(pairs, 25000u);
    EXPECT_GT(bases, 15000u);
}

// A homophone typed in an inflected form is shown through its base's line; that line must then
// offer the same choices, or the word is not split at all and its own line is shown.
TEST_F(ShippedData, InflectedHomophonesFindALineWithTheirChoices) {
    const std::string& half = store().Half();
    const std::string& warn = store().Warn();
    // Finds the word with a space on each side, then splits the whole line around it. The result
    // is empty when the word is on no line.
    auto lineOf = [&](const std::string& word) {
        std::vector<std::string> words;
        const std::size_t at = warn.find(" " + word + " ");
        if (at == std::string::npos)
            return words;
        const std::size_t start = warn.rfind('\n', at) + 1;
        std::istringstream in(warn.substr(start, warn.find('\r', at) - start));
        for (std::string w; in >> w;)
            words.push_back(w);
        return words;
    };
    std::size_t split = 0;
    // Homophones that have no base in the Split list are skipped.
    for (const auto& word : warnWords(warn)) {
        const std::string base = splitItBase(half, word);
        if (base.empty())
            continue;
        ++split;
        const auto baseLine = lineOf(base);
        ASSERT_FALSE(baseLine.empty()) << word << " splits to " << base << ", which has no line";
        // Each word on the homophone's own line must split to a word on its base's line. A sibling
        // with no base gives an empty string, which no line holds.
        for (const auto& sibling : lineOf(word)) {
            const std::string siblingBase = splitItBase(half, sibling);
            EXPECT_NE(std::find(baseLine.begin(), baseLine.end(), siblingBase), baseLine.end())
                << word << ": " << sibling << " is not shown through " << base << "'s line";
        }
    }
    EXPECT_GT(split, 100u);
    EXPECT_EQ(splitItBase(half, "bears"), "bear");
    // "knows" must not split at all.
    EXPECT_EQ(splitItBase(half, "knows"), ""); // nose is no form of know or no
}

TEST_F(ShippedData, SplitListPairs) {
    const std::string& half = store().Half();
    const std::pair<const char*, const char*> good[] = {
        {"walked", "walk"},   {"making", "make"},     {"tried", "try"},   {"stopped", "stop"},
        {"travelled", "travel"}, {"panicked", "panic"}, {"boxes", "box"}, {"happier", "happy"},
        {"biggest", "big"},   {"dying", "die"},       {"seeing", "see"},  {"singing", "sing"},
        {"planning", "plan"}, {"hoping", "hope"},     {"hopping", "hop"}, {"aided", "aid"}};
    for (const auto& [form, base] : good)
        EXPECT_EQ(splitItBase(half, form), base) << form;
    // These words only look like inflected forms and must have no base.
    for (const char* notAForm : {"seed", "thing", "bed", "number", "corner", "wicked", "news", "butcher"})
        EXPECT_EQ(splitItBase(half, notAForm), "") << notAForm;
}

} // namespace
