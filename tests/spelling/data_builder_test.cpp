// qm-data over our own lists: what it leaves out of the homophone groups and the hints, each
// named once in its output, the hints file it writes, and the word pair table.
#include "spelling/homophone_hints.h"
#include "spelling/word_pairs.h"
#include "store_fixtures.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// exitCode stays -1 unless the process result is read; messages holds the tool's stderr lines, and
// out is the folder the tool is told to write into.
struct BuildResult {
    int exitCode = -1;
    QStringList messages;
    std::filesystem::path out;
};

// Writes the inputs into the temporary folder, runs qm-data with every path and collects its
// result. extra.txt and split.txt are always empty, so only the homophone, hint and pair texts
// vary between tests.
BuildResult runDataBuilder(const QTemporaryDir& dir, const std::string& homophones,
                           const std::string& hints, const std::string& pairs = {})
{
    const auto folder = qmtest::tempPath(dir);
    qmtest::writeBytes(folder / "homophones.txt", homophones);
    qmtest::writeBytes(folder / "hints.txt", hints);
    qmtest::writeBytes(folder / "extra.txt", "");
    qmtest::writeBytes(folder / "split.txt", "");
    BuildResult result;
    result.out = folder / "out";
    QStringList arguments = {
        "--scowl", QM_SCOWL_DIR, "--wordnet", QM_WORDNET_DIR, "--extra",
        QString::fromStdString((folder / "extra.txt").string()), "--homophones",
        QString::fromStdString((folder / "homophones.txt").string()), "--hints",
        QString::fromStdString((folder / "hints.txt").string()), "--split-exceptions",
        QString::fromStdString((folder / "split.txt").string()), "--out",
        QString::fromStdString(result.out.string())};
    // An empty pairs text means no --pairs argument at all, which is how the first test checks
    // that no table is written.
    if (!pairs.empty()) {
        qmtest::writeBytes(folder / "pairs.txt", pairs);
        arguments << "--pairs" << QString::fromStdString((folder / "pairs.txt").string());
    }
    QProcess p;
    p.start(QStringLiteral(QM_BIN_DIR "/qm-data"), arguments);
    // EXPECT rather than ASSERT, because the helper returns a value; a run that passes the
    // 120-second limit records a failure but still returns what was collected.
    EXPECT_TRUE(p.waitForFinished(120000));
    result.exitCode = p.exitCode();
    // Empty parts are dropped, so a trailing newline adds no empty message.
    result.messages = QString::fromUtf8(p.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    return result;
}

} // namespace

TEST(DataBuilder, NamesEachHomophoneLineAndHintItLeavesOut)
{
    QTemporaryDir dir;
    // "to too two " is 11 characters, so with 300 x's the line has 311 characters, the length the
    // tool reports.
    const std::string longLine = "to too two " + std::string(300, 'x');
    const BuildResult r = runDataBuilder(dir,
                                         "their there they're\n"
                                         "\n"
                                         "zzqx cell sell\n" +
                                             longLine + "\n",
                                         "# hints\n"
                                         "their\tbelongs to them\n"
                                         "zzqx\tnot a word\n"
                                         "cell\ta tiny room\n"
                                         "their\tagain\n"
                                         "no tab here\n"
                                         "two\tthe number 2\n");
    ASSERT_EQ(r.exitCode, 0) << r.messages.join(u'\n').toStdString();
    const QStringList expected = {
        "qm-data: homophones.txt:2: empty line skipped",
        "qm-data: homophones.txt:3: not in the dictionary or on an earlier line: zzqx",
        "qm-data: homophones.txt:4: line of 311 characters skipped",
        "qm-data: hints.txt:6: not a word and a hint parted by a tab",
        "qm-data: hints.txt:3: \"zzqx\" is in no homophone group",
        "qm-data: hints.txt:5: a second hint for \"their\"",
        "qm-data: hints.txt:7: \"two\" is in no homophone group",
    };
    EXPECT_EQ(r.messages, expected);

    std::string error;
    const auto hints =
        qm::spelling::HomophoneHints::load(r.out / qm::spelling::kHomophoneHintsFile, error);
    ASSERT_TRUE(hints) << error;
    // Only their and cell survive: zzqx and two belong to no group, and the second hint for their
    // is dropped in favour of the first.
    EXPECT_EQ(hints->size(), 2u);
    EXPECT_EQ(hints->hint("their"), "belongs to them");
    EXPECT_EQ(hints->hint("cell"), "a tiny room");
    // Without a word pair list no table is left behind.
    EXPECT_FALSE(std::filesystem::exists(r.out / qm::spelling::kWordPairsFile));
}

TEST(DataBuilder, KeepsThePairsOfDictionaryWordsInLowerCase)
{
    QTemporaryDir dir;
    const BuildResult r = runDataBuilder(dir, "their there they're\n", "",
                                         "the dog 50\n"
                                         "The Dog 25\r\n"   // the same pair in capitals
                                         "the zzqx 10\n"     // not a dictionary word
                                         "to watch\n"        // no count
                                         "to watch x\n"
                                         "to watch 0\n"
                                         "a big dog 5\n"     // three words
                                         "to watch 7\n");
    ASSERT_EQ(r.exitCode, 0) << r.messages.join(u'\n').toStdString();
    // "the dog" and "The Dog" merge in lower case to 50 + 25 = 75, and the CR LF ending is
    // accepted. The lines with no count, a non-number or zero are dropped, as are the three-word
    // line and the line with zzqx, so "to watch" keeps only its 7.
    EXPECT_EQ(qmtest::readBytes(r.out / qm::spelling::kWordPairsFile),
              "quillmate word pairs 1\nthe\tdog\t75\nto\twatch\t7\n");

    // A list of no dictionary pair stops the build, saying why.
    QTemporaryDir empty;
    // Empty homophone and hint texts are accepted; the failure comes from the pairs list alone.
    const BuildResult bad = runDataBuilder(empty, "", "", "zzqx qqqz 5\n");
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_TRUE(bad.messages.join(u'\n').contains("no pair of dictionary words"));
}
