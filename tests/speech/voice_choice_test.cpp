/*
 * Tests how rig.speech picks and stores a voice. With no stored "Sex" setting, SetUpVoices picks
 * the mode held in ModVal, writes its number as the setting, reports no male voice and leaves the
 * rate at 180. With a stored setting it uses that mode, leaves the setting unchanged, applies any
 * stored "Speed" and leaves Vm at 0. ChooseVoice switches between ModVal and ModVal2, stores the
 * choice and keeps the speed set earlier.
 */
#include "speech/speech_rig.h"

#include <gtest/gtest.h>

namespace {

using qmtest::SpeechRig;

TEST(VoiceChoice, WithoutSexTheFemaleVoiceIsChosenAndStored)
{
    SpeechRig rig;
    const bool male = rig.speech.SetUpVoices();
    EXPECT_FALSE(male);
    EXPECT_EQ(rig.engine.ModeName(rig.state.ModVal), "Adult Female #1 British English");
    EXPECT_EQ(rig.engine.ModeName(rig.state.ModVal2), "Adult Male #1 British English");
    EXPECT_EQ(rig.engine.CurrentMode(), rig.state.ModVal);
    // The mode number is stored as decimal text.
    EXPECT_EQ(rig.settings.ReadSetting("Sex"), QString::number(rig.state.ModVal));
    EXPECT_EQ(rig.engine.Speed(), 180); // no "Speed" stored: the standard rate
}

// One stored "Sex" text paired with the male result that SetUpVoices should give for it.
struct Stored {
    const char* sex;
    bool male;
};

class VoiceChoiceStored : public ::testing::TestWithParam<Stored> {};

TEST_P(VoiceChoiceStored, TheStoredVoiceIsUsedAndItsButtonPressed)
{
    SpeechRig rig;
    rig.settings.WriteSetting("Sex", GetParam().sex);
    rig.settings.WriteSetting("Speed", "250");
    EXPECT_EQ(rig.speech.SetUpVoices(), GetParam().male);
    // The stored text parsed as a number is the mode used, for example "3" gives mode 3.
    EXPECT_EQ(rig.engine.CurrentMode(), QString(GetParam().sex).toInt());
    EXPECT_EQ(rig.settings.ReadSetting("Sex"), QString(GetParam().sex)); // not rewritten
    EXPECT_EQ(rig.engine.Speed(), 250);
    EXPECT_EQ(rig.state.Vm, 0);
}

// The first-run value "2" is the female voice; the male one lies above it.
INSTANTIATE_TEST_SUITE_P(Cases, VoiceChoiceStored,
                         ::testing::Values(Stored{"2", false}, Stored{"3", true}, Stored{"1", false}));

TEST(VoiceChoice, TheVoiceButtonsSwitchModeAndStoreIt)
{
    SpeechRig rig;
    rig.speech.SetUpVoices();
    rig.speech.SetSpeed(260);
    rig.speech.ChooseVoice(1);
    EXPECT_EQ(rig.engine.CurrentMode(), rig.state.ModVal2);
    EXPECT_EQ(rig.settings.ReadSetting("Sex"), QString::number(rig.state.ModVal2));
    // The speed set before the switch survives the change of mode.
    EXPECT_EQ(rig.engine.Speed(), 260);
    EXPECT_TRUE(rig.speech.maleVoice());
    rig.speech.ChooseVoice(0);
    EXPECT_EQ(rig.engine.CurrentMode(), rig.state.ModVal);
    EXPECT_FALSE(rig.speech.maleVoice());
}

} // namespace
