/*
 * Two playback sinks behind one interface: NullAudioSink times a stream by a clock when there is
 * no output device, and QtAudioSink queues samples and feeds them to the sound card through
 * QAudioSink. Both take begin(), any number of write() calls, then endOfStream(), emitting
 * progressed() as the position moves and finished() once every written frame is heard; stop()
 * drops the stream without finished(). A 10 ms timer drives pump(), and poll() unless the null
 * sink is polled by hand. createAudioSink() picks one by whether a default output device exists.
 */
#include "platform/audio_sink.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace qm::platform {

std::chrono::microseconds SteadyAudioClock::now() const
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

// ---------------------------------------------------------------- null sink

NullAudioSink::NullAudioSink(AudioClock& clock, Polling polling, QObject* parent)
    : AudioSink(parent), clock_(clock)
{
    init(polling);
}

// ownClock_ is declared before clock_, so the clock exists before clock_ is bound to it.
NullAudioSink::NullAudioSink(QObject* parent)
    : AudioSink(parent), ownClock_(std::make_unique<SteadyAudioClock>()), clock_(*ownClock_)
{
    init(Polling::Timer);
}

NullAudioSink::~NullAudioSink() = default;

void NullAudioSink::init(Polling polling)
{
    if (polling == Polling::Timer) {
        timer_ = new QTimer(this);
        timer_->setInterval(10);
        connect(timer_, &QTimer::timeout, this, &NullAudioSink::poll);
    }
}

void NullAudioSink::begin(const PcmFormat& format)
{
    format_ = format;
    played_ = written_ = 0;
    carry_ = 0;
    last_ = clock_.now();
    active_ = true;
    paused_ = false;
    ended_ = false;
    if (timer_)
        timer_->start();
}

void NullAudioSink::write(const QByteArray& pcm)
{
    if (!active_)
        return;
    // Time spent with nothing to play is lost, as on a device that ran dry.
    if (played_ >= written_ && !paused_)
        last_ = clock_.now();
    // Only whole frames are counted: in mono 16-bit, a 5-byte write adds 2 frames.
    written_ += pcm.size() / format_.bytesPerFrame();
}

void NullAudioSink::endOfStream()
{
    if (active_)
        ended_ = true;
}

void NullAudioSink::stop()
{
    active_ = false;
    paused_ = false;
    ended_ = false;
    played_ = written_ = 0;
    if (timer_)
        timer_->stop();
}

void NullAudioSink::pause()
{
    if (!active_ || paused_)
        return;
    // Brings played_ up to the moment of pausing, so the time played before the pause is not lost.
    poll();
    paused_ = true;
}

void NullAudioSink::resume()
{
    if (!active_ || !paused_)
        return;
    paused_ = false;
    // Restarts the time reference so the paused time is not counted as played.
    last_ = clock_.now();
}

void NullAudioSink::poll()
{
    if (!active_ || paused_)
        return;
    const auto now = clock_.now();
    // Elapsed microseconds times the sample rate give frames, plus the fraction left from the last
    // poll: 10 000 µs at 22050 Hz is 220.5 frames, so 220 play and 0.5 carries over.
    const double frames = double((now - last_).count()) * format_.sampleRate / 1e6 + carry_;
    last_ = now;
    const auto whole = static_cast<qint64>(std::floor(frames));
    const qint64 before = played_;
    // Playing stops at what was written and the fraction is dropped, as on a device that has run
    // dry.
    if (played_ + whole >= written_) {
        played_ = written_;
        carry_ = 0;
    } else {
        played_ += whole;
        carry_ = frames - double(whole);
    }
    if (played_ != before)
        emit progressed(played_);
    // finished() fires only after endOfStream() and once every written frame has played; a stream
    // without an end just waits for more samples.
    if (ended_ && played_ >= written_) {
        active_ = false;
        ended_ = false;
        if (timer_)
            timer_->stop();
        emit finished();
    }
}

// ---------------------------------------------------------------- Qt sink

QtAudioSink::QtAudioSink(QObject* parent) : AudioSink(parent), timer_(new QTimer(this))
{
    timer_->setInterval(10);
    connect(timer_, &QTimer::timeout, this, &QtAudioSink::pump);
}

QtAudioSink::~QtAudioSink()
{
    closeDevice();
}

void QtAudioSink::closeDevice()
{
    timer_->stop();
    if (sink_) {
        sink_->reset();
        sink_->stop();
    }
    io_ = nullptr;
}

void QtAudioSink::begin(const PcmFormat& format)
{
    closeDevice();
    // A new QAudioSink is made only for the first stream or a changed format; the same format
    // reuses the device that closeDevice() has just reset.
    if (!sink_ || !(format == format_)) {
        delete sink_;
        QAudioFormat qf;
        qf.setSampleRate(format.sampleRate);
        qf.setChannelCount(format.channels);
        qf.setSampleFormat(QAudioFormat::Int16);
        sink_ = new QAudioSink(QMediaDevices::defaultAudioOutput(), qf, this);
        // Half a second of room rides out a busy UI thread; the play position comes from the
        // device's processed time, and stop() drops the buffer, so neither suffers from it.
        sink_->setBufferSize(format.sampleRate * format.bytesPerFrame() / 2);
    }
    format_ = format;
    queue_.clear();
    pushedBytes_ = 0;
    written_ = 0;
    lastReported_ = -1;
    ended_ = false;
    paused_ = false;
    // When the device will not open, the stream still runs (silently, at once) so that whoever
    // waits for its end is not left waiting.
    io_ = sink_->start();
    active_ = true;
    timer_->start();
}

void QtAudioSink::write(const QByteArray& pcm)
{
    if (!active_)
        return;
    if (io_)
        queue_.append(pcm);
    written_ += pcm.size() / format_.bytesPerFrame();
    pump();
}

void QtAudioSink::endOfStream()
{
    if (active_)
        ended_ = true;
}

void QtAudioSink::stop()
{
    closeDevice();
    queue_.clear();
    active_ = false;
    paused_ = false;
    ended_ = false;
    written_ = 0;
    pushedBytes_ = 0;
}

void QtAudioSink::pause()
{
    if (active_ && !paused_ && sink_) {
        sink_->suspend();
        paused_ = true;
    }
}

void QtAudioSink::resume()
{
    if (active_ && paused_ && sink_) {
        sink_->resume();
        paused_ = false;
    }
}

qint64 QtAudioSink::playedFrames() const
{
    if (!active_ || !sink_)
        return 0;
    // Without an open device the written frames count as played at once, so pump() sees the stream
    // drained and finishes it.
    if (!io_)
        return written_;
    const qint64 byTime = sink_->processedUSecs() * format_.sampleRate / 1000000;
    // Capped by the frames actually pushed, so the device's processed time never reports frames
    // still waiting in the queue.
    return std::min(byTime, pushedBytes_ / format_.bytesPerFrame());
}

void QtAudioSink::pump()
{
    if (!active_)
        return;
    while (io_ && !queue_.isEmpty() && sink_->bytesFree() > 0) {
        const qint64 room = std::min<qint64>(sink_->bytesFree(), queue_.size());
        // Writes whole frames only: in stereo (4 bytes a frame) with 10 bytes free, 8 go now and
        // the rest waits for the next pass.
        const qint64 n = io_->write(queue_.constData(), room - room % format_.bytesPerFrame());
        // A refused or empty write, such as room for less than one frame, leaves the queue for the
        // next timer tick.
        if (n <= 0)
            break;
        queue_.remove(0, n);
        pushedBytes_ += n;
    }
    const qint64 played = playedFrames();
    if (played != lastReported_) {
        lastReported_ = played;
        emit progressed(played);
    }
    // Idle: the device ran out of samples; Stopped while open: the device failed.
    const QAudio::State state = io_ ? sink_->state() : QAudio::StoppedState;
    const bool drained = queue_.isEmpty()
        && (played >= written_ || state == QAudio::IdleState || state == QAudio::StoppedState);
    if (ended_ && drained) {
        closeDevice();
        active_ = false;
        ended_ = false;
        emit finished();
    }
}

std::unique_ptr<AudioSink> createAudioSink(QObject* parent)
{
    // The null sink keeps play positions and finished() working on a machine with no output
    // device.
    if (QMediaDevices::defaultAudioOutput().isNull())
        return std::make_unique<NullAudioSink>(parent);
    return std::make_unique<QtAudioSink>(parent);
}

} // namespace qm::platform
