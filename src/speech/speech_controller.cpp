/*
 * Drives the speech engine and the recording player through one object. SetUpVoices fills ModVal
 * and ModVal2, and it must run first because maleVoice and ChooseVoice depend on them. The
 * engine's word-position and end events arrive in onWordPosition and onSpeechEnded. The first
 * selects the spoken word only for utterances SpeakDocument started. The second clears the shared
 * SpeechState flags and re-emits speechEnded, which SpeakAndWait's nested loop waits on. Voice and
 * speed choices go to the engine and are stored through SettingsStore, and recorded words are
 * looked up in the library and handed to the player.
 */
#include "speech/speech_controller.h"
#include "speech/speech_settings.h"

#include "platform/settings_store.h"
#include "platform/speech_engine.h"
#include "speech/recording_library.h"
#include "speech/recording_player.h"
#include "speech/speech_document.h"
#include "platform/spoken_prompts.h"
#include "speech/word_highlight.h"

#include <QEventLoop>

#include <algorithm>
#include <cmath>

using qm::platform::DialogAnswer;
using qm::platform::DialogButtons;
using qm::platform::DialogIcon;
using qm::platform::MessageRequest;
using qm::platform::SettingsStore;
using qm::platform::SpeechEngine;
using qm::platform::SpokenPrompts;

namespace qm::speech {

namespace {
// SetUpVoices matches these exactly against every mode name; a name that matches nothing leaves
// its ModVal field as it was (0 on a fresh state).
constexpr QLatin1String kFemaleName("Adult Female #1 British English");
constexpr QLatin1String kMaleName("Adult Male #1 British English");
constexpr QLatin1String
    kSpeedQuestion("Voice speed has changed. Do you want to make this speed your default?");
} // namespace

SpeechController::SpeechController(SpeechEngine& engine, RecordingPlayer& player,
                                   const RecordingLibrary& library, SettingsStore& settings,
                                   qm::speech::SpeechState& state, QObject* parent)
    : QObject(parent), engine_(engine), player_(player), library_(library), settings_(settings),
      state_(state)
{
    // Both engine events are connected once here, so every utterance's word positions and end pass
    // through this object whoever started it.
    connect(&engine_, &SpeechEngine::WordPosition, this, &SpeechController::onWordPosition);
    connect(&engine_, &SpeechEngine::SpeechEnded, this, &SpeechController::onSpeechEnded);
}

SpeechController::~SpeechController() = default;

// Scans modes 1 to ModeCount; when a name occurs more than once, the last match wins. The return
// value treats any mode above ModVal as male. For example, with ModVal 3, ModVal2 4 and a stored
// "4" it returns true.
bool SpeechController::SetUpVoices()
{
    // Selects whatever FindMode returns for this query before the name scan, which then uses
    // 1-based mode indices.
    engine_.SelectMode(engine_.FindMode(QStringLiteral("Mfg=L&H;Name=L&H TTS3000;Gender=1")));
    for (int i = 1; i <= engine_.ModeCount(); ++i) {
        const QString name = engine_.ModeName(i);
        if (name == kFemaleName)
            state_.ModVal = i;
        if (name == kMaleName)
            state_.ModVal2 = i;
    }
    const QString sex = settings_.ReadSetting(settings::Sex).value_or(QString());
    int stored = 0;
    // With no stored voice, the female mode becomes current and is written back, so later
    // start-ups take the else branch.
    if (sex.isEmpty()) {
        stored = state_.ModVal;
        engine_.setCurrentMode(stored);
        settings_.WriteSetting(settings::Sex, QString::number(stored));
    } else {
        // The stored text is parsed by numberOf and set as the mode without checking that it is
        // one of the two modes found above.
        stored = int(SettingsStore::numberOf(sex));
        engine_.setCurrentMode(stored);
    }
    state_.Vm = 0;
    const double speed = settings_.ReadNumber(settings::Speed);
    // A missing or unreadable speed would leave the voice at a crawl; take the standard rate.
    engine_.setSpeed(speed > 0 ? int(std::lround(speed)) : kStandardSpeed);
    return stored > state_.ModVal;
}

// Clearing highlight_ means word events from this utterance select nothing, even if a strip
// reading was under way before.
void SpeechController::Speak(const QString& text)
{
    highlight_ = false;
    engine_.Speak(text);
}

void SpeechController::StopSpeech()
{
    engine_.StopSpeech();
}

void SpeechController::StopAll()
{
    engine_.StopSpeech();
    player_.StopRecording();
}

// base_ records where the spoken text starts in the document, so a word event at offset 4 of a
// selection starting at 10 highlights from 14. spokenText_ holds the whole document text rather
// than just the spoken part, because highlightRange indexes it with base + offset. Vm is reset
// even when no document is set.
void SpeechController::SpeakDocument()
{
    state_.Vm = 0;
    if (!document_)
        return;
    const QString text = document_->text();
    QString spoken;
    int base = 0;
    if (document_->selectionLength() > 0) {
        base = document_->selectionStart();
        spoken = text.mid(base, document_->selectionLength());
    } else {
        // With nothing selected, the caret moves to the start, so no old selection stays visible
        // while the whole text is read.
        document_->setCaret(0);
        spoken = text;
    }
    document_->focus();
    engine_.Speak(spoken);
    highlight_ = true;
    base_ = base;
    spokenText_ = text;
}

void SpeechController::Hold()
{
    engine_.Pause();
}

void SpeechController::GoOn()
{
    if (document_)
        document_->focus();
    engine_.Resume();
}

// speedChanged is emitted even when the slider made this call; the strip's showSpeed blocks the
// slider's signals, so that emission does not loop back here.
void SpeechController::SetSpeed(int wpm)
{
    engine_.setSpeed(wpm);
    if (document_)
        document_->focus();
    emit speedChanged(wpm);
}

void SpeechController::ResetSpeed()
{
    SetSpeed(kStandardSpeed);
}

int SpeechController::Speed() const
{
    return engine_.Speed();
}

// The same test SetUpVoices returns: any mode numbered above the female one counts as male.
bool SpeechController::maleVoice() const
{
    return engine_.CurrentMode() > state_.ModVal;
}

// Index 0 picks ModVal and any other index picks ModVal2. The speed is read before the mode change
// and put back after it, and the new mode number is stored as Sex.
void SpeechController::ChooseVoice(int index)
{
    const int speed = engine_.Speed();
    engine_.setCurrentMode(index == 0 ? state_.ModVal : state_.ModVal2);
    settings_.WriteSetting(settings::Sex, QString::number(engine_.CurrentMode()));
    engine_.setSpeed(speed); // a mode change resets the rate
    emit voiceChanged(index != 0);
}

void SpeechController::StripHidden(SpokenPrompts& prompts)
{
    // The stored speed is rounded to an int; when it equals the engine's speed, nothing has
    // changed and no question is asked.
    const int stored = int(std::lround(settings_.ReadNumber(settings::Speed)));
    if (engine_.Speed() == stored)
        return;
    const QString question(kSpeedQuestion);
    // The spoken form gets " Yes, or, no?" appended; the box shows the bare question. Only Yes
    // writes the speed, so the question comes again on the next hide while the speeds still
    // differ.
    const DialogAnswer a =
        prompts.ask(question + QStringLiteral(" Yes, or, no?"),
                    MessageRequest{question, QStringLiteral("Speed change!"), DialogButtons::YesNo,
                                   DialogIcon::Question, std::nullopt});
    if (a == DialogAnswer::Yes)
        settings_.WriteSetting(settings::Speed, QString::number(engine_.Speed()));
}

bool SpeechController::ToggleSpeakFoundWords()
{
    // Speech stops before the flag flips; the new value is stored as "1" or "0".
    StopSpeech();
    state_.All = !state_.All;
    settings_.WriteSetting(settings::All, state_.All ? QStringLiteral("1") : QStringLiteral("0"));
    return state_.All;
}

QString SpeechController::speakFoundWordsCaption(bool on)
{
    return QStringLiteral("Speak\nfound\nwords\n") +
           (on ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

void SpeechController::SpeakAndWait(const QString& text)
{
    // Talk marks the wait. onSpeechEnded clears it and emits speechEnded, which quits the local
    // loop.
    state_.Talk = true;
    Speak(text);
    if (engine_.isSpeaking()) {
        QEventLoop loop;
        const auto done = connect(this, &SpeechController::speechEnded, &loop, &QEventLoop::quit);
        // Talk is tested only after the connection exists. If onSpeechEnded already ran, Talk is
        // false and the loop would otherwise wait for a signal that has already gone.
        if (state_.Talk)
            loop.exec();
        disconnect(done);
    }
    // Talk is reset and speech stopped afterwards in every case, including when the engine was not
    // speaking and no loop ran.
    state_.Talk = false;
    StopSpeech();
}

bool SpeechController::PlayRecordedWord(const QString& word)
{
    const QString path = library_.find(word);
    // An empty path means no recording; nothing is stopped in that case, so a caller falling back
    // to speech still has the player as it was.
    if (path.isEmpty())
        return false;
    player_.PlayWord(path);
    return true;
}

void SpeechController::PlayThenSay(const QString& path, const QString& after)
{
    // Any earlier pending follow-up is dropped before the new recording starts.
    disconnect(afterRecording_);
    player_.PlayWord(path);
    // A file that did not start playing (missing or undecodable), or an empty `after`, leaves
    // nothing pending.
    if (!player_.isPlaying() || after.isEmpty())
        return;
    const int ticket = player_.playsBegun();
    // ticket is the count just after this playback began. If finished comes once a later playback
    // has begun, the counts differ and nothing is said; for example, ticket 5 against a count of 6
    // stays silent. The connection removes itself on the first finished it sees.
    afterRecording_ = connect(&player_, &RecordingPlayer::finished, this, [this, ticket, after] {
        disconnect(afterRecording_);
        if (player_.playsBegun() == ticket)
            Speak(after);
    });
}

bool SpeechController::Announce(const QString& word, bool speakWithoutRecording)
{
    // Repeating the last word returns at once without stopping anything, so pointing at the same
    // item again does not restart it.
    if (word == state_.KpWord)
        return false;
    StopAll();
    if (!PlayRecordedWord(word) && speakWithoutRecording)
        Speak(word);
    // KpWord is updated even when there was no recording and nothing was spoken.
    state_.KpWord = word;
    return true;
}

// Works from the selection start, clamped to the text length. For example, with "cat dog" and the
// caret at 3 (the space), text[2] is a word character, so at becomes 2 and the result is "cat".
QString SpeechController::wordAtCaret() const
{
    if (!document_)
        return {};
    const QString text = document_->text();
    int at = std::min<int>(document_->selectionStart(), int(text.size()));
    // At the word, or just after it.
    if ((at >= int(text.size()) || !isWordCharacter(text[at])) && at > 0 &&
        isWordCharacter(text[at - 1]))
        --at;
    if (at >= int(text.size()) || !isWordCharacter(text[at]))
        return {};
    int start = at, end = at;
    while (start > 0 && isWordCharacter(text[start - 1]))
        --start;
    while (end < int(text.size()) && isWordCharacter(text[end]))
        ++end;
    return text.mid(start, end - start);
}

void SpeechController::SayWordAtCaret(const WordAtCaretHooks& hooks)
{
    StopAll(); // before Hhide is set: the end of what was playing clears it
    state_.Hhide = true;
    if (hooks.showEnding)
        hooks.showEnding(QString());
    // wordSpot, when given, replaces the built-in caret scan entirely.
    const QString w = hooks.wordSpot ? hooks.wordSpot() : wordAtCaret();
    QString root = w;
    if (hooks.splitIt) {
        // A split with an empty root is ignored: the whole word is used and no ending is shown.
        if (const auto split = hooks.splitIt(w); split && !split->first.isEmpty()) {
            root = split->first;
            if (hooks.showEnding)
                hooks.showEnding(split->second);
        }
    }
    if (hooks.showPicture && !root.isEmpty())
        hooks.showPicture(root);
    // root is empty only when w is, so an empty word neither plays nor speaks. Without a recording
    // of the root, the whole word (not the root) is spoken and waited for, and the selection taken
    // beforehand is put back afterwards.
    if (!root.isEmpty() && !PlayRecordedWord(root) && !w.isEmpty()) {
        const int start = document_ ? document_->selectionStart() : 0;
        const int length = document_ ? document_->selectionLength() : 0;
        SpeakAndWait(w);
        if (document_)
            document_->select(start, start + length);
    }
    state_.Hhide = false;
}

// Accepted only for a strip utterance with a document set, no message up (Hhide), and no blocking
// panel. Vm becomes -1 on the first accepted event even when highlightRange finds no range.
void SpeechController::onWordPosition(int offset, int length)
{
    if (!highlight_ || !document_ || state_.Hhide || (blocked_ && blocked_()))
        return;
    state_.Vm = -1;
    if (const auto range = highlightRange(spokenText_, base_, offset, length)) {
        document_->select(range->start, range->end);
        emit wordShown(range->start, range->end);
    }
}

// Clearing highlight_ stops any late word event from selecting text; speechEnded then releases
// SpeakAndWait.
void SpeechController::onSpeechEnded()
{
    state_.Talk = false;
    state_.Hhide = false;
    highlight_ = false;
    emit speechEnded();
}

} // namespace qm::speech
