#pragma once

#include <QObject>
#include <QSet>
#include <QString>

namespace qm::platform {
class AudioSink;
class Dialogs;
} // namespace qm::platform

namespace qm::speech {

// Plays recorded words, one at a time, on its own sink.
class RecordingPlayer : public QObject {
    Q_OBJECT
public:
    RecordingPlayer(platform::AudioSink& sink, platform::Dialogs& dialogs,
                    QObject* parent = nullptr);

    // Plays one file. A missing file is silent. A file that cannot be decoded plays nothing and
    // is reported once ("mp3 " and the reason), however often it is asked for again.
    void PlayRecording(const QString& path);
    // Stops and releases the current playback; harmless when nothing plays.
    void StopRecording();
    // StopRecording, then PlayRecording: the form every caller uses.
    void PlayWord(const QString& path);

    bool isPlaying() const;
    // How many playbacks have begun: a caller waiting for one to end can tell it from a later one.
    int playsBegun() const { return playsBegun_; }
    // The file now playing (empty when none).
    const QString& current() const { return current_; }

signals:
    void finished();

private:
    platform::AudioSink& sink_;
    platform::Dialogs& dialogs_;
    QString current_;
    QSet<QString> reported_;
    int playsBegun_ = 0;
};

} // namespace qm::speech
