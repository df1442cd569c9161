// The program started with a document: every argument is one file name, taken literally.
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

QString settingIn(const QString& config, const QString& name)
{
    QFile f(config);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(name.toUtf8() + '='))
            return QString::fromUtf8(line.mid(name.size() + 1));
    return {};
}

TEST(CommandLine, NamesThatLookLikeOptionsOrHoldQuotesAreOpenedAsGiven)
{
    struct Case {
        const char* folder;
        const char* file;
        QStringList arguments;
    };
    // "-stylesheet=…" is one of Qt's own options: Qt used to take it away from the program.
    const Case cases[] = {
        {"dash", "-stylesheet=a.txt", {"-stylesheet=a.txt"}},
        {"ended", "-stylesheet=b.txt", {"--", "-stylesheet=b.txt"}},
        {"quotes", "my \"odd\" letter.txt", {"my \"odd\" letter.txt"}},
        // Quotes at both ends are part of the name: stripping them reached another file.
        {"quoted", "\"odd\".txt", {"\"odd\".txt"}},
    };
    for (const Case& c : cases) {
        qmtest::TempHome home;
        const QString folder = home.path() + "/" + c.folder;
        QDir().mkpath(folder);
        ASSERT_TRUE(qmtest::writeFile(folder + "/" + c.file, "Hello there\n"));
        ASSERT_TRUE(qmtest::answerScreenOffer(home.configHome() + "/Tallowby/Quillmate.conf"));
        QProcess program;
        program.setWorkingDirectory(folder);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUILLMATE_EXIT_AFTER_START", "1");
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(QM_BIN_DIR "/quillmate"), c.arguments);
        ASSERT_TRUE(program.waitForFinished(120'000)) << c.file;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.file;
        EXPECT_EQ(program.exitCode(), 0) << c.file;
        // Opening a document makes its folder the default one.
        EXPECT_EQ(settingIn(home.configHome() + "/Tallowby/Quillmate.conf", "DfltDir"), folder)
            << c.file;
    }
}

} // namespace
