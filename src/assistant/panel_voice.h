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
};

} // namespace qm::assistant
