/*
 * Tests a speech engine that plays into a null audio sink driven by a manual clock. The checks
 * cover its voice modes, word-position events, stopping, pausing, replacing an utterance, speed,
 * and how far synthesis may run ahead of playback. Each test builds a fresh fixture. In it the
 * clock moves only when the test advances it, and the sink takes frames only when polled, so word
 * events and the end signal arrive only as far as the test lets audio play. Events are gathered as
 * offset and length pairs plus an end count, and the tests check these after playing on.
 */
#include "platform/speech_engine.h"

#include "platform/audio_test_clock.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <utility>
#include <vector>

using qm::platform::NullAudioSink;
using qm::platform::SpeechEngine;

using namespace std::chrono_literals;
using qmtest::ManualClock;
using qmtest::playToEnd;
using qmtest::waitUntil;

namespace {

// Members are built in declaration order, so the clock exists before the sink that reads it, and
// the sink exists before the engine that writes to it.
struct SpeechEngineTest : ::testing::Test {
    ManualClock clock;
    // With manual polling the sink consumes frames only when a test calls poll, usually just after
    // advancing the clock.
    NullAudioSink sink{clock, NullAudioSink::Polling::Manual};
    SpeechEngine engine{sink};
    // Offsets and lengths index the spoken QString in UTF-16 code units, as the checks against
    // text.size() and text.mid() rely on.
    std::vector<std::pair<int, int>> words;
    int ended = 0;

    SpeechEngineTest()
    {
        QObject::connect(&engine, &SpeechEngine::WordPosition,
                         [this](int offset, int length) { words.emplace_back(offset, length); });
        QObject::connect(&engine, &SpeechEngine::SpeechEnded, [this] { ++ended; });
    }

    // An ASSERT inside this void helper returns only from the helper, so a failed playToEnd fails
    // the test without stopping the caller's later lines.
    void speakToEnd(const QString& text)
    {
        engine.Speak(text);
        ASSERT_TRUE(playToEnd(engine, sink, clock));
    }

    // Turns each recorded event back into the piece of text it covers, so tests can look for words
    // by their spelling.
    QStringList spans(const QString& text) const
    {
        QStringList out;
        for (auto [offset, length] : words)
            out << text.mid(offset, length);
        return out;
    }
};

TEST_F(SpeechEngineTest, OffersTheBritishModesAndOtherEnglishVoices)
{
    // Modes are numbered from 1, and both 0 and ModeCount() + 1 lie outside the range and give an
    // empty name.
    ASSERT_GE(engine.ModeCount(), 4);
    EXPECT_EQ(engine.ModeName(2), "Adult Female #1 British English");
    EXPECT_EQ(engine.ModeName(3), "Adult Male #1 British English");
    EXPECT_EQ(engine.voiceNameOf(2), "gmw/en+f3");
    EXPECT_EQ(engine.voiceNameOf(3), "gmw/en+m3");
    QStringList names;
    for (int i = 1; i <= engine.ModeCount(); ++i)
        names << engine.ModeName(i);
    // filter() matches substrings, so any mode name that contains "America" counts.
    EXPECT_TRUE(names.filter("America").size() >= 1) << names.join(", ").toStdString();
    EXPECT_EQ(engine.ModeName(0), "");
    EXPECT_EQ(engine.ModeName(engine.ModeCount() + 1), "");
}

TEST_F(SpeechEngineTest, FindModeMatchesGenderAndName)
{
    // Gender=1 selects the female British mode 2, and a partial name finds mode 3. A name that
    // matches nothing falls back to mode 1, not to 0.
    EXPECT_EQ(engine.FindMode("Mfg=L&H;Name=L&H TTS3000;Gender=1"), 2);
    EXPECT_EQ(engine.FindMode("Name=Adult Male #1"), 3);
    EXPECT_EQ(engine.FindMode("Name=nothing like it"), 1);
}

TEST_F(SpeechEngineTest, WordEventsCoverEveryWordInOrderEvenWhenMerged)
{
    const QString text = QStringLiteral("It's on the hill, is it? Go to a café in town.");
    speakToEnd(text);
    EXPECT_EQ(ended, 1);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words.front().first, 0);
    // The spans run from one event to the next, in order, with no gaps and no overlaps.
    int expected = 0;
    // Each span must start where the last one ended: events (0,5) then (5,3) move expected from 0
    // to 5 to 8, and the final value must equal the text's length.
    for (auto [offset, length] : words) {
        EXPECT_EQ(offset, expected);
        EXPECT_GT(length, 0);
        expected = offset + length;
    }
    EXPECT_EQ(expected, text.size());
    const QStringList s = spans(text);
    // Positions after a non-ASCII letter stay right.
    EXPECT_TRUE(s.contains("café ")) << s.join("|").toStdString();
    EXPECT_TRUE(s.contains("town.")) << s.join("|").toStdString();
}

TEST_F(SpeechEngineTest, WordEventsWaitForTheAudioToReachThem)
{
    engine.Speak("one two three four five six");
    // Synthesis can finish while the clock still stands at zero, because playback only advances
    // when the test moves the clock.
    ASSERT_TRUE(waitUntil([&] { return engine.synthesisDone(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(words.size(), 1u); // only the first word has been reached
    // 300 ms of play must reach some words but not all six, which shows that events follow the
    // audio and not the synthesis.
    clock.advance(300ms);
    sink.poll();
    const size_t after300 = words.size();
    EXPECT_GT(after300, 1u);
    EXPECT_LT(after300, 6u);
    EXPECT_EQ(ended, 0);
    ASSERT_TRUE(playToEnd(engine, sink, clock));
    EXPECT_EQ(words.size(), 6u);
    EXPECT_EQ(ended, 1);
}

TEST_F(SpeechEngineTest, StopWhenSilentIsHarmless)
{
    engine.StopSpeech();
    engine.Pause();
    engine.Resume();
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(engine.isSpeaking());
}

TEST_F(SpeechEngineTest, StopCutsSpeechOffAtOnce)
{
    engine.Speak("The quick brown fox jumps over the lazy dog.");
    // Waits until the worker has written some audio, so the stop below interrupts an utterance
    // that is really under way.
    ASSERT_TRUE(waitUntil([&] { return sink.writtenFrames() > 0; }));
    clock.advance(100ms);
    sink.poll();
    const size_t before = words.size();
    // Stopping sends SpeechEnded at once, within this call, rather than when the audio would have
    // run out.
    engine.StopSpeech();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(sink.isActive());
    EXPECT_FALSE(engine.isSpeaking());
    // Nothing of the stopped utterance arrives later.
    waitUntil([] { return false; }, 200);
    // Five seconds of clock time would cover the whole sentence, so any word event or frame of the
    // stopped utterance would show up here.
    clock.advance(5s);
    sink.poll();
    EXPECT_EQ(words.size(), before);
    // The sink's written frames drop to zero, so the stop discards buffered audio as well as
    // ending the utterance.
    EXPECT_EQ(sink.writtenFrames(), 0);
    EXPECT_EQ(ended, 1);
}

TEST_F(SpeechEngineTest, HoldAndGoOn)
{
    engine.Speak("one two three four five six seven eight");
    ASSERT_TRUE(waitUntil([&] { return engine.synthesisDone(); }));
    clock.advance(200ms);
    sink.poll();
    engine.Pause();
    const size_t held = words.size();
    const qint64 at = sink.playedFrames();
    // While paused, advancing the clock and polling must not move playback or release word events.
    clock.advance(3s);
    sink.poll();
    EXPECT_EQ(words.size(), held);
    EXPECT_EQ(sink.playedFrames(), at);
    // A paused engine still counts as speaking, because the utterance is held and not ended.
    EXPECT_TRUE(engine.isSpeaking());
    engine.Resume();
    ASSERT_TRUE(playToEnd(engine, sink, clock));
    EXPECT_EQ(words.size(), 8u);
    EXPECT_EQ(ended, 1);
}

TEST_F(SpeechEngineTest, SpeakingAgainReplacesTheUtteranceWithoutAnEnd)
{
    engine.Speak("first utterance that is long enough to be cut off");
    ASSERT_TRUE(waitUntil([&] { return sink.writtenFrames() > 0; }));
    // Speaking over an utterance replaces it without an end signal, so ended stays at 0 until the
    // second utterance finishes.
    engine.Speak("second");
    EXPECT_EQ(ended, 0);
    // Clearing here drops the first utterance's events, so only the second's are counted below.
    words.clear();
    ASSERT_TRUE(playToEnd(engine, sink, clock));
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(words.size(), 1u);
    // A single event covers the whole word "second": offset 0, length 6.
    EXPECT_EQ(words[0], std::make_pair(0, 6));
}

TEST_F(SpeechEngineTest, SpeedChangesTheLengthOfSpeech)
{
    const QString text = QStringLiteral("Speaking slowly takes longer than speaking quickly does.");
    // At 120 against 320 the nominal ratio is about 2.67; the test asks only for more than 1.8
    // times the frames at the slower speed.
    engine.setSpeed(120);
    speakToEnd(text);
    const qint64 slow = sink.playedFrames();
    engine.setSpeed(320);
    speakToEnd(text);
    const qint64 quick = sink.playedFrames();
    EXPECT_EQ(engine.Speed(), 320);
    EXPECT_GT(double(slow) / double(quick), 1.8);
}

TEST_F(SpeechEngineTest, EmptyTextEndsAtOnce)
{
    speakToEnd(QString());
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(words.empty());
}

TEST_F(SpeechEngineTest, SynthesisStaysAFewSecondsAheadOfPlayback)
{
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("This sentence is one of many in a long document. ");
    engine.Speak(text);
    // The limit is kAheadSeconds plus one second of frames. For example, at 22050 frames a second
    // and 3 seconds ahead it would be 4 × 22050 = 88200 frames.
    const qint64 limit = qint64(SpeechEngine::kAheadSeconds + 1) * engine.sampleRate();
    // Waiting for more than half the limit makes sure synthesis has started before the test checks
    // that it stops short of the limit.
    ASSERT_TRUE(waitUntil([&] { return sink.writtenFrames() > limit / 2; }));
    waitUntil([] { return false; }, 300); // give the worker room to run ahead if it would
    EXPECT_LE(sink.writtenFrames(), limit);
    EXPECT_FALSE(engine.synthesisDone());
    {
        // Another engine can be made while this one waits for playback.
        NullAudioSink otherSink(clock, NullAudioSink::Polling::Manual);
        // A second engine is built and destroyed while the first one's synthesis is held back
        // waiting for playback, and it must report the same modes.
        SpeechEngine other(otherSink);
        EXPECT_EQ(other.ModeCount(), engine.ModeCount());
    }
    // Playing on lets synthesis go further.
    clock.advance(2s);
    sink.poll();
    ASSERT_TRUE(waitUntil([&] { return sink.writtenFrames() > limit; }));
    // Stops the long utterance so the fixture is torn down with nothing left to synthesise.
    engine.StopSpeech();
}

TEST_F(SpeechEngineTest, ParagraphsAndPiecesKeepTheirOffsets)
{
    QString text;
    // Forty lines, each ending in a newline, so word offsets must stay right across many paragraph
    // breaks.
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("Line %1 has words.\n").arg(i);
    speakToEnd(text);
    const QStringList s = spans(text);
    EXPECT_TRUE(s.contains("Line ")) << s.join("|").toStdString();
    // The last span ends at the text's end, so it takes in the final newline: it starts at
    // "words." and runs 7 units, though only the first 6 are checked.
    EXPECT_EQ(words.back().first + words.back().second, text.size());
    EXPECT_EQ(text.mid(words.back().first, 6), "words.");
}

} // namespace

namespace {

TEST_F(SpeechEngineTest, CharactersBeyondSixteenBitsKeepLaterOffsetsRight)
{
    // The fruit is a single character beyond 16 bits, which QString stores as two UTF-16 units. A
    // wrong count there would shift every later offset by one.
    const QString text = QString::fromUtf8("I like \xF0\x9F\x8D\x8E and pears.");
    speakToEnd(text);
    const QStringList s = spans(text);
    EXPECT_TRUE(s.contains("pears.")) << s.join("|").toStdString();
    EXPECT_EQ(words.back().first + words.back().second, text.size());
}

} // namespace

namespace {

TEST_F(SpeechEngineTest, ManyEmptyParagraphsBeforeTheTextAreSkippedQuickly)
{
    // 20000 newlines come before one sentence. The single event must start at offset 20000 with
    // length 6.
    const QString text = QString(20000, u'\n') + QStringLiteral("Hello.");
    speakToEnd(text);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(text.mid(words[0].first, words[0].second), "Hello.");
}

} // namespace
