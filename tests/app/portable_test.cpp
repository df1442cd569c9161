// A portable copy (QUILLMATE_HOME) keeps everything in its own folder.
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Copies each file below from to the same relative path below to, making folders as needed;
// file.mid(from.size()) keeps the leading slash, and the first failed copy, such as one onto an
// existing file, returns false.
bool copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

TEST(Portable, TheFirstRunWritesNothingOutsideItsFolder)
{
    QTemporaryDir root;
    const QString portable = root.path() + "/stick/Quillmate";
    const QString home = root.path() + "/home";
    // The build's shared files become the program's own folder on the stick.
    ASSERT_TRUE(copyTree(qmtest::buildShareDir(), portable));
    QDir().mkpath(home);
    // The settings file holding the answered screen offer must still be there after the run.
    ASSERT_TRUE(qmtest::answerScreenOffer(portable + "/Quillmate.conf"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // HOME points at an empty folder and the XDG variables are removed, so any write to the usual
    // per-user places would land under home, where the final loop looks.
    env.insert("QUILLMATE_HOME", portable);
    env.insert("HOME", home);
    env.remove("XDG_CONFIG_HOME");
    env.remove("XDG_DATA_HOME");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QUILLMATE_EXIT_AFTER_START", "1");
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(QM_BIN_DIR "/quillmate"), {});
    ASSERT_TRUE(program.waitForStarted());
    // Only a normal exit with code 0 lets the folder checks below mean anything.
    ASSERT_TRUE(program.waitForFinished(120'000));
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    EXPECT_TRUE(QFile::exists(portable + "/Quillmate.conf"));
    EXPECT_TRUE(QDir(portable + "/Documents").exists());
    for (const char* outside : {"/.config/Tallowby", "/.local/share/quillmate",
                                "/.local/share/mime", "/.local/share/applications"})
        EXPECT_FALSE(QFileInfo::exists(home + outside)) << outside;
}

} // namespace
