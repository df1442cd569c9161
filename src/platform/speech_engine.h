#pragma once

#include "platform/audio_sink.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace qm::platform {

// The voice: espeak-ng synthesising on a worker thread into an AudioSink.
//
// Speak() returns at once. The text is cut into pieces that are synthesised ahead of playback
// (never more than a few seconds ahead), so a long document starts speaking as soon as its first
// words are ready. Word events come back on the UI thread when the sink's play position reaches
// them. espeak-ng is initialised once per process, on first use, and never terminated.
//
// Modes are numbered from 1. The first three are the engine default ("English (Great Britain)"),
// "Adult Female #1 British English" and "Adult Male #1 British English"; the other installed
// English voices follow.
class SpeechEngine : public QObject {
    Q_OBJECT
public:
    explicit SpeechEngine(AudioSink& sink, QObject* parent = nullptr);
    ~SpeechEngine() override;
    SpeechEngine(const SpeechEngine&) = delete;
    SpeechEngine& operator=(const SpeechEngine&) = delete;

    // The best mode for a description of "Key=Value;" pairs: Name (part of the mode name) and
    // Gender (1 female, 2 male); other keys are ignored. 1 when nothing matches better.
    int FindMode(const QString& description) const;
    void SelectMode(int n) { setCurrentMode(n); }
    int ModeCount() const { return int(modes_.size()); }
    // Empty outside 1..ModeCount.
    QString ModeName(int i) const;
    // A number outside 1..ModeCount is kept as given and speaks with mode 1's voice.
    int CurrentMode() const { return current_; }
    void setCurrentMode(int n) { current_ = n; }

    // Words per minute; the engine's range is 80..450, values outside are clamped when speaking.
    int Speed() const { return speed_; }
    void setSpeed(int wpm) { speed_ = wpm; }

    // Stops what was being said (without SpeechEnded) and starts saying text.
    void Speak(const QString& text);
    void Pause();
    void Resume();
    // Silence at once; queued text is dropped. Fires SpeechEnded when something was cut off.
    void StopSpeech();

    // An utterance is under way (synthesising or playing, paused included).
    bool isSpeaking() const { return speaking_; }
    bool isPaused() const { return sink_.isPaused(); }
    // The number of the utterance under way: every Speak and StopSpeech starts a new one, so a
    // caller can tell its own word events from those of whoever spoke after it.
    std::uint64_t utterance() const { return generation_; }
    // The current utterance has been synthesised to its end (tests wait on this).
    bool synthesisDone() const { return speaking_ && synthDone_; }

    // The espeak-ng voice name behind a mode ("gmw/en+f3").
    QString voiceNameOf(int mode) const;
    int sampleRate() const { return sampleRate_; }

    // How far synthesis may run ahead of playback, in seconds of audio.
    static constexpr int kAheadSeconds = 4;

signals:
    // The word starting at offset (characters of the text given to Speak) is being heard. The
    // range runs to the next word event, so words the engine spoke as one (short words such as
    // "on the") are covered by one event.
    void WordPosition(int offset, int length);
    void SpeechEnded();

private:
    struct Mode {
        QString name;
        QByteArray voice;
        int gender; // 1 female, 2 male, 0 unknown
    };
    struct Mark {
        qint64 frame;
        int offset;
        int length;
    };
    struct Piece {
        QByteArray utf8;
        std::vector<int> charIndex; // code point number -> index in the spoken QString
        int end;                    // QString index just past this piece
    };
    struct Job {
        std::uint64_t generation;
        QString text;
        QByteArray voice;
        int rate;
    };
    struct Chunk; // one synthesis callback's output, posted to the UI thread

    void buildModes();
    void workerLoop();
    void runJob(const Job& job);
    void receive(std::uint64_t generation, QByteArray pcm, std::vector<Mark> marks, bool last);
    void deliverMarks(qint64 played);
    void onSinkFinished();
    void cancelCurrent();
    // The piece of text that starts at start.
    static Piece cutPiece(const QString& text, int start, bool first);

    AudioSink& sink_;
    std::vector<Mode> modes_;
    int current_ = 1;
    int speed_ = 180;
    int sampleRate_ = 22050;

    // UI-thread state of the utterance.
    std::uint64_t generation_ = 0;
    bool speaking_ = false;
    bool synthDone_ = false;
    std::deque<Mark> marks_;

    // Worker.
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool quit_ = false;
    QByteArray loadedVoice_; // the voice espeak-ng last loaded for this engine (worker only)
    std::atomic<std::uint64_t> live_{0};  // the generation the worker may go on with
    std::atomic<qint64> playedFrames_{0}; // play position of the live generation
};

} // namespace qm::platform
