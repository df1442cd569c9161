// The command-line front end of the engine: its output is what benchmarks and scripts read,
// so its layout is pinned here.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <fstream>

namespace {

QString runSuggest(const QStringList& arguments, const QByteArray& input, int* exitCode = nullptr) {
    QProcess p;
    p.start(QString(QM_BIN_DIR) + "/quillmate-suggest", arguments);
    EXPECT_TRUE(p.waitForStarted(10000));
    p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    if (exitCode)
        *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(QuillmateSuggest, OneLinePerWordWithTheSearchedWordInLowerCase) {
    const QString out = runSuggest({"--no-time-limit"}, "Fone\nwales\nqqqqqqqqqqqqqqq\n");
    const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("fone\tphone ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("wales\tWales ")) << lines[1].toStdString();
    EXPECT_EQ(lines[2], "qqqqqqqqqqqqqqq\t"); // nothing after the TAB when there is no suggestion
    EXPECT_FALSE(out.contains("  "));
}

TEST(QuillmateSuggest, DeepSearchAndDepthZero) {
    EXPECT_TRUE(runSuggest({"--deep"}, "teh\n").startsWith("teh\tthe ")); // the typo list's correction first
    const QString atZero = runSuggest({"--depth", "0"}, "ghoti\n");
    EXPECT_FALSE(atZero.contains(" fish ") || atZero.contains("\tfish")) << atZero.toStdString();
}

TEST(QuillmateSuggest, LookupVerdicts) {
    QTemporaryDir dir;
    const QString user = dir.filePath("User.dic");
    std::ofstream(user.toStdString()) << "\r\nZorg\r\n";
    const QString out = runSuggest({"--lookup", "--user", user}, "Paris\nparis\nthere\nZorg\nxyzzy\n\xC3\xA9t\n");
    EXPECT_EQ(out, "Paris\tknown\nparis\tunknown\nthere\thomophone\nZorg\tknown\nxyzzy\tunknown\n\xC3\xA9t\tnogroup\n");
}

TEST(QuillmateSuggest, RejectsBadOptions) {
    int code = 0;
    runSuggest({"--depth", "20"}, "", &code);
    EXPECT_EQ(code, 2);
    runSuggest({"--frobnicate"}, "", &code);
    EXPECT_EQ(code, 2);
}

} // namespace
