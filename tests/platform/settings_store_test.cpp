/*
 * Tests SettingsStore and the SettingsBackend beneath it, which keep named string values in one
 * text file under a bracketed group header. StoreFixture builds the backend on a path inside a
 * subfolder that does not yet exist and routes any failure message to ScriptedDialogs, so tests
 * can read back what would have been shown. Reads and writes go through the store, while readAll
 * and raw file bytes check what the backend actually kept. The cases cover missing versus empty
 * values, case-insensitive names, escaping, flag and number parsing, damaged files, failed writes,
 * a full disk, large files and changes made outside the program.
 */
#include "platform/desktop_integration.h"
#include "platform/dialogs.h"
#include "platform/settings_backend.h"
#include "platform/settings_store.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using qm::platform::DesktopIntegration;
using qm::platform::ScriptedDialogs;
using qm::platform::SettingsBackend;
using qm::platform::SettingsStore;

namespace {

// Members are built in declaration order. dir comes first so path() works when backend is
// constructed, and store comes last because it is given backend, dialogs and desktop.
struct StoreFixture : ::testing::Test {
    QTemporaryDir dir;
    QString path() const { return dir.path() + "/Tallowby/Quillmate.conf"; }
    SettingsBackend backend{path()};
    ScriptedDialogs dialogs;
    DesktopIntegration desktop{dir.path() + "/data"};
    SettingsStore store{backend, dialogs, &desktop};

    // Puts bytes straight into the settings file, bypassing the backend, so tests can feed it
    // malformed content. A failed ASSERT here only returns from writeRaw.
    void writeRaw(const QByteArray& bytes)
    {
        QDir().mkpath(dir.path() + "/Tallowby");
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(StoreFixture, MissingFileAndValueReadAsMissing)
{
    EXPECT_FALSE(store.ReadSetting("Font").has_value());
    ASSERT_TRUE(store.WriteSetting("Font", "Arial"));
    // Writing Font creates the file, but other names still read as missing rather than empty.
    EXPECT_FALSE(store.ReadSetting("FontSize").has_value());
    EXPECT_EQ(store.ReadSetting("Font").value(), "Arial");
}

TEST_F(StoreFixture, EmptyValueReadsAsEmptyNotMissing)
{
    ASSERT_TRUE(store.WriteSetting("DfltDir", ""));
    const auto v = store.ReadSetting("DfltDir");
    ASSERT_TRUE(v.has_value());
    EXPECT_TRUE(v->isEmpty());
}

TEST_F(StoreFixture, NamesIgnoreCaseAndKeepFirstSpelling)
{
    // Names are matched without regard to case. Later writes change the value but keep the
    // spelling first stored, so the file holds a single entry.
    store.WriteSetting("WinState", "2");
    EXPECT_EQ(store.ReadSetting("Winstate").value(), "2");
    store.WriteSetting("WINSTATE", "0");
    EXPECT_EQ(store.ReadSetting("winstate").value(), "0");
    const auto all = backend.readAll();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].first, "WinState");
}

// Long values come back whole: a folder path of any length must survive.
TEST_F(StoreFixture, LongValuesReadBackWhole)
{
    // Lengths run from around fifty to several thousand. The "/home/" prefix is six characters, so
    // len 49 gives 43 'd's, for example.
    for (int len : {49, 50, 51, 300, 5000}) {
        const QString value = "/home/" + QString(len - 6, QChar('d'));
        ASSERT_EQ(value.size(), len);
        ASSERT_TRUE(store.WriteSetting("DfltDir", value));
        EXPECT_EQ(store.ReadSetting("DfltDir").value(), value) << len;
    }
}

TEST_F(StoreFixture, ValuesWithLineBreaksBackslashesAndEqualsRoundTrip)
{
    // The value mixes '=', backslashes, CRLF, LF and a literal backslash-n. Next is written after
    // it to show that the stored form of Odd does not spill into the following entry.
    const QString value = "a=b\\c\r\nd\n=\\n literal";
    ASSERT_TRUE(store.WriteSetting("Odd", value));
    ASSERT_TRUE(store.WriteSetting("Next", "x"));
    EXPECT_EQ(store.ReadSetting("Odd").value(), value);
    EXPECT_EQ(store.ReadSetting("Next").value(), "x");
}

TEST_F(StoreFixture, FlagsAndNumbersReadTheOneWay)
{
    struct Case {
        const char* stored;
        bool flag;
    };
    // Per the table, true and false are read in any case. A number counts as true when it is
    // nonzero, and a leading number still counts ("12abc"). Surrounding spaces are ignored, and
    // empty or non-numeric text reads as false.
    const Case cases[] = {{"True", true},  {"true", true}, {"False", false}, {"1", true},
                          {"0", false},    {"-1", true},   {"", false},      {"garbage", false},
                          {"12abc", true}, {" 2 ", true}};
    for (const Case& c : cases) {
        store.WriteSetting("Flag", c.stored);
        EXPECT_EQ(store.ReadFlag("Flag"), c.flag) << c.stored;
    }
    EXPECT_FALSE(store.ReadFlag("NeverWritten"));
    // ReadNumber takes the leading number of the text, so "7 minutes" gives 7, while "nan" reads
    // as 0.
    store.WriteSetting("AutoSave", "2.5");
    EXPECT_DOUBLE_EQ(store.ReadNumber("AutoSave"), 2.5);
    store.WriteSetting("AutoSave", "7 minutes");
    EXPECT_DOUBLE_EQ(store.ReadNumber("AutoSave"), 7);
    store.WriteSetting("AutoSave", "nan");
    EXPECT_DOUBLE_EQ(store.ReadNumber("AutoSave"), 0);
}

TEST_F(StoreFixture, CorruptFileIsReadAroundAndRewrittenWhole)
{
    // Lines with control bytes, lines with no '=', lines with an empty name and lines with invalid
    // UTF-8 are dropped. A CRLF ending is accepted, and the second Font line loses to the first.
    // The next write rewrites the file with only the surviving entries plus the new one.
    writeRaw(QByteArray("[Quillmate]\nFont=Arial\n\x01\x02garbage line\n=novalue\n"
                        "FontSize=12\r\nbroken\xff\xfe\nFont=Second\n", 77));
    EXPECT_EQ(store.ReadSetting("Font").value(), "Arial");
    EXPECT_EQ(store.ReadSetting("FontSize").value(), "12");
    ASSERT_TRUE(store.WriteSetting("Depth", "25"));
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[Quillmate]\nFont=Arial\nFontSize=12\nDepth=25\n"));
}

TEST_F(StoreFixture, TruncatedAndBinaryFilesNeverStopTheProgram)
{
    // 4096 bytes of a repeating pattern that parse as no settings. Reading must not stop the
    // program, and a write must replace the file.
    QByteArray junk(4096, '\0');
    for (int i = 0; i < junk.size(); ++i)
        junk[i] = static_cast<char>((i * 37) & 0xff);
    writeRaw(junk);
    (void)store.ReadSetting("Font");
    ASSERT_TRUE(store.WriteSetting("Font", "Arial"));
    EXPECT_EQ(store.ReadSetting("Font").value(), "Arial");

    // A final line cut short with no newline still yields its partial value.
    writeRaw("[Quillmate]\nFont=Ar");
    EXPECT_EQ(store.ReadSetting("Font").value(), "Ar");
}

TEST_F(StoreFixture, FailedWriteShowsTheMessageOnceAndGoesOn)
{
    // A file where the settings folder should be: the folder cannot be made.
    QFile blocker(dir.path() + "/Tallowby");
    // A plain file takes the settings folder's name, so the folder cannot be created and every
    // write fails. Two failed writes produce only one message, and the unstored value still reads
    // back for the rest of the run.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(store.WriteSetting("Font", "Arial"));
    EXPECT_FALSE(store.WriteSetting("FontSize", "12"));
    // One box for the run, naming the file and why it failed.
    ASSERT_EQ(dialogs.messageTexts().size(), 1);
    EXPECT_TRUE(dialogs.messageTexts()[0].startsWith("Could not open registry key.\nThe settings file " +
                                                      path() + " could not be written: "))
        << dialogs.messageTexts()[0].toStdString();
    EXPECT_EQ(dialogs.shown()[0].message.title, "Quillmate");
    // The value holds for the rest of the run even though it could not be stored.
    EXPECT_EQ(store.ReadSetting("Font").value_or("<missing>"), "Arial");
}

// On a full disk, the write fails with a reason, yet the new value and the old ones still read
// back from this backend. The file keeps exactly the bytes it held before.
TEST(SettingsOnAFullDisk, TheFileKeepsItsValuesAndTheRunKeepsTheNewOnes)
{
    qmtest::SmallDisk disk(256);
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small file system here";
    const QString path = disk.path() + "/Quillmate.conf";
    {
        SettingsBackend first(path);
        ASSERT_EQ(first.write("Font", "Arial"), SettingsBackend::WriteResult::Ok);
        ASSERT_EQ(first.write("pageW", "11906"), SettingsBackend::WriteResult::Ok);
    }
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray stored = before.readAll();
    before.close();
    disk.fill();

    SettingsBackend backend(path);
    QString reason;
    EXPECT_NE(backend.write("pageH", "16838", &reason), SettingsBackend::WriteResult::Ok);
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(backend.read("pageH").value_or("<missing>"), "16838");
    EXPECT_EQ(backend.read("Font").value_or("<missing>"), "Arial");
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), stored);
}

// With 84,000 lines over 40,000 names, each name appears two or three times. For example, Name5
// comes from i = 5, 40005 and 80005, and the first copy, 5, wins. Rewriting Name5 leaves 40,000
// entries when the file is read again by a new backend.
TEST(SettingsFile, AFileOfManyLinesIsReadOnceAndFirstCopiesWin)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/Quillmate.conf";
    QByteArray text = "[Quillmate]\n";
    for (int i = 0; i < 84'000; ++i)
        text += "Name" + QByteArray::number(i % 40'000) + "=" + QByteArray::number(i) + "\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    SettingsBackend backend(path);
    EXPECT_EQ(backend.read("name39999").value_or("<missing>"), "39999");
    EXPECT_EQ(backend.read("NAME5").value_or("<missing>"), "5");
    EXPECT_EQ(backend.readAll().size(), 40'000u);
    ASSERT_EQ(backend.write("Name5", "five"), SettingsBackend::WriteResult::Ok);
    SettingsBackend again(path);
    EXPECT_EQ(again.read("name5").value_or("<missing>"), "five");
    EXPECT_EQ(again.readAll().size(), 40'000u);
}

// A file rewritten behind the backend's back is seen on the next read, so reads are not served
// only from what the backend loaded first.
TEST(SettingsFile, AChangeMadeOutsideTheProgramIsSeen)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/Quillmate.conf";
    SettingsBackend backend(path);
    ASSERT_EQ(backend.write("Font", "Arial"), SettingsBackend::WriteResult::Ok);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Quillmate]\nFont=Verdana\nDepth=50\n");
    }
    EXPECT_EQ(backend.read("Font").value_or("<missing>"), "Verdana");
    EXPECT_EQ(backend.read("Depth").value_or("<missing>"), "50");
}

} // namespace
