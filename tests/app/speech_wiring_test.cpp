/*
 * Starts the window with a real voice and stored settings for Sex 3 and Speed 240. It checks that
 * start-up gives the controller the male voice and the listen strip that speed, that the speak
 * button shows the hidden strip, and that the all button flips the All flag in both the state and
 * the stored settings.
 */
#include "platform/audio_sink.h"
#include "platform/speech_engine.h"
#include "speech/speech_subsystem.h"
#include "speech/speech_tools_strip.h"
#include "started_app.h"

#include <gtest/gtest.h>

#include <QSlider>
#include <QTest>
#include <QToolButton>

using qm::app::MainWindow;

using qm::speech::SpeechOutput;

namespace {

// The window with a real voice (espeak-ng) on null outputs.
TEST(SpeechWiring, StartUpChoosesTheStoredVoiceAndTheButtonsReachTheStrip)
{
    SpeechOutput out = SpeechOutput::create();
    qmtest::StartedApp app;
    app.speechEngine = out.engine.get();
    app.recordingSink = out.recordingSink.get();
    app.settings->WriteSetting("Font", "Arial"); // not a first run
    app.settings->WriteSetting("Sex", "3");
    app.settings->WriteSetting("Speed", "240");
    MainWindow& w = app.start();
    ASSERT_NE(w.speech(), nullptr);
    ASSERT_NE(w.fraListn(), nullptr);
    EXPECT_TRUE(w.speech()->controller().maleVoice());
    EXPECT_EQ(w.fraListn()->sldSpeed()->value(), 240);
    EXPECT_FALSE(w.fraListn()->isVisible());

    auto* speak = w.findChild<QToolButton*>("cmdSpeak");
    ASSERT_NE(speak, nullptr);
    QTest::mouseClick(speak, Qt::LeftButton);
    EXPECT_TRUE(w.fraListn()->isVisible());

    auto* all = w.findChild<QToolButton*>("labEdAll");
    ASSERT_NE(all, nullptr);
    const bool before = w.state().All;
    // Compares with the value read just before the click, so the check holds whichever way the
    // flag starts.
    QTest::mouseClick(all, Qt::LeftButton);
    EXPECT_EQ(w.state().All, !before);
    EXPECT_EQ(app.settings->ReadFlag("All"), !before);
}

} // namespace
