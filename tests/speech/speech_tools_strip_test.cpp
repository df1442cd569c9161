/*
 * Tests the speech tools strip built on a SpeechRig's controller and prompts: its captions and
 * speed range, the speed slider and its reset, the voice buttons, the buttons that speak, hold, go
 * on and stop, the question asked on hiding after a speed change, and where the strip is placed. A
 * last test covers toggling the speaking of found words and its caption.
 */
#include "speech/speech_tools_strip.h"

#include "speech/speech_rig.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

using qm::platform::DialogAnswer;
using qm::platform::DialogButtons;
using qm::platform::MessageRequest;
using qm::platform::Speaker;

using qm::speech::SpeechController;
using qm::speech::SpeechToolsStrip;

namespace {

using qmtest::SpeechRig;

struct StripTest : ::testing::Test {
    SpeechRig rig;
    std::unique_ptr<SpeechToolsStrip> strip;

    StripTest()
    {
        // Written before SetUpVoices and the strip are made, so 180 is the speed they start from
        // and the one a click on the caption restores.
        rig.settings.WriteSetting("Speed", "180");
        const bool male = rig.speech.SetUpVoices();
        strip = std::make_unique<SpeechToolsStrip>(rig.speech, rig.prompts);
        strip->showVoice(male);
    }
};

TEST_F(StripTest, CaptionsAndRange)
{
    EXPECT_EQ(strip->objectName(), "fraListn");
    EXPECT_EQ(strip->cmdSp()->text(), "Speak");
    EXPECT_EQ(strip->cmdSpHold()->text(), "Hold");
    EXPECT_EQ(strip->cmdSpOn()->text(), "Go on");
    EXPECT_EQ(strip->cmdSpStp()->text(), "Stop");
    EXPECT_EQ(strip->sldSpeed()->minimum(), 120);
    EXPECT_EQ(strip->sldSpeed()->maximum(), 320);
    EXPECT_EQ(strip->labSpeed()->text(), "Speed 180 wpm");
    EXPECT_TRUE(strip->Speaker(0)->isChecked());
    // The strip starts hidden; the first toggle shows it.
    EXPECT_TRUE(strip->isHidden());
}

TEST_F(StripTest, TheSliderSetsTheSpeedAndAClickOnItsCaptionResetsIt)
{
    strip->sldSpeed()->setValue(250);
    EXPECT_EQ(rig.engine.Speed(), 250);
    EXPECT_EQ(strip->labSpeed()->text(), "Speed 250 wpm");
    // A click on the caption puts engine, slider and caption back to the stored 180.
    QTest::mouseClick(strip->labSpeed(), Qt::LeftButton);
    EXPECT_EQ(rig.engine.Speed(), 180);
    EXPECT_EQ(strip->sldSpeed()->value(), 180);
    EXPECT_EQ(strip->labSpeed()->text(), "Speed 180 wpm");
}

TEST_F(StripTest, TheVoiceButtonsChooseAndStoreTheVoice)
{
    strip->Speaker(1)->click();
    // The second button selects ModVal2, stores it as the "Sex" setting, and unchecks the first
    // button.
    EXPECT_EQ(rig.engine.CurrentMode(), rig.state.ModVal2);
    EXPECT_EQ(rig.settings.ReadSetting("Sex"), QString::number(rig.state.ModVal2));
    EXPECT_FALSE(strip->Speaker(0)->isChecked());
}

TEST_F(StripTest, TheButtonsSpeakHoldGoOnAndStop)
{
    rig.rtb.setText("one two three four five");
    strip->cmdSp()->click();
    EXPECT_TRUE(rig.engine.isSpeaking());
    // Waits for written frames so Hold has playing audio to pause.
    ASSERT_TRUE(qmtest::waitUntil([&] { return rig.voiceSink.writtenFrames() > 0; }));
    strip->cmdSpHold()->click();
    EXPECT_TRUE(rig.voiceSink.isPaused());
    strip->cmdSpOn()->click();
    EXPECT_FALSE(rig.voiceSink.isPaused());
    strip->cmdSpStp()->click();
    EXPECT_FALSE(rig.engine.isSpeaking());
}

// The answer given to the question, and the "Speed" setting expected after it.
struct Answer {
    DialogAnswer answer;
    const char* stored;
};

class KeepSpeedQuestion : public StripTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(KeepSpeedQuestion, HidingTheStripAfterASpeedChangeAsks)
{
    // FullH is on, so the question is spoken through the LoggingSpeaker, with "Yes, or, no?"
    // added.
    rig.state.FullH = true;
    EXPECT_TRUE(strip->toggle());
    strip->sldSpeed()->setValue(240);
    // The answer is queued before the hiding toggle, so the question finds it when shown.
    rig.dialogs.queueAnswer(GetParam().answer);
    EXPECT_FALSE(strip->toggle());
    ASSERT_EQ(rig.dialogs.shown().size(), 1u);
    const MessageRequest& asked = rig.dialogs.shown()[0].message;
    EXPECT_EQ(asked.text, "Voice speed has changed. Do you want to make this speed your default?");
    EXPECT_EQ(asked.title, "Speed change!");
    EXPECT_EQ(asked.buttons, DialogButtons::YesNo);
    EXPECT_EQ(rig.speaker.said, QStringList{"Voice speed has changed. Do you want to make this "
                                            "speed your default? Yes, or, no?"});
    // Yes stores 240; No leaves the stored 180.
    EXPECT_EQ(rig.settings.ReadSetting("Speed"), QString(GetParam().stored));
    EXPECT_EQ(rig.engine.Speed(), 240); // the new speed holds for this run either way
}

INSTANTIATE_TEST_SUITE_P(Cases, KeepSpeedQuestion,
                         ::testing::Values(Answer{DialogAnswer::Yes, "240"},
                                           Answer{DialogAnswer::No, "180"}));

TEST_F(StripTest, HidingWithoutASpeedChangeAsksNothing)
{
    // Shown and hidden with the slider untouched.
    strip->toggle();
    strip->toggle();
    EXPECT_TRUE(rig.dialogs.shown().empty());
}

TEST_F(StripTest, PlacedInTheMarginLeftOfTheTextOrAtTheWindowEdge)
{
    // Only the last argument differs: at 400 the strip goes to x 150, at 80 it falls back to x 0;
    // y is 300 both times.
    EXPECT_EQ(SpeechToolsStrip::placeFor({100, 300}, 900, 60, 400), QPoint(150, 30 + 270));
    EXPECT_EQ(SpeechToolsStrip::placeFor({100, 300}, 900, 60, 80), QPoint(0, 30 + 270));
}

TEST(SpeakFoundWords, TogglesAllAndStoresIt)
{
    SpeechRig rig;
    rig.state.All = true;
    // Each call flips All, returns the new value and stores it as "0" or "1"; the caption depends
    // on that value alone.
    EXPECT_FALSE(rig.speech.ToggleSpeakFoundWords());
    EXPECT_EQ(rig.settings.ReadSetting("All"), QString("0"));
    EXPECT_EQ(SpeechController::speakFoundWordsCaption(rig.state.All), "Speak\nfound\nwords\nOFF");
    EXPECT_TRUE(rig.speech.ToggleSpeakFoundWords());
    EXPECT_EQ(rig.settings.ReadSetting("All"), QString("1"));
    EXPECT_EQ(SpeechController::speakFoundWordsCaption(rig.state.All), "Speak\nfound\nwords\nON");
}

} // namespace
