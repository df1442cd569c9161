// The full-help switch and the two three-answer questions, on the real settings file.
#include "help/full_help_switch.h"
#include "help/help_settings.h"
#include "help/own_button_boxes.h"
#include "platform/dialogs.h"
#include "platform/settings_backend.h"
#include "platform/settings_store.h"
#include "platform/spoken_prompts.h"

#include "noted_speaker.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

using qm::help::FullHelpSwitch;
using qm::platform::ScriptedDialogs;
using qm::platform::SettingsBackend;
using qm::platform::SettingsStore;
using qm::platform::SpokenPrompts;

namespace {

using qmtest::NotedSpeaker;

// Settings go to a conf file in a temporary directory that is deleted with the fixture. dir is
// declared before backend, which uses its path. prompts and button are built last from the fields
// above them.
struct HelpRig : ::testing::Test {
    QTemporaryDir dir;
    SettingsBackend backend{dir.path() + "/Quillmate.conf"};
    ScriptedDialogs dialogs;
    SettingsStore settings{backend, dialogs};
    NotedSpeaker speaker;
    bool FullH = true;
    bool Homo = true;
    bool Hhide = false;
    SpokenPrompts prompts{dialogs, speaker, FullH, Hhide};
    FullHelpSwitch button{{FullH, Homo}, settings, prompts};

    // Gives "<missing>" for a key never written, so a test can tell it from "False".
    QString setting(const char* name) const
    {
        return settings.ReadSetting(QString::fromLatin1(name)).value_or("<missing>");
    }
};

// Click returns whether anything changed. Only the switch that was turned off is saved, as
// "False", and the other key stays unwritten. Answer 0 closes the box and writes nothing.
TEST_F(HelpRig, EachAnswerSwitchesOffWhatItNamesAndSavesIt)
{
    struct Case {
        int answer;
        bool changed, fullH, homo;
        const char *full, *hom;
    };
    const Case cases[] = {
        {3, true, false, true, "False", "<missing>"},     // full help off, warnings kept
        {4, true, true, false, "<missing>", "False"},     // warnings off, full help kept
        {5, true, false, false, "False", "False"},        // both
        {0, false, true, true, "<missing>", "<missing>"}, // closed: nothing changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each case gets a fresh settings file and switch, so one case's writes cannot show up in
        // the next.
        QTemporaryDir caseDir;
        SettingsBackend caseBackend{caseDir.path() + "/Quillmate.conf"};
        SettingsStore caseSettings{caseBackend, dialogs};
        // Both flags go back on before sw is built, so every case starts from full help and
        // warnings on.
        FullH = Homo = true;
        FullHelpSwitch sw{{FullH, Homo}, caseSettings, prompts};
        // The next question box returns this answer.
        dialogs.queueChoice(c.answer);
        EXPECT_EQ(sw.Click(), c.changed);
        EXPECT_EQ(FullH, c.fullH);
        EXPECT_EQ(Homo, c.homo);
        EXPECT_EQ(caseSettings.ReadSetting("Full").value_or("<missing>"), c.full);
        EXPECT_EQ(caseSettings.ReadSetting("Hom").value_or("<missing>"), c.hom);
        EXPECT_EQ(sw.caption(), c.fullH ? "Full help\nis ON" : "Full help\nis OFF");
    }
}

// Answer 4 turns the warnings off, then answer 3 turns full help off. Once full help is off, a
// click asks nothing, turns both on and saves "True" for each.
TEST_F(HelpRig, WarningsOffThenFullHelpOffAndOnAgainBringsTheWarningsBack)
{
    dialogs.queueChoice(4);
    ASSERT_TRUE(button.Click());
    EXPECT_TRUE(FullH); // messages are still spoken
    EXPECT_FALSE(Homo);
    dialogs.queueChoice(3);
    ASSERT_TRUE(button.Click());
    EXPECT_FALSE(FullH);
    // Clears the record so shown() counts only boxes from the third click.
    dialogs.clearShown();
    // Off: one click switches both back on, without a question.
    ASSERT_TRUE(button.Click());
    EXPECT_TRUE(FullH);
    EXPECT_TRUE(Homo);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(setting("Full"), "True");
    EXPECT_EQ(setting("Hom"), "True");
    EXPECT_EQ(button.caption(), "Full help\nis ON");
}

// The spoken text is a lower-case wording of the box text. Speech stops before the question and
// again when the box closes. Hhide stays false.
TEST_F(HelpRig, TheQuestionIsSpokenWhileFullHelpIsOnAndEachClickStopsSpeechFirst)
{
    dialogs.queueChoice(0);
    button.Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const auto& box = dialogs.shown()[0].choice;
    EXPECT_EQ(box.title, "Full Help Status");
    EXPECT_EQ(box.text, "Turn off Full Help, Warnings or Both?");
    EXPECT_EQ(box.icon, qm::platform::DialogIcon::Question);
    EXPECT_EQ(QStringList(box.captions.begin(), box.captions.end()),
              QStringList({"Full Help", "Warnings", "Both"}));
    EXPECT_EQ(speaker.said, QStringList{"Turn off full help, warnings, or both?"});
    EXPECT_GE(speaker.stops, 2); // before the question, and when the box closed
    EXPECT_FALSE(Hhide);
}

// AskColourScope returns the queued answer unchanged. The spoken text is the question, then each
// caption, with "Or cancel." last.
TEST_F(HelpRig, TheColourScopeQuestion)
{
    dialogs.queueChoice(4);
    EXPECT_EQ(qm::help::AskColourScope(prompts), 4);
    const auto& box = dialogs.shown().back().choice;
    EXPECT_EQ(box.title, "Scope of Colour Change");
    EXPECT_EQ(box.text, "Change background colour for all programs, or just Quillmate?");
    EXPECT_EQ(QStringList(box.captions.begin(), box.captions.end()),
              QStringList({"All programs", "Quillmate", "Cancel"}));
    EXPECT_EQ(speaker.said.back(),
              "Change background colour for all programs, or just Quillmate? All programs. "
              "Quillmate. Or cancel.");
}

// "False" saved under Full clears FullH, and "True" under Hom leaves Homo set.
TEST_F(HelpRig, StartUpReadsBothSwitches)
{
    settings.WriteSetting("Full", "False");
    settings.WriteSetting("Hom", "True");
    qm::help::loadHelpSettings(settings, {FullH, Homo});
    EXPECT_FALSE(FullH);
    EXPECT_TRUE(Homo);
}

} // namespace
