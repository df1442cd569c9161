#include "platform/desktop_integration.h"
#include "platform/dialogs.h"
#include "platform/settings_backend.h"
#include "platform/settings_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

struct StoreFixture : ::testing::Test {
    QTemporaryDir dir;
    QString path() const { return dir.path() + "/Tallowby/Quillmate.conf"; }
    SettingsBackend backend{path()};
    ScriptedDialogs dialogs;
    DesktopIntegration desktop{dir.path() + "/data"};
    SettingsStore store{backend, dialogs, &desktop};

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
    for (int len : {49, 50, 51, 300, 5000}) {
        const QString value = "/home/" + QString(len - 6, QChar('d'));
        ASSERT_EQ(value.size(), len);
        ASSERT_TRUE(store.WriteSetting("DfltDir", value));
        EXPECT_EQ(store.ReadSetting("DfltDir").value(), value) << len;
    }
}

TEST_F(StoreFixture, ValuesWithLineBreaksBackslashesAndEqualsRoundTrip)
{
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
    const Case cases[] = {{"True", true},  {"true", true}, {"False", false}, {"1", true},
                          {"0", false},    {"-1", true},   {"", false},      {"garbage", false},
                          {"12abc", true}, {" 2 ", true}};
    for (const Case& c : cases) {
        store.WriteSetting("Flag", c.stored);
        EXPECT_EQ(store.ReadFlag("Flag"), c.flag) << c.stored;
    }
    EXPECT_FALSE(store.ReadFlag("NeverWritten"));
    store.WriteSetting("AutoSave", "2.5");
    EXPECT_DOUBLE_EQ(store.ReadNumber("AutoSave"), 2.5);
    store.WriteSetting("AutoSave", "7 minutes");
    EXPECT_DOUBLE_EQ(store.ReadNumber("AutoSave"), 7);
    store.WriteSetting("AutoSave", "nan");
    EXPECT_DOUBLE_EQ(store.ReadNumber("AutoSave"), 0);
}

TEST_F(StoreFixture, CorruptFileIsReadAroundAndRewrittenWhole)
{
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
    QByteArray junk(4096, '\0');
    for (int i = 0; i < junk.size(); ++i)
        junk[i] = static_cast<char>((i * 37) & 0xff);
    writeRaw(junk);
    (void)store.ReadSetting("Font");
    ASSERT_TRUE(store.WriteSetting("Font", "Arial"));
    EXPECT_EQ(store.ReadSetting("Font").value(), "Arial");

    writeRaw("[Quillmate]\nFont=Ar");
    EXPECT_EQ(store.ReadSetting("Font").value(), "Ar");
}

TEST_F(StoreFixture, FailedWriteShowsTheMessageOnceAndGoesOn)
{
    // A file where the settings folder should be: the folder cannot be made.
    QFile blocker(dir.path() + "/Tallowby");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(store.WriteSetting("Font", "Arial"));
    ASSERT_EQ(dialogs.messageTexts(), QStringList{"Could not open registry key."});
    EXPECT_EQ(dialogs.shown()[0].message.title, "Quillmate");
    EXPECT_FALSE(store.ReadSetting("Font").has_value());
}

} // namespace
