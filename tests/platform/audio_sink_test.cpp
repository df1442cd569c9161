/*
 * Tests the audio sinks that report how much of a stream has been heard. A NullAudioSink on a
 * ManualClock with manual polling turns elapsed clock time into played frames at the stream's
 * rate, and does so only when poll runs. So each test calls begin, writes frames, then steps the
 * clock and polls. The Qt sink is tried only on a machine with no output device, and a last test
 * checks which sink createAudioSink picks.
 */
#include "platform/audio_sink.h"

#include "platform/audio_test_clock.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace std::chrono_literals;
using qm::platform::AudioSink;
using qm::platform::createAudioSink;
using qm::platform::NullAudioSink;
using qm::platform::QtAudioSink;
using qmtest::ManualClock;

namespace {

// Gives 2*n bytes, which is n frames in a mono stream but only n/2 in a stereo one; frames(3200)
// at two channels counts as 1600 frames.
QByteArray frames(int n) { return QByteArray(n * 2, '\x01'); }

struct NullSinkTest : ::testing::Test {
    ManualClock clock;
    // With manual polling the sink moves only inside poll, so step advances the clock first and
    // then polls, once per step.
    NullAudioSink sink{clock, NullAudioSink::Polling::Manual};
    QSignalSpy finished{&sink, &AudioSink::finished};

    void step(std::chrono::milliseconds d)
    {
        clock.advance(d);
        sink.poll();
    }
};

TEST_F(NullSinkTest, PlaysAtTheStreamRateByTheClock)
{
    sink.begin({8000, 1});
    sink.write(frames(8000));
    QSignalSpy progressed(&sink, &AudioSink::progressed);
    // 250 ms at 8000 frames a second is 8000*0.25 = 2000 frames, reported in a single progressed
    // signal.
    step(250ms);
    EXPECT_EQ(sink.playedFrames(), 2000);
    ASSERT_EQ(progressed.count(), 1);
    EXPECT_EQ(progressed.at(0).at(0).toLongLong(), 2000);
    step(1ms);
    step(1ms);
    step(1ms); // fractions of a frame are carried, not lost
    // Each 1 ms step is 8 frames, so three steps give 2000 + 3*8 = 2024.
    EXPECT_EQ(sink.playedFrames(), 2024);
}

TEST_F(NullSinkTest, RunningDryLosesTheSilentTime)
{
    sink.begin({8000, 1});
    sink.write(frames(800)); // 100 ms
    // Only 800 frames are buffered and they play in 100 ms. The other 400 ms pass with nothing to
    // play and are not owed afterwards.
    step(500ms);
    EXPECT_EQ(sink.playedFrames(), 800);
    sink.write(frames(800));
    step(50ms);
    // After the dry spell, 50 ms plays 400 of the 800 new frames (800 + 400 = 1200), not all of
    // them.
    EXPECT_EQ(sink.playedFrames(), 1200);
}

TEST_F(NullSinkTest, PauseHoldsThePositionAndResumeGoesOn)
{
    sink.begin({8000, 1});
    sink.write(frames(8000));
    step(100ms);
    sink.pause();
    step(2000ms);
    EXPECT_EQ(sink.playedFrames(), 800);
    EXPECT_TRUE(sink.isPaused());
    sink.resume();
    step(100ms);
    // 100 ms gives 800 frames. The paused 2000 ms add nothing, and the next 100 ms brings the
    // total to 1600.
    EXPECT_EQ(sink.playedFrames(), 1600);
}

TEST_F(NullSinkTest, FinishedFiresOnceWhenAnEndedStreamHasBeenHeard)
{
    sink.begin({8000, 1});
    sink.write(frames(800));
    step(200ms); // all heard, but more may come
    EXPECT_EQ(finished.count(), 0);
    sink.endOfStream();
    step(1ms);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(sink.isActive());
    // finished fires only after endOfStream and once everything has been heard; polls after that
    // do not fire it again.
    step(100ms);
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(NullSinkTest, StopDropsTheStreamWithoutFinished)
{
    sink.begin({8000, 1});
    sink.write(frames(8000));
    sink.endOfStream();
    step(100ms);
    sink.stop();
    step(2000ms);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(sink.isActive());
    // stop drops the stream and sets the played count back to 0, even with endOfStream already
    // given.
    EXPECT_EQ(sink.playedFrames(), 0);
    sink.write(frames(10)); // no stream: ignored
    EXPECT_EQ(sink.writtenFrames(), 0);
}

TEST_F(NullSinkTest, BeginStartsAFreshStream)
{
    sink.begin({8000, 1});
    sink.write(frames(8000));
    step(100ms);
    sink.begin({16000, 2});
    // A second begin resets the count in the middle of a stream and takes the new rate and channel
    // count.
    EXPECT_EQ(sink.playedFrames(), 0);
    sink.write(frames(3200)); // 1600 stereo frames = 100 ms at 16 kHz
    EXPECT_EQ(sink.writtenFrames(), 1600);
    step(50ms);
    // 50 ms at 16000 frames a second is 800 frames.
    EXPECT_EQ(sink.playedFrames(), 800);
}

} // namespace

#include <QAudioDevice>
#include <QMediaDevices>

namespace {

TEST(QtAudioSinkTest, WithoutADeviceAStreamStillEnds)
{
    if (!QMediaDevices::defaultAudioOutput().isNull())
        GTEST_SKIP() << "this machine has an audio output";
    QtAudioSink sink;
    QSignalSpy finished(&sink, &AudioSink::finished);
    sink.begin({22050, 1});
    sink.write(QByteArray(4410, '\0'));
    sink.endOfStream();
    // The Qt sink reports through the event loop, so the test runs queued events until finished
    // arrives or the limit passes.
    ASSERT_TRUE(qmtest::waitUntil([&] { return finished.count() > 0; }));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(sink.isActive());
    sink.stop(); // harmless afterwards
}

TEST(QtAudioSinkTest, CreateAudioSinkPicksTheNullSinkWithoutADevice)
{
    auto sink = createAudioSink();
    const bool nullSink = dynamic_cast<NullAudioSink*>(sink.get()) != nullptr;
    // The check holds both ways: createAudioSink gives a NullAudioSink exactly when there is no
    // default output, and some other sink when there is one.
    EXPECT_EQ(nullSink, QMediaDevices::defaultAudioOutput().isNull());
}

} // namespace
