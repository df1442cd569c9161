/*
 * Plays a word's mp3 recording by decoding it whole and writing the PCM to the audio sink.
 * current_ names the file being played and is cleared when the sink finishes or is stopped, which
 * isPlaying relies on.
 */
#include "speech/recording_player.h"

#include "speech/speech_log.h"
#include "platform/audio_sink.h"
#include "platform/dialogs.h"
#include "platform/mp3_decoder.h"

#include <QFileInfo>

using qm::platform::AudioSink;
using qm::platform::Dialogs;
using qm::platform::Mp3Decoder;

namespace qm::speech {

RecordingPlayer::RecordingPlayer(AudioSink& sink, Dialogs& dialogs, QObject* parent)
    : QObject(parent), sink_(sink), dialogs_(dialogs)
{
    connect(&sink_, &AudioSink::finished, this, [this] {
        current_.clear();
        emit finished();
    });
}

void RecordingPlayer::PlayRecording(const QString& path)
{
    // A missing file is passed over without a message.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    QString reason;
    const auto audio = Mp3Decoder::decodeFile(path, &reason);
    if (!audio) {
        qCInfo(qm::speech::lcSpeech) << "recording not played:" << path << reason;
        StopRecording();
        // Pointing at the same word again must not bring the box up again and again.
        if (!reported_.contains(path)) {
            reported_.insert(path);
            dialogs_.inform(QStringLiteral("mp3 ") + reason);
        }
        return;
    }
    // The whole decoded recording is handed over in one write before the stream is ended.
    sink_.begin(audio->format);
    sink_.write(audio->pcm);
    sink_.endOfStream();
    current_ = path;
    ++playsBegun_;
}

void RecordingPlayer::StopRecording()
{
    sink_.stop();
    current_.clear();
}

void RecordingPlayer::PlayWord(const QString& path)
{
    // Stops first so that a new word cuts off the one already playing.
    StopRecording();
    PlayRecording(path);
}

bool RecordingPlayer::isPlaying() const
{
    return sink_.isActive() && !current_.isEmpty();
}

} // namespace qm::speech
