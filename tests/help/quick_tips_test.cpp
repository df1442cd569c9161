// Quick Tips: one tip at a time from Files/Advice.txt, said with "Remember:", remembering where
// the writer got to, and ending however the window is closed.
#include "help/help_settings.h"
#include "help/quick_tips.h"
#include "platform/dialogs.h"
#include "platform/settings_backend.h"
#include "platform/settings_store.h"
#include "test_support.h"

#include "noted_speaker.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace {

using qm::help::QuickTips;
namespace settings = qm::help::settings;

// Members depend on earlier ones: the backend's file lies under home, the store uses the backend,
// and tips uses store, speaker and advice.
struct QuickTipsRig : ::testing::Test {
    qmtest::TempHome home;
    qm::platform::ScriptedDialogs dialogs;
    qm::platform::SettingsBackend backend{home.configHome() + "/Quillmate.conf"};
    qm::platform::SettingsStore store{backend, dialogs};
    qmtest::NotedSpeaker speaker;
    QWidget window;
    QString advice = home.path() + "/Advice.txt";
    // Counts calls of the callback handed to tips; the closing test expects one per close.
    int backToWriting = 0;
    // The tips file is written only after tips exists, so tips must read it at each start(); the
    // bad-file test relies on this by rewriting it between starts.
    QuickTips tips{{store, speaker, advice, [this] { ++backToWriting; }}, &window};

    QuickTipsRig()
    {
        window.resize(800, 600);
        window.show();
        // Four lines with one blank give three tips.
        writeTips("Save often.\nPress F1 for help.\n\nRead your work aloud.\n");
        // start() shows the window only while this setting is on.
        store.WriteSetting(settings::Tips, "True");
    }
    void writeTips(const QByteArray& text)
    {
        QFile f(advice);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QString setting(QLatin1StringView name) const
    {
        // An absent setting shows as "<missing>", so a failure tells it apart from an empty value.
        return store.ReadSetting(name).value_or("<missing>");
    }
};

TEST_F(QuickTipsRig, ShowsTheNextTipAndSaysItWithRemember)
{
    ASSERT_TRUE(tips.start());
    EXPECT_TRUE(tips.isVisible());
    EXPECT_EQ(tips.windowTitle(), "Quick Tips");
    EXPECT_EQ(tips.Label1()->text(), "Remember...");
    EXPECT_EQ(tips.lblTipText()->text(), "Save often.");
    EXPECT_EQ(speaker.said.last(), "Remember: Save often.");
    EXPECT_EQ(setting(settings::CTip), " 1"); // a space before a positive number
    tips.cmdNextTip()->click();
    EXPECT_EQ(tips.lblTipText()->text(), "Press F1 for help.");
    EXPECT_EQ(speaker.said.last(), "Remember: Press F1 for help.");
    EXPECT_EQ(setting(settings::CTip), " 2");
}

TEST_F(QuickTipsRig, AfterTheLastTipWrapsToTheFirstAndOffersTheSwitchFromTheNextOpening)
{
    // With " 2" stored, start() shows tip 3, the last; Next then wraps to tip 1 and writes Tipoff.
    store.WriteSetting(settings::CTip, " 2");
    ASSERT_TRUE(tips.start());
    EXPECT_EQ(tips.shownTip(), 3); // blank lines are not tips
    EXPECT_TRUE(tips.Startup()->isHidden());
    tips.cmdNextTip()->click();
    EXPECT_EQ(tips.shownTip(), 1);
    EXPECT_EQ(setting(settings::Tipoff), "True");
    EXPECT_TRUE(tips.Startup()->isHidden()); // not until the next opening
    tips.cmdOK()->click();

    ASSERT_TRUE(tips.start());
    EXPECT_TRUE(tips.Startup()->isVisible());
    EXPECT_TRUE(tips.Startup()->isChecked());
    // The check box writes "0" and "1", not the "True" that startByHand() writes.
    tips.Startup()->setChecked(false);
    EXPECT_EQ(setting(settings::Tips), "0");
    tips.Startup()->setChecked(true);
    EXPECT_EQ(setting(settings::Tips), "1");
}

TEST_F(QuickTipsRig, WithTipsOffTheWindowStaysAwayUnlessAskedForByHand)
{
    store.WriteSetting(settings::Tips, "0");
    EXPECT_FALSE(tips.start());
    EXPECT_FALSE(tips.isVisible());
    EXPECT_TRUE(speaker.said.isEmpty());
    EXPECT_TRUE(tips.startByHand());
    EXPECT_TRUE(tips.isVisible());
    EXPECT_EQ(setting(settings::Tips), "True");
}

// However the window is closed, the voice stops and the writer is back in the document.
TEST_F(QuickTipsRig, EveryWayOfClosingEndsTheTips)
{
    // All three ways reuse one rig, so each is checked against counts taken just before it closes.
    const std::vector<std::pair<const char*, std::function<void(QuickTips&)>>> ways{
        {"Close button", [](QuickTips& t) { t.cmdOK()->click(); }},
        {"Escape", [](QuickTips& t) { QTest::keyClick(&t, Qt::Key_Escape); }},
        {"the window's close", [](QuickTips& t) { t.close(); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(tips.start());
        const int stops = speaker.stops;
        const int back = backToWriting;
        close(tips);
        EXPECT_FALSE(tips.isVisible());
        // At least one stop is required, not exactly one.
        EXPECT_GT(speaker.stops, stops);
        EXPECT_EQ(backToWriting, back + 1);
    }
}

TEST_F(QuickTipsRig, NextTipStopsTheTipBeingSaid)
{
    ASSERT_TRUE(tips.start());
    const int stops = speaker.stops;
    // Next stops the tip being said before saying the next one.
    tips.cmdNextTip()->click();
    EXPECT_GT(speaker.stops, stops);
}

// Bad tips files: a clear line in the window, nothing said, never a crash.
TEST_F(QuickTipsRig, MissingEmptyOrOverlongTipsAreToldOrSkipped)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> file; // nothing: no file at all
        QString shown;
        int tips;
    };
    // With CTip at "0" each case shows the first tip kept, e.g. "Short tip." once the long middle
    // line is dropped, leaving two tips.
    const QByteArray longLine(2000, 'a');
    const std::vector<Case> cases{
        {"missing", std::nullopt, "There are no tips to show.\nThe tips file is missing.", 0},
        {"empty", QByteArray(), "There are no tips to show.\nThe tips file is empty.", 0},
        {"only blank lines", QByteArray("\n \n\n"),
         "There are no tips to show.\nThe tips file is empty.", 0},
        {"one line of 2,000 characters", longLine,
         "There are no tips to show.\n1 tip(s) too long to show were left out.", 0},
        {"a long line among short ones", "Short tip.\n" + longLine + "\nAnother tip.\n",
         "Short tip.", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file first keeps an earlier case's file from leaking into the missing case.
        QFile::remove(advice);
        if (c.file)
            writeTips(*c.file);
        store.WriteSetting(settings::CTip, "0");
        // Cleared so said reflects only this case.
        speaker.said.clear();
        ASSERT_TRUE(tips.start());
        EXPECT_TRUE(tips.isVisible());
        EXPECT_EQ(tips.lblTipText()->text(), c.shown);
        EXPECT_EQ(tips.tipList().tips.size(), c.tips);
        EXPECT_EQ(tips.cmdNextTip()->isEnabled(), c.tips > 0);
        EXPECT_EQ(speaker.said.isEmpty(), c.tips == 0);
        // Closed so the next case starts from a hidden window.
        tips.cmdOK()->click();
    }
}

} // namespace
