/*
 * Tests writeFileSafely, which replaces a file's contents as a whole, and
 * removeStaleTemporaryFiles, which clears leftover temporaries older than the program's start.
 * contents() reads a file back and temporaries() lists hidden "*qmtmp*" files, so each test can
 * check both the result and that no temporary is left behind, even after a failed write. The cases
 * cover kept permissions, a full disk, symbolic links, bad target paths and stale temporaries
 * chosen by age.
 */
#include "platform/safe_file_write.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using qm::platform::writeFileSafely;

QByteArray contents(const QString& path)
{
    QFile f(path);
    // Returns a marker instead of empty bytes, so an unreadable file never compares equal to an
    // expected empty write.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QStringList temporaries(const QString& folder)
{
    // QDir::Hidden is needed because the temporaries' names begin with a dot, as the
    // stale-temporary test shows.
    return QDir(folder).entryList({"*qmtmp*"}, QDir::Files | QDir::Hidden);
}

TEST(SafeFileWrite, ReplacesWholeKeepsPermissionsAndLeavesNoTemporary)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/Letter.qmr";
    QString reason;
    ASSERT_TRUE(writeFileSafely(path, "first", &reason)) << reason.toStdString();
    EXPECT_EQ(contents(path), "first");

    // The mode is changed after the first write, so the second write shows it carries over the
    // mode of the file it replaces.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    ASSERT_TRUE(writeFileSafely(path, QByteArray(100'000, 'z'), &reason));
    EXPECT_EQ(contents(path), QByteArray(100'000, 'z'));
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(temporaries(dir.path()).isEmpty());

    // Empty data is written as a zero-length file rather than treated as a failure.
    ASSERT_TRUE(writeFileSafely(path, QByteArray(), &reason));
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST(SafeFileWrite, AFullDiskKeepsTheOldFileAndSaysWhy)
{
    qmtest::SmallDisk disk(256);
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small file system here";
    const QString path = disk.path() + "/Letter.qmr";
    ASSERT_TRUE(qmtest::writeFile(path, "Dear Sam, the old letter."));
    disk.fill();

    // Each size, from one byte to several hundred kilobytes, must fail on the filled disk. The
    // reason must mention space, the old contents must stay as they were, and no temporary may
    // remain.
    for (const int size : {1, 4096, 300'000}) {
        QString reason;
        EXPECT_FALSE(writeFileSafely(path, QByteArray(size, 'n'), &reason)) << size;
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_TRUE(reason.contains("space", Qt::CaseInsensitive)) << reason.toStdString();
        EXPECT_EQ(contents(path), "Dear Sam, the old letter.") << size;
        EXPECT_TRUE(temporaries(disk.path()).isEmpty()) << size;
    }
}

TEST(SafeFileWrite, LinksAreRefusedWhenAskedAndOtherwiseKept)
{
    QTemporaryDir dir;
    const QString precious = dir.path() + "/precious.txt";
    ASSERT_TRUE(qmtest::writeFile(precious, "someone else's file"));
    const QString planted = dir.path() + "/doc.wbk";
    ASSERT_TRUE(QFile::link(precious, planted));

    QString reason;
    // With refuseLink set, a path that is a symbolic link is refused outright. The file it names
    // keeps its contents, and the link stays in place.
    EXPECT_FALSE(writeFileSafely(planted, "back-up", &reason, {.refuseLink = true}));
    EXPECT_TRUE(reason.contains("link")) << reason.toStdString();
    EXPECT_EQ(contents(precious), "someone else's file");
    EXPECT_TRUE(QFileInfo(planted).isSymLink());

    // A link the user chose (their document lives elsewhere): the file it names is written and
    // the link stays a link.
    ASSERT_TRUE(writeFileSafely(planted, "new text", &reason)) << reason.toStdString();
    EXPECT_TRUE(QFileInfo(planted).isSymLink());
    EXPECT_EQ(contents(precious), "new text");
}

TEST(SafeFileWrite, ErrorsAreReportedNotHidden)
{
    QTemporaryDir dir;
    QString reason;
    EXPECT_FALSE(writeFileSafely(dir.path() + "/no/such/folder/a.txt", "x", &reason));
    EXPECT_FALSE(reason.isEmpty());
    // A folder given as the target must fail with a reason, the same as a path whose parent
    // folders do not exist.
    EXPECT_FALSE(writeFileSafely(dir.path(), "x", &reason));
    EXPECT_FALSE(reason.isEmpty());
}

TEST(SafeFileWrite, StaleTemporariesOfOursAreRemovedOthersKept)
{
    QTemporaryDir dir;
    const QString ours = dir.path() + "/.Letter.qmr.qmtmp-abc123";
    const QString fresh = dir.path() + "/.Other.qmr.qmtmp-def456";
    const QString notOurs = dir.path() + "/Letter.qmr";
    ASSERT_TRUE(qmtest::writeFile(ours, "half a save"));
    ASSERT_TRUE(qmtest::writeFile(fresh, "a save going on now"));
    ASSERT_TRUE(qmtest::writeFile(notOurs, "the document"));
    // ours was last written an hour ago; fresh just now.
    QFile old(ours);
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                QFileDevice::FileModificationTime));
    old.close();

    // The start time is a minute ago. ours was modified an hour ago, so it is older and gets
    // removed. fresh was written just now, so it is kept. Letter.qmr lacks the qmtmp marker, so it
    // is kept too. The return value of 1 counts the removals.
    const QDateTime programStart = QDateTime::currentDateTime().addSecs(-60);
    EXPECT_EQ(qm::platform::removeStaleTemporaryFiles(dir.path(), programStart), 1);
    EXPECT_FALSE(QFile::exists(ours));
    EXPECT_TRUE(QFile::exists(fresh));
    EXPECT_TRUE(QFile::exists(notOurs));
}

} // namespace
