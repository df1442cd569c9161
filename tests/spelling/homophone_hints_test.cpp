// The homophone hints: our list's lines, the built file, and looking a word's hint up.
#include "spelling/homophone_hints.h"
#include "store_fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

using qm::spelling::HintLine;
using qm::spelling::HintProblem;
using qm::spelling::HomophoneHints;
using qm::spelling::parseHintLines;

TEST(HomophoneHints, OurListKeepsGoodLinesAndNamesEachBadOne)
{
    const std::string text = "# comment\n"
                             "their\tbelongs to them\r\n"
                             "\n"
                             "   \n"
                             "there in that place\n"   // 5: no tab
                             "\tno word\n"             // 6
                             "two\t \n"                // 7: no hint
                             "eight o\tthe number 8\n" // 8: two words
                             "they're\t" +
                             std::string(41, 'x') +
                             "\n"                   // 9: too long
                             "ate\t had eaten \n"   // trimmed
                             "to\ttowards a place"; // no final break
    std::vector<HintProblem> problems;
    const std::vector<HintLine> lines = parseHintLines(text, problems);
    // The CR of a CR LF line, the spaces around a hint and a missing final line break are all
    // tolerated.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].word, "their");
    EXPECT_EQ(lines[0].hint, "belongs to them");
    EXPECT_EQ(lines[0].line, 2);
    EXPECT_EQ(lines[1].hint, "had eaten");
    EXPECT_EQ(lines[2].word, "to");
    std::vector<int> bad;
    for (const HintProblem& p : problems)
        bad.push_back(p.line);
    EXPECT_EQ(bad, (std::vector<int>{5, 6, 7, 8, 9}));
}

TEST(HomophoneHints, TheBuiltFileNeedsItsHeaderAndIsLookedUpInLowerCase)
{
    std::string error;
    // A bare list line without the built file's header is refused, and an error is given.
    EXPECT_FALSE(HomophoneHints::parse("their\tbelongs to them\n", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(HomophoneHints::parse("", error));

    // HomophoneHints::text writes the header and entries from number, word and hint triples. The
    // broken line after them is skipped rather than refusing the file, so the size stays 2.
    const std::string text =
        HomophoneHints::text({{1, "I", "me, myself"}, {2, "their", "belongs to them"}}) +
        "broken line\n";
    const auto hints = HomophoneHints::parse(text, error);
    ASSERT_TRUE(hints);
    EXPECT_EQ(hints->size(), 2u);
    // The word "I" is stored and "i" is looked up, so lookup folds case. A word with no entry
    // gives an empty hint.
    EXPECT_EQ(hints->hint("i"), "me, myself");
    EXPECT_EQ(hints->hint("Their"), "belongs to them");
    EXPECT_EQ(hints->hint("there"), "");
}

TEST(HomophoneHints, AMissingOrForeignFileIsRefusedWithItsName)
{
    QTemporaryDir dir;
    const auto folder = qmtest::tempPath(dir);
    std::string error;
    EXPECT_FALSE(HomophoneHints::load(folder / "none.txt", error));
    EXPECT_NE(error.find("none.txt"), std::string::npos);

    const auto foreign = folder / "foreign.txt";
    // Bytes of another file format under a .txt name are refused, and the error names the file
    // just as a missing file's error does.
    std::ofstream(foreign, std::ios::binary) << "\x89PNG\r\n\x1a\n";
    error.clear();
    EXPECT_FALSE(HomophoneHints::load(foreign, error));
    EXPECT_NE(error.find("foreign.txt"), std::string::npos);
}
