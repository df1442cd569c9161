#pragma once

#include <QByteArray>
#include <QObject>

#include <chrono>
#include <memory>

class QAudioSink;
class QIODevice;
class QTimer;

namespace qm::platform {

// Monotonic time for the null sink. Tests drive their own so playback positions are exact.
class AudioClock {
public:
    virtual ~AudioClock() = default;
    virtual std::chrono::microseconds now() const = 0;
};

class SteadyAudioClock : public AudioClock {
public:
    std::chrono::microseconds now() const override;
};

// Signed 16-bit little-endian PCM.
struct PcmFormat {
    int sampleRate = 22050;
    int channels = 1;

    int bytesPerFrame() const { return 2 * channels; }
    bool operator==(const PcmFormat&) const = default;
};

// Where speech and recordings are heard. One stream at a time: begin() starts a stream and
// drops whatever the previous one still held. Lives on the UI thread.
class AudioSink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void begin(const PcmFormat& format) = 0;
    // Appends samples to the current stream (ignored when no stream is open).
    virtual void write(const QByteArray& pcm) = 0;
    // No more samples will come; finished() fires once everything written has been heard.
    virtual void endOfStream() = 0;
    // Silence at once. The stream is dropped and finished() does not fire.
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;

    // Frames of the current stream that have reached the listener.
    virtual qint64 playedFrames() const = 0;
    // Frames written into the current stream so far.
    virtual qint64 writtenFrames() const = 0;
    // A stream is open (a paused stream counts).
    virtual bool isActive() const = 0;
    virtual bool isPaused() const = 0;

signals:
    // The play position moved (emitted while playing, at the sink's own pace).
    void progressed(qint64 playedFrames);
    // Everything of a stream that was ended with endOfStream() has been heard.
    void finished();
};

// A sink without a sound card: plays by the clock, at the stream's sample rate, and stalls when
// it runs out of samples the way a real device does. poll() advances it; with autoPoll a timer
// calls poll() every 10 ms, otherwise the owner does (tests, after moving their clock).
class NullAudioSink : public AudioSink {
    Q_OBJECT
public:
    enum class Polling { Manual, Timer };
    NullAudioSink(AudioClock& clock, Polling polling, QObject* parent = nullptr);
    // Uses its own steady clock and timer.
    explicit NullAudioSink(QObject* parent = nullptr);
    ~NullAudioSink() override;

    void begin(const PcmFormat& format) override;
    void write(const QByteArray& pcm) override;
    void endOfStream() override;
    void stop() override;
    void pause() override;
    void resume() override;
    qint64 playedFrames() const override { return played_; }
    qint64 writtenFrames() const override { return written_; }
    bool isActive() const override { return active_; }
    bool isPaused() const override { return paused_; }

    void poll();
    const PcmFormat& format() const { return format_; }

private:
    void init(Polling polling);

    std::unique_ptr<AudioClock> ownClock_;
    AudioClock& clock_;
    QTimer* timer_ = nullptr;
    PcmFormat format_;
    std::chrono::microseconds last_{};
    double carry_ = 0; // fraction of a frame not yet played
    qint64 played_ = 0;
    qint64 written_ = 0;
    bool active_ = false;
    bool paused_ = false;
    bool ended_ = false;
};

// The sound card through Qt Multimedia: samples are queued here and pushed to the device as it
// takes them; the play position is the device's processed time.
class QtAudioSink : public AudioSink {
    Q_OBJECT
public:
    explicit QtAudioSink(QObject* parent = nullptr);
    ~QtAudioSink() override;

    void begin(const PcmFormat& format) override;
    void write(const QByteArray& pcm) override;
    void endOfStream() override;
    void stop() override;
    void pause() override;
    void resume() override;
    qint64 playedFrames() const override;
    qint64 writtenFrames() const override { return written_; }
    bool isActive() const override { return active_; }
    bool isPaused() const override { return paused_; }

private:
    void pump();
    void closeDevice();

    QTimer* timer_;
    QAudioSink* sink_ = nullptr;
    QIODevice* io_ = nullptr;
    PcmFormat format_;
    QByteArray queue_;
    qint64 pushedBytes_ = 0;
    qint64 written_ = 0;
    qint64 lastReported_ = -1;
    bool active_ = false;
    bool paused_ = false;
    bool ended_ = false;
};

// The Qt sink when the machine has an audio output, the null sink otherwise.
std::unique_ptr<AudioSink> createAudioSink(QObject* parent = nullptr);

} // namespace qm::platform
