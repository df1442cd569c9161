// Back-ups wherever their documents are: beside them, or in the recovery folder when that is not
// possible, and the list that lets a start offer every one of them.
#include "documents/live_backups.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using qm::documents::LiveBackups;

namespace {

struct Backups : ::testing::Test {
    QTemporaryDir root;
    QString user = root.path() + "/user";
    QString recovery = user + "/Recovery";
    QString listFile = user + "/Files/Backups.txt";
    LiveBackups backups{listFile, recovery};

    QString folder(const QString& name)
    {
        const QString path = root.path() + "/" + name;
        QDir().mkpath(path);
        return path;
    }
    static void age(const QString& path, int seconds)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-seconds),
                                  QFileDevice::FileModificationTime));
    }
};

TEST_F(Backups, ABackUpBesideADocumentAnywhereIsOffered)
{
    const QString usb = folder("usb stick");
    const QString document = usb + "/Story.rtf";
    ASSERT_TRUE(qmtest::writeFile(document, "{\\rtf1 old}"));
    age(document, 60);
    const auto w = backups.write(document, usb + "/Story.wbk", "{\\rtf1 new words}");
    ASSERT_TRUE(w.ok);
    EXPECT_FALSE(w.inRecovery);
    EXPECT_EQ(qmtest::readFile(usb + "/Story.wbk"), "{\\rtf1 new words}");

    const auto found = backups.newerThanTheirDocuments({});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].backup, usb + "/Story.wbk");
    EXPECT_EQ(found[0].document, document);

    // Saved since: the back-up holds nothing newer and leaves the list.
    age(usb + "/Story.wbk", 30);
    ASSERT_TRUE(qmtest::writeFile(document, "{\\rtf1 new words}"));
    EXPECT_TRUE(backups.newerThanTheirDocuments({}).empty());
    EXPECT_FALSE(qmtest::readFile(listFile).contains("Story"));
}

TEST_F(Backups, WhereTheBackUpCannotGoBesideItGoesToTheRecoveryFolderUnderANameOfItsOwn)
{
    // Two documents of one name in two folders where no back-up can be written: a planted link
    // in one, a folder in the back-up's place in the other.
    const QString a = folder("a"), b = folder("b"), elsewhere = folder("elsewhere");
    ASSERT_TRUE(qmtest::writeFile(elsewhere + "/precious", "untouched"));
    ASSERT_TRUE(QFile::link(elsewhere + "/precious", a + "/Letter.wbk"));
    ASSERT_TRUE(QDir().mkpath(b + "/Letter.wbk"));

    const auto wa = backups.write(a + "/Letter.qmr", a + "/Letter.wbk", "first");
    const auto wb = backups.write(b + "/Letter.qmr", b + "/Letter.wbk", "second");
    ASSERT_TRUE(wa.ok);
    ASSERT_TRUE(wb.ok);
    EXPECT_TRUE(wa.inRecovery);
    EXPECT_FALSE(wa.besideReason.isEmpty());
    EXPECT_EQ(wa.path, recovery + "/Letter.wbk");
    EXPECT_EQ(wb.path, recovery + "/Letter (2).wbk");
    EXPECT_EQ(qmtest::readFile(elsewhere + "/precious"), "untouched");

    // The same document's next back-up replaces its own copy, not the other's.
    EXPECT_EQ(backups.write(a + "/Letter.qmr", a + "/Letter.wbk", "first, more").path, wa.path);
    EXPECT_EQ(qmtest::readFile(wa.path), "first, more");
    EXPECT_EQ(qmtest::readFile(wb.path), "second");

    auto found = backups.newerThanTheirDocuments({});
    ASSERT_EQ(found.size(), 2u);
    QStringList documents{found[0].document, found[1].document};
    documents.sort();
    EXPECT_EQ(documents, (QStringList{a + "/Letter.qmr", b + "/Letter.qmr"}));

    // Once it can go beside its document again, the recovery copy goes.
    ASSERT_TRUE(QDir(b + "/Letter.wbk").removeRecursively());
    ASSERT_TRUE(backups.write(b + "/Letter.qmr", b + "/Letter.wbk", "second, beside").ok);
    EXPECT_FALSE(QFile::exists(wb.path));
    found = backups.newerThanTheirDocuments({});
    ASSERT_EQ(found.size(), 2u);

    // Removing a document's copies leaves the other's.
    backups.removeRecoveryCopyOf(a + "/Letter.qmr");
    EXPECT_FALSE(QFile::exists(wa.path));
    found = backups.newerThanTheirDocuments({});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].backup, b + "/Letter.wbk");
}

TEST_F(Backups, FolderBackUpsAndTheListAreOfferedOnceNewestFirst)
{
    const QString docs = folder("Documents"), away = folder("away");
    ASSERT_TRUE(qmtest::writeFile(docs + "/Untitled.wbk", "unnamed work"));
    age(docs + "/Untitled.wbk", 300);
    // One older than its document beside it holds nothing new.
    ASSERT_TRUE(qmtest::writeFile(docs + "/Old.wbk", "old"));
    age(docs + "/Old.wbk", 600);
    ASSERT_TRUE(qmtest::writeFile(docs + "/Old.txt", "saved later"));
    // Listed and in a scanned folder: offered once.
    ASSERT_TRUE(backups.write(docs + "/Both.qmr", docs + "/Both.wbk", "both").ok);
    age(docs + "/Both.wbk", 100);
    ASSERT_TRUE(backups.write(away + "/Newest.qmr", away + "/Newest.wbk", "newest").ok);

    const auto found = backups.newerThanTheirDocuments({docs, QString(), root.path() + "/none"});
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].backup, away + "/Newest.wbk");
    EXPECT_EQ(found[1].backup, docs + "/Both.wbk");
    EXPECT_EQ(found[2].backup, docs + "/Untitled.wbk");
    EXPECT_EQ(found[2].document, docs + "/Untitled.qmr");
}

TEST_F(Backups, ADamagedOrMissingListLosesNothingElse)
{
    const QString docs = folder("docs");
    ASSERT_TRUE(
        backups.write(docs + "/Tab\tand\nbreak.qmr", docs + "/Tab\tand\nbreak.wbk", "odd name").ok);
    QByteArray list = qmtest::readFile(listFile);
    ASSERT_EQ(list.count('\n'), 1);
    list = "garbage without a tab\n\t\n" + list + "one\ttwo\tthree\n";
    ASSERT_TRUE(qmtest::writeFile(listFile, list));
    const auto found = backups.newerThanTheirDocuments({});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].document, docs + "/Tab\tand\nbreak.qmr");

    // A list that cannot be read or written still leaves the back-ups beside their documents.
    ASSERT_TRUE(QFile::remove(listFile));
    ASSERT_TRUE(QDir().mkpath(listFile));
    EXPECT_TRUE(backups.write(docs + "/Next.qmr", docs + "/Next.wbk", "next").ok);
    EXPECT_EQ(qmtest::readFile(docs + "/Next.wbk"), "next");
    EXPECT_TRUE(backups.newerThanTheirDocuments({}).empty());
    EXPECT_EQ(backups.newerThanTheirDocuments({docs}).size(), 2u);
}

} // namespace
