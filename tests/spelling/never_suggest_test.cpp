// The words never offered: reading the list whatever state it is in, matching it, and the list
// we ship.
#include "spelling/never_suggest.h"
#include "store_fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using qm::spelling::NeverSuggest;

namespace {

std::vector<std::string> shippedLines()
{
    std::istringstream in(qmtest::readBytes(std::filesystem::path(QM_TEST_SOURCE_DIR) / ".." /
                                            "data" / "never-suggest.txt"));
    std::vector<std::string> words;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.front() != '#')
            words.push_back(line);
    return words;
}

} // namespace

// Every kind of bad input gives a usable filter: a missing file an empty one and a reason, the
// rest the words they hold.
TEST(NeverSuggest, ReadsAListInAnyStateItMayBeIn)
{
    QTemporaryDir dir;
    const std::filesystem::path folder = qmtest::tempPath(dir);
    const std::string longWord(10000, 'q');
    struct Case {
        const char* name;
        std::string text; // none: the file is not there
        std::vector<std::string> listed;
        std::vector<std::string> notListed;
        std::size_t size;
    };
    const Case cases[] = {
        {"missing", "\x01", {}, {"rude", ""}, 0},
        {"empty", "", {}, {"rude"}, 0},
        {"duplicates", "rude\nrude\nrude\ncrude\n", {"rude", "crude"}, {"rud"}, 2},
        {"upper case", "RUDE\nCrude\n", {"rude", "RUDE", "rUdE", "crude"}, {"rud"}, 2},
        {"blank lines and comments",
         "# words\n\n   \n\t\nrude\n  # indented comment\n\ncrude",
         {"rude", "crude"},
         {"# words", "words", ""},
         2},
        {"CR LF and spaces", "rude\r\n  crude \r\n\r\n", {"rude", "crude"}, {"rude\r"}, 2},
        {"byte order mark", "\xEF\xBB\xBFrude\ncrude\n", {"rude", "crude"}, {}, 2},
        {"a 10,000-letter word",
         "rude\n" + longWord + "\ncrude\n",
         {"rude", longWord, "crude"},
         {longWord.substr(1)},
         3},
        {"no final line break", "crude\nrude", {"rude", "crude"}, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = folder / (std::string(c.name) + ".txt");
        if (c.text != "\x01")
            qmtest::writeBytes(file, c.text);
        std::string error;
        const NeverSuggest filter = NeverSuggest::load(file, error);
        EXPECT_EQ(error.empty(), c.text != "\x01") << error;
        if (!error.empty()) {
            EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        }
        EXPECT_EQ(filter.size(), c.size);
        for (const std::string& w : c.listed)
            EXPECT_TRUE(filter.contains(w)) << w.substr(0, 20);
        for (const std::string& w : c.notListed)
            EXPECT_FALSE(filter.contains(w)) << w.substr(0, 20);
    }
    // A folder in place of the file: an empty filter too.
    std::string error;
    EXPECT_TRUE(NeverSuggest::load(folder, error).empty());
    EXPECT_FALSE(error.empty());
}

TEST(NeverSuggest, TakesListedWordsOutOfAListKeepingTheOrderOfTheRest)
{
    const NeverSuggest filter = NeverSuggest::parse("rude\ncrude\n");
    std::vector<std::string> words = {"rule",  "Rude",     "rude's", "ride",
                                      "CRUDE", "rudeness", "crudes'"};
    EXPECT_EQ(filter.removeFrom(words), 3u);
    // A possessive goes with its word; a longer word that only starts like one stays.
    EXPECT_EQ(words, (std::vector<std::string>{"rule", "ride", "rudeness", "crudes'"}));
    std::vector<std::string> empty;
    EXPECT_EQ(filter.removeFrom(empty), 0u);
    std::vector<std::string> kept = {"rude"};
    EXPECT_EQ(NeverSuggest().removeFrom(kept), 0u);
    EXPECT_EQ(kept.size(), 1u);
}

// A form with an ending goes when its base is listed, by the shipped split list; a word that
// only begins with a listed one stays.
TEST(NeverSuggest, AWordWithAnEndingGoesWithItsBase)
{
    const auto loaded = qmtest::loadShipped();
    ASSERT_TRUE(loaded.errors.empty());
    const NeverSuggest filter = NeverSuggest::parse("cock\n");
    for (const char* form : {"cocks", "cocked", "Cocking"}) {
        EXPECT_FALSE(filter.blocks(form)) << form; // the whole form alone is not listed
        EXPECT_TRUE(filter.blocks(form, loaded.store.get())) << form;
    }
    for (const char* other : {"cockpit", "cockerel", "peacock", "cocky", "cook"})
        EXPECT_FALSE(filter.blocks(other, loaded.store.get())) << other;
    std::vector<std::string> words = {"cook", "cocks", "cockpit", "cock"};
    EXPECT_EQ(filter.removeFrom(words, loaded.store.get()), 2u);
    EXPECT_EQ(words, (std::vector<std::string>{"cook", "cockpit"}));
}

// The list we ship: one lower-case word a line, sorted, each once, at least 300, with the
// decisions it was written with; everyday words a child needs are not on it.
TEST(NeverSuggest, TheShippedListIsSortedLowerCaseAndLeavesEverydayWordsAlone)
{
    const std::vector<std::string> words = shippedLines();
    EXPECT_GE(words.size(), 300u);
    EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));
    EXPECT_EQ(std::adjacent_find(words.begin(), words.end()), words.end());
    for (const std::string& w : words) {
        EXPECT_TRUE(std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            << "'" << w << "'";
    }
    std::string error;
    const NeverSuggest shipped = NeverSuggest::load(
        qmtest::builtFilesFolder() / std::string(qm::spelling::kNeverSuggestFile), error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(shipped.size(), words.size());
    for (const char* in : {"sex", "sexes", "sexy", "hell", "damn", "damned", "ass", "fuck", "shit"})
        EXPECT_TRUE(shipped.contains(in)) << in;
    for (const char* out :
         {"six",  "dam",    "dammed",   "bloody",     "ball",  "balls",    "butt",   "tit",
          "bum",  "poo",    "wee",      "hello",      "shell", "class",    "assess", "cook",
          "dock", "bitter", "pussycat", "scunthorpe", "grape", "therapist"})
        EXPECT_FALSE(shipped.contains(out)) << out;
}
