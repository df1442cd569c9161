// The command-line front end of the engine: its output is what benchmarks and scripts read,
// so its layout is pinned here.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "store_fixtures.h"

#include <filesystem>
#include <fstream>
#include <map>

#include <sys/resource.h>

namespace {

// `memoryLimit`: the most address space the tool may take, in bytes (0: no limit of its own).
QString runSuggest(const QStringList& arguments, const QByteArray& input, int* exitCode = nullptr,
                   rlim_t memoryLimit = 0)
{
    QProcess p;
    if (memoryLimit > 0)
        p.setChildProcessModifier([memoryLimit] {
            const rlimit limit{memoryLimit, memoryLimit};
            setrlimit(RLIMIT_AS, &limit);
        });
    p.start(QString(QM_BIN_DIR) + "/quillmate-suggest", arguments);
    EXPECT_TRUE(p.waitForStarted(10000));
    p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    if (exitCode)
        *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(QuillmateSuggest, OneLinePerWordWithTheSearchedWordInLowerCase)
{
    const QString out = runSuggest({"--no-time-limit"}, "Fone\nwales\nqqqqqqqqqqqqqqq\n");
    const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("fone\tphone ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("wales\tWales ")) << lines[1].toStdString();
    EXPECT_EQ(lines[2], "qqqqqqqqqqqqqqq\t"); // nothing after the TAB when there is no suggestion
    EXPECT_FALSE(out.contains("  "));
}

TEST(QuillmateSuggest, DeepSearchAndDepthZero)
{
    EXPECT_TRUE(runSuggest({"--deep"}, "teh\n")
                    .startsWith("teh\tthe ")); // the typo list's correction first
    const QString atZero = runSuggest({"--depth", "0"}, "ghoti\n");
    EXPECT_FALSE(atZero.contains(" fish ") || atZero.contains("\tfish")) << atZero.toStdString();
}

TEST(QuillmateSuggest, LookupVerdicts)
{
    QTemporaryDir dir;
    const QString user = dir.filePath("User.dic");
    std::ofstream(user.toStdString()) << "\r\nZorg\r\n";
    const QString out =
        runSuggest({"--lookup", "--user", user}, "Paris\nparis\nthere\nZorg\nxyzzy\n\xC3\xA9t\n");
    EXPECT_EQ(out, "Paris\tknown\nparis\tunknown\nthere\thomophone\nZorg\tknown\nxyzzy\tunknown\n"
                   "\xC3\xA9t\tnogroup\n");
}

// The suggestions of each line of the tool's output, by searched word.
std::map<QString, QStringList> listsOf(const QString& out)
{
    std::map<QString, QStringList> lists;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts))
        lists[line.section('\t', 0, 0)] = line.section('\t', 1).split(' ', Qt::SkipEmptyParts);
    return lists;
}

const QByteArray kRankWords =
    "sed\nnite\nrecieve\nbecuase\nq\nse4d\nr\xC3\xA9sum\n" + QByteArray(60, 'x') + "\n";

TEST(QuillmateSuggest, RankKeepsEveryWordOfTheSearchAndGivesTheSameBytesEachRun)
{
    if (!std::filesystem::exists(qmtest::builtFilesFolder() / "Frequencies.txt"))
        GTEST_SKIP() << "built without the word frequencies";
    const QString plain = runSuggest({"--no-time-limit"}, kRankWords);
    const QString ranked = runSuggest({"--no-time-limit", "--rank"}, kRankWords);
    EXPECT_EQ(runSuggest({"--no-time-limit", "--rank"}, kRankWords), ranked);
    const auto engine = listsOf(plain);
    const auto best = listsOf(ranked);
    ASSERT_EQ(best.size(), engine.size());
    for (const auto& [word, list] : engine) {
        for (const QString& w : list)
            EXPECT_TRUE(best.at(word).contains(w)) << word.toStdString() << ": " << w.toStdString();
    }
    // "sed": "said" on the first page, before "sea" (a weak speller's "seed" may come first).
    EXPECT_LT(best.at("sed").indexOf("said"), 4);
    EXPECT_TRUE(!best.at("sed").contains("sea") ||
                best.at("sed").indexOf("said") < best.at("sed").indexOf("sea"));
    EXPECT_EQ(best.at("nite").value(0), "night");
    EXPECT_EQ(best.at("recieve").value(0), "receive");
    EXPECT_EQ(best.at("becuase").value(0), "because");
}

TEST(QuillmateSuggest, RankGoesByTheWordBeforeWhenItIsGiven)
{
    if (!std::filesystem::exists(qmtest::builtFilesFolder() / "Pairs.txt"))
        GTEST_SKIP() << "built without the word pairs";
    // Mistakes from children's writing, each alone and after the word its writer put before
    // it: alone another near word wins, after that word the one meant.
    struct Case {
        const char* typed;
        const char* before;
        const char* alone;
        const char* meant;
    };
    const Case cases[] = {
        {"siter", "my", "sitter", "sister"},
        {"staning", "is", "staining", "standing"},
        {"midal", "the", "medal", "middle"},
    };
    for (const Case& c : cases) {
        const QByteArray input = QByteArray(c.typed) + "\n" + c.before + "\t" + c.typed + "\n";
        const QStringList lines =
            runSuggest({"--no-time-limit", "--rank"}, input).split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2) << c.typed;
        EXPECT_EQ(lines[0].section('\t', 0, 0), c.typed);
        EXPECT_EQ(lines[1].section('\t', 0, 0), c.typed);
        EXPECT_EQ(lines[0].section('\t', 1).section(' ', 0, 0), c.alone) << c.typed;
        EXPECT_EQ(lines[1].section('\t', 1).section(' ', 0, 0), c.meant) << c.typed;
    }
    // Without --rank a tab is part of the word, as before.
    EXPECT_TRUE(runSuggest({"--no-time-limit"}, "my\tsiter\n").startsWith("my\tsiter\t"));
}

TEST(QuillmateSuggest, RankWithoutTheFrequencyTableKeepsTheSearchsOrder)
{
    QTemporaryDir dir;
    const std::filesystem::path files = qmtest::tempPath(dir) / "Files";
    std::filesystem::create_directories(files);
    for (const auto& entry : std::filesystem::directory_iterator(qmtest::builtFilesFolder()))
        if (entry.path().extension() == ".qms")
            std::filesystem::copy_file(entry.path(), files / entry.path().filename());
    const QStringList data = {"--data", dir.path(), "--no-time-limit"};
    const QString plain = runSuggest(data, kRankWords);
    EXPECT_EQ(runSuggest(data + QStringList{"--rank"}, kRankWords), plain);
    qmtest::writeBytes(files / "Frequencies.txt", "quillmate word frequencies 1\nthe\t10\n");
    EXPECT_EQ(runSuggest(data + QStringList{"--rank"}, kRankWords), plain);
}

// Ten thousand letters at any depth, ranked: a line for the word within a modest memory, and
// the words after it are still answered.
TEST(QuillmateSuggest, ATenThousandLetterWordIsAnsweredAtEveryDepth)
{
    QByteArray word;
    while (word.size() < 10000)
        word += "thechildrenplayinthesea";
    word.truncate(10000);
    const QByteArray input = word + "\nrecieve\n";
    constexpr rlim_t kLimit = rlim_t{1} << 30; // 1 GB
    for (const QStringList& depth : {QStringList{"--depth", "0"}, QStringList{"--depth", "5"},
                                     QStringList{"--depth", "19"}, QStringList{"--deep"}}) {
        SCOPED_TRACE(depth.join(' ').toStdString());
        int code = -1;
        const QString out = runSuggest(depth + QStringList{"--rank"}, input, &code, kLimit);
        EXPECT_EQ(code, 0);
        const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0].section('\t', 0, 0), QString::fromLatin1(word));
        EXPECT_EQ(lines[1].section('\t', 0, 0), "recieve");
        EXPECT_TRUE(lines[1].section('\t', 1).split(' ').contains("receive"))
            << lines[1].toStdString();
    }
}

// Nonsense and misspellings whose lists held swear and sexual words: without --adult none is
// offered, with it they are, in the same order as the rest; without the list nothing goes.
TEST(QuillmateSuggest, WordsNeverOfferedAreLeftOutUnlessAdultIsGiven)
{
    const QByteArray input = "xzxz\nfuk\nshitt\nbich\n";
    const std::map<QString, QStringList> filtered = {{"xzxz", {"sex", "sexy"}},
                                                     {"fuk", {"fuck", "fucks"}},
                                                     {"shitt", {"shit", "shitty", "shits"}},
                                                     {"bich", {"bitch", "bitchy"}}};
    for (const QStringList& mode :
         {QStringList{"--no-time-limit"}, QStringList{"--no-time-limit", "--rank"},
          QStringList{"--deep", "--rank"}}) {
        SCOPED_TRACE(mode.join(' ').toStdString());
        const auto child = listsOf(runSuggest(mode, input));
        const auto adult = listsOf(runSuggest(mode + QStringList{"--adult"}, input));
        ASSERT_EQ(child.size(), 4u);
        for (const auto& [word, never] : filtered) {
            bool anyOffered = false;
            for (const QString& w : never) {
                EXPECT_FALSE(child.at(word).contains(w))
                    << word.toStdString() << ": " << w.toStdString();
                anyOffered = anyOffered || adult.at(word).contains(w);
            }
            // The search alone finds nothing for "xzxz"; the ranking widens its list.
            if (word != "xzxz" || mode.contains("--rank")) {
                EXPECT_TRUE(anyOffered) << word.toStdString();
            }
            // What is left is the grown-up list without them, in its order.
            QStringList rest = adult.at(word);
            rest.removeIf([&never](const QString& w) { return never.contains(w); });
            EXPECT_EQ(child.at(word), rest) << word.toStdString();
        }
    }

    // A program folder without the list: every word is offered, and the tool says why.
    QTemporaryDir dir;
    const std::filesystem::path files = qmtest::tempPath(dir) / "Files";
    std::filesystem::create_directories(files);
    for (const auto& entry : std::filesystem::directory_iterator(qmtest::builtFilesFolder()))
        if (entry.path().extension() == ".qms")
            std::filesystem::copy_file(entry.path(), files / entry.path().filename());
    QProcess p;
    p.start(QString(QM_BIN_DIR) + "/quillmate-suggest", {"--data", dir.path(), "--no-time-limit"});
    ASSERT_TRUE(p.waitForStarted(10000));
    p.write("fuk\n");
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(listsOf(QString::fromUtf8(p.readAllStandardOutput())).at("fuk").contains("fuck"));
    const QString said = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(said.count('\n'), 1) << said.toStdString();
    EXPECT_TRUE(said.contains("never-suggest.txt")) << said.toStdString();
}

TEST(QuillmateSuggest, RejectsBadOptions)
{
    int code = 0;
    runSuggest({"--depth", "20"}, "", &code);
    EXPECT_EQ(code, 2);
    runSuggest({"--frobnicate"}, "", &code);
    EXPECT_EQ(code, 2);
}

} // namespace
