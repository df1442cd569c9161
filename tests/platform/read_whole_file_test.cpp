/*
 * These tests check that readWholeFile gives back exactly the bytes that writeFileSafely wrote: an
 * empty file, a binary one with a NUL and high bytes, and one over 3 MiB, leaving the reason
 * empty. On failure it returns false and, when asked, says why.
 */
#include "platform/read_whole_file.h"
#include "platform/safe_file_write.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using qm::platform::readWholeFile;

TEST(ReadWholeFile, GivesEveryByteAsWritten)
{
    QTemporaryDir dir;
    const QByteArray large(3 * 1024 * 1024 + 7, '\xA3');
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("{\\rtf1 x}\r\n\0\xFF\x80 end", 20), large}) {
        const QString path = dir.filePath("a.bin");
        ASSERT_TRUE(qm::platform::writeFileSafely(path, bytes));
        // "old" is put in first to show the result replaces what was there; an empty file must
        // leave it empty.
        QByteArray read("old");
        QString reason;
        EXPECT_TRUE(readWholeFile(path, read, &reason));
        EXPECT_EQ(read, bytes);
        EXPECT_TRUE(reason.isEmpty());
    }
}

TEST(ReadWholeFile, FailuresSayWhy)
{
    QTemporaryDir dir;
    // Missing, a folder, and a file that opens but cannot be read.
    for (const QString& path :
         {dir.filePath("missing.txt"), dir.path(), QStringLiteral("/proc/self/mem")}) {
        QByteArray bytes;
        QString reason;
        EXPECT_FALSE(readWholeFile(path, bytes, &reason)) << path.toStdString();
        EXPECT_FALSE(reason.isEmpty()) << path.toStdString();
        // The reason pointer is optional; failure is still reported without it.
        EXPECT_FALSE(readWholeFile(path, bytes)) << path.toStdString();
    }
}

} // namespace
