#pragma once

#include "platform/speaker.h"
#include "speech/speech_state.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace qm::platform {
class SettingsStore;
class SpeechEngine;
class SpokenPrompts;
} // namespace qm::platform

namespace qm::speech {

class RecordingLibrary;
class RecordingPlayer;
class SpeechDocument;

// The speech subsystem: the voice chosen at start-up, reading the document with each word
// highlighted, the strip's commands, speak-and-wait, announcing what the pointer is on, and the
// word at the caret (F12). Recorded words play instead of the voice wherever one exists.
class SpeechController : public QObject, public platform::Speaker {
    Q_OBJECT
public:
    SpeechController(platform::SpeechEngine& engine, RecordingPlayer& player,
                     const RecordingLibrary& library, platform::SettingsStore& settings,
                     qm::speech::SpeechState& state, QObject* parent = nullptr);
    ~SpeechController() override;

    // The document read from the strip and highlighted while it is read.
    void setDocument(SpeechDocument* document) { document_ = document; }
    // True while a panel is up that highlighting must leave alone (suggestions, word picture,
    // What Now?, print preview).
    void setHighlightBlocked(std::function<bool()> blocked) { blocked_ = std::move(blocked); }

    // Start-up: picks the female and male modes, the stored voice and speed. Returns true when
    // the male voice button is to be shown pressed.
    bool SetUpVoices();

    // Speaker: a plain utterance (prompts, captions, words); it highlights nothing.
    void Speak(const QString& text) override;
    void StopSpeech() override;
    // Stops speech and any recording: every site that clears or changes what is pointed at.
    void StopAll();

    // The strip.
    void SpeakDocument();         // "Speak": the selection, or the whole text from the start
    void Hold();                  // "Hold"
    void GoOn();                  // "Go on"
    void Stop() { StopSpeech(); } // "Stop"
    void SetSpeed(int wpm);       // the slider
    void ResetSpeed();            // a click on the speed caption: the standard 180
    void ChooseVoice(int index);  // Speaker(0) female, Speaker(1) male
    int Speed() const;
    bool maleVoice() const;
    static QString speedCaption(int wpm) { return QStringLiteral("Speed %1 wpm").arg(wpm); }
    static constexpr int kStandardSpeed = 180;
    static constexpr int kMinSpeed = 120;
    static constexpr int kMaxSpeed = 320;

    // "Speech tools" was used to hide the strip: offer to keep a changed speed as the default.
    // No keeps it for this run only.
    void StripHidden(platform::SpokenPrompts& prompts);

    // "Speak found words": flips All, stores it, returns the new state.
    bool ToggleSpeakFoundWords();
    // The edit panel's two speech buttons: cmdSpeak ("Speech tools") and labEdAll.
    static QString speakFoundWordsCaption(bool on);
    static QString speechToolsCaption() { return QStringLiteral("Speech\ntools"); }
    static QString speechToolsTip() { return QStringLiteral("Show or hide speech tools"); }
    static QString speakFoundWordsTip()
    {
        return QStringLiteral("Speech engine speaks found words");
    }

    // Says text and returns when it has been said (or stopped), letting events run meanwhile.
    void SpeakAndWait(const QString& text);

    // Pointing at a word, slot or caption: announced once until something else has been. Plays
    // the word's recording when there is one, otherwise speaks it when speakWithoutRecording.
    // Returns false when it was the same thing as last time.
    bool Announce(const QString& word, bool speakWithoutRecording);
    // Plays the word's recording, cutting off whatever was playing. False when there is none.
    bool PlayRecordedWord(const QString& word);
    // Plays a recording, then says `after` once that recording has played to its end. Stopped,
    // or cut off by another recording, it says nothing.
    void PlayThenSay(const QString& path, const QString& after);

    // F12: say the word at the caret. Each hook is optional.
    struct WordAtCaretHooks {
        std::function<QString()> wordSpot; // the word at the caret
        std::function<std::optional<std::pair<QString, QString>>(const QString&)>
            splitIt;                                     // root and ending, when it has one
        std::function<void(const QString&)> showEnding;  // txtSuffix ("" empties it)
        std::function<void(const QString&)> showPicture; // the root's picture, if it has one
    };
    void SayWordAtCaret(const WordAtCaretHooks& hooks);

    // The word at or just before the caret, used when no wordSpot hook is given.
    QString wordAtCaret() const;

    platform::SpeechEngine& engine() { return engine_; }
    RecordingPlayer& player() { return player_; }

signals:
    void speedChanged(int wpm);
    void voiceChanged(bool male);
    void speechEnded();
    // A word being read from the strip has just been selected (text positions); the window may
    // scroll it into view.
    void wordShown(int start, int end);

private:
    void onWordPosition(int offset, int length);
    void onSpeechEnded();

    platform::SpeechEngine& engine_;
    RecordingPlayer& player_;
    const RecordingLibrary& library_;
    platform::SettingsStore& settings_;
    qm::speech::SpeechState& state_;
    SpeechDocument* document_ = nullptr;
    std::function<bool()> blocked_;
    QMetaObject::Connection afterRecording_; // what PlayThenSay waits to say

    bool highlight_ = false; // the utterance under way was started from the strip
    int base_ = 0;           // where in the document it began
    QString spokenText_;     // the document text when it began
};

} // namespace qm::speech
