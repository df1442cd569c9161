#pragma once

#include <QString>

#include <functional>

// What the panels need of the voice and the recorded words: saying a word, silencing it, and
// playing a word's recording. Unset parts are silent.
namespace qm::assistant {

struct PanelVoice {
    std::function<void(const QString& text)> speak;
    std::function<void()> stopSpeech;
    // The word's recording file, or empty when there is none.
    std::function<QString(const QString& word)> findRecording;
    std::function<void(const QString& path)> playRecording;
    std::function<void()> stopRecording;
    // Plays a recording, then says a text once it has played to its end (not when stopped).
    std::function<void(const QString& path, const QString& after)> playRecordingThenSay;

    void say(const QString& text) const
    {
        if (speak)
            speak(text);
    }
    void stopAll() const
    {
        if (stopSpeech)
            stopSpeech();
        if (stopRecording)
            stopRecording();
    }
    QString recordingOf(const QString& word) const { return findRecording ? findRecording(word) : QString(); }
    void play(const QString& path) const
    {
        if (playRecording)
            playRecording(path);
    }
    // Without a way to wait for the recording's end, the recording alone.
    void playThenSay(const QString& path, const QString& after) const
    {
        if (!after.isEmpty() && playRecordingThenSay)
            playRecordingThenSay(path, after);
        else
            play(path);
    }
};

} // namespace qm::assistant
