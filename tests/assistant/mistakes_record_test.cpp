// The mistakes record: its file beside the document, the run's stamp once, the padding.
#include "assistant/mistakes_record.h"
#include "assistant_rig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qmtest;
using namespace qm::assistant;
using qm::platform::RichTextControl;

namespace {

// Returns the marker "<missing>" when the file cannot be opened, so a comparison against expected
// file content fails visibly instead of matching an empty string.
QString readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(f.readAll());
}

// Builds a local date and time with zero seconds, since the stamp only shows day, month, year,
// hour and minute.
QDateTime at(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

} // namespace

// The cases cover each ordinal suffix: st for 1 and 21, nd for 2 and 22, rd for 3 and 23, and th
// for 11, 12, 13 and 30. Hours 13 and 23 become 1 and 11 PM, 0 stays 0 AM and 12 stays 12 PM.
// Minutes are not zero-padded, so 13:05 reads "1:5 PM".
TEST(MistakesRecord, StampNamesTheDayMonthAndTwelveHourTime)
{
    struct Case {
        QDateTime when;
        const char* stamp;
    } cases[] = {
        {at(2008, 3, 21, 13, 5), "Saved on the 21st of March 2008 at 1:5 PM"},
        {at(2024, 1, 1, 0, 0), "Saved on the 1st of January 2024 at 0:0 AM"},
        {at(2024, 2, 2, 12, 30), "Saved on the 2nd of February 2024 at 12:30 PM"},
        {at(2024, 5, 3, 11, 59), "Saved on the 3rd of May 2024 at 11:59 AM"},
        {at(2024, 6, 11, 9, 7), "Saved on the 11th of June 2024 at 9:7 AM"},
        {at(2024, 7, 12, 23, 10), "Saved on the 12th of July 2024 at 11:10 PM"},
        {at(2024, 8, 13, 12, 0), "Saved on the 13th of August 2024 at 12:0 PM"},
        {at(2024, 12, 22, 18, 45), "Saved on the 22nd of December 2024 at 6:45 PM"},
        {at(2024, 10, 23, 6, 1), "Saved on the 23rd of October 2024 at 6:1 AM"},
        {at(2024, 11, 31 - 1, 15, 15), "Saved on the 30th of November 2024 at 3:15 PM"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeStamp(c.when), QString::fromLatin1(c.stamp));
}

// Only a document named Untitled.qmr gets " TempRec.txt" appended; essay.qmr simply gets ".txt"
// after its full name.
TEST(MistakesRecord, FileBesideTheDocument)
{
    EXPECT_EQ(recordPathFor(QStringLiteral("/home/a/essay.qmr")),
              QStringLiteral("/home/a/essay.qmr.txt"));
    EXPECT_EQ(recordPathFor(QStringLiteral("/home/a/Untitled.qmr")),
              QStringLiteral("/home/a/Untitled.qmr TempRec.txt"));
}

// Each run writes a blank line, its stamp and a line break once, and then, for every mistake, a
// blank line, the word padded with spaces, the correction and a line break.
TEST(MistakesRecord, OneStampPerRunAndEarlierLinesKept)
{
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("essay.qmr"));
    QDateTime now = at(2008, 3, 21, 13, 5);
    // The lambda captures now by reference, so moving now forward changes what the record reads
    // the next time it asks the clock.
    const auto clock = [&now] { return now; };
    {
        // The inner scope ends this record before the file is read back, so all of its writes are
        // done by then.
        MistakesRecord record([&] { return doc; }, clock);
        // No stamp exists until the first mistake is written.
        EXPECT_TRUE(record.RunStamp().isEmpty());
        ASSERT_TRUE(record.RecordMistake(QStringLiteral("recieve"), QStringLiteral("receive")));
        now = at(2008, 3, 21, 14, 0); // the stamp stays the run's first
        ASSERT_TRUE(record.RecordMistake(QStringLiteral("teh"), QStringLiteral("Word deleted.")));
        // The stamp keeps the 13:05 of the first record, even though the clock now says 14:00.
        EXPECT_EQ(record.RunStamp(), QStringLiteral("Saved on the 21st of March 2008 at 1:5 PM"));
    }
    // The expected text of the first run, with CR LF line endings throughout.
    const QString firstRun = QStringLiteral("\r\nSaved on the 21st of March 2008 at 1:5 PM\r\n"
                                            "\r\nrecieve             receive\r\n"
                                            "\r\nteh                 Word deleted.\r\n");
    EXPECT_EQ(readAll(doc + QStringLiteral(".txt")), firstRun);

    // A new run: its own stamp before its first record, after all of the first run.
    MistakesRecord again([&] { return doc; }, clock);
    // A word of twenty letters still gets three spaces before its correction, while shorter words
    // are padded out to a common column.
    ASSERT_TRUE(again.RecordMistake(QStringLiteral("abcdefghijklmnopqrst"), QStringLiteral("x")));
    // When the correction equals the word, the line says "Highlighted in text" in place of the
    // correction.
    ASSERT_TRUE(again.RecordMistake(QStringLiteral("same"), QStringLiteral("same")));
    // The second record reads the clock at its first write, which now gives 14:00. It appends its
    // own stamp after everything the first run wrote.
    EXPECT_EQ(readAll(doc + QStringLiteral(".txt")),
              firstRun + QStringLiteral("\r\nSaved on the 21st of March 2008 at 2:0 PM\r\n"
                                        "\r\nabcdefghijklmnopqrst   x\r\n"
                                        "\r\nsame                Highlighted in text\r\n"));
}

TEST(MistakesRecord, UnsavedDocumentAndAFailedWrite)
{
    QTemporaryDir dir;
    const auto clock = [] { return at(2024, 1, 1, 9, 0); };
    // The TempRec name is used for real writes too, not only by recordPathFor.
    MistakesRecord untitled([&] { return dir.filePath(QStringLiteral("Untitled.qmr")); }, clock);
    ASSERT_TRUE(untitled.RecordMistake(QStringLiteral("wurd"), QStringLiteral("word")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Untitled.qmr TempRec.txt"))));

    // A folder that is not there: the caller hears of it, and the stamp is still to be written.
    MistakesRecord nowhere([&] { return dir.filePath(QStringLiteral("gone/essay.qmr")); }, clock);
    QString reason;
    // Writing into a folder that does not exist makes RecordMistake return false and fill in
    // reason.
    EXPECT_FALSE(nowhere.RecordMistake(QStringLiteral("wurd"), QStringLiteral("word"), &reason));
    EXPECT_FALSE(reason.isEmpty());
    // After a failed write RunStamp stays empty, so the next successful write of this run still
    // begins with a stamp.
    EXPECT_TRUE(nowhere.RunStamp().isEmpty());
}

// The same correction is made twice, once with recording off and once with it on. The one shared
// record must create its file only on the second pass.
TEST(MistakesRecord, CorrectionsAreRecordedOnlyWhenRecordingIsOn)
{
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("essay.qmr"));
    MistakesRecord record([&] { return doc; }, [] { return at(2024, 1, 1, 9, 0); });
    for (const bool on : {false, true}) {
        AssistantRig a;
        // Rec decides whether a correction reaches the recordMistake hook set below.
        a.state().Rec = on;
        a.choices().corrections().recordMistake = [&record](const QString& t, const QString& c) {
            record.RecordMistake(t, c);
        };
        a.setText(QStringLiteral("I recieve it"));
        a.mistake(QStringLiteral("recieve"), {QStringLiteral("receive")});
        // Find gives the start of "recieve"; adding one puts the caret inside the word, where the
        // correction is applied.
        a.rtb().SetSelStart(
            a.rtb().Find(QStringLiteral("recieve"), 0, -1, RichTextControl::FindWholeWord) + 1);
        QString with = QStringLiteral("receive");
        a.choices().corrections().ApplyCorrection(with, true, false, true);
        EXPECT_EQ(a.text(), QStringLiteral("I receive it"));
        // The text is corrected on both passes, but the file exists only once recording is on.
        EXPECT_EQ(QFile::exists(doc + QStringLiteral(".txt")), on);
    }
    // The last line of the file comes from the pass with recording on.
    EXPECT_TRUE(readAll(doc + QStringLiteral(".txt"))
                    .endsWith(QStringLiteral("\r\nrecieve             receive\r\n")));
}
