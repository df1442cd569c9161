/*
 * Tests how word recordings are found and when a recording plays instead of the synthetic voice.
 * The library looks in the rig's user Wav folder first, then in the fixture Wav folder, matching
 * names in any letter case. Announce plays a recording when there is one; otherwise the voice
 * speaks only when asked, and a repeated word starts nothing. The player is checked with cut-off,
 * corrupt and missing files, and PlayThenSay with its spoken text held back until its recording
 * ends. Audio runs on the rig's manual clock, which each test advances and polls by hand.
 */
#include "speech/speech_rig.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

using qm::speech::RecordingLibrary;
using qm::speech::RecordingPlayer;

namespace {

using qmtest::fixtureWav;
using qmtest::SpeechRig;

TEST(RecordingLibrary, FindsWordsWhateverTheirLetterCase)
{
    SpeechRig rig;
    QDir().mkpath(rig.home.dataHome() + "/Wav");
    // The copy is named "Tree.mp3", so "tree" must match a capitalised file name in the user
    // folder.
    ASSERT_TRUE(QFile::copy(fixtureWav() + "/cat.mp3", rig.home.dataHome() + "/Wav/Tree.mp3"));
    // An empty path means no recording: an unknown word, an empty word and a relative path all
    // give "".
    const struct {
        const char* word;
        QString path;
    } cases[] = {
        {"cat", fixtureWav() + "/cat.mp3"},
        {"CAT", fixtureWav() + "/cat.mp3"},
        {"dog", fixtureWav() + "/Dog.mp3"},
        {"tree", rig.home.dataHome() + "/Wav/Tree.mp3"}, // the user's folder is looked at too
        {"horse", ""},
        {"", ""},
        {"../Wav/cat", ""}, // never a path out of the folder
    };
    // Each failure is labelled with its word.
    for (const auto& c : cases)
        EXPECT_EQ(rig.library.find(c.word), c.path) << c.word;
}

TEST(RecordingLibrary, TheUserFolderComesFirstAndNewFilesAreSeen)
{
    SpeechRig rig;
    // The first lookup runs before the user folder exists; the second must see the file copied
    // after it, so no earlier result is kept.
    EXPECT_EQ(rig.library.find("Cat"), fixtureWav() + "/cat.mp3");
    QDir().mkpath(rig.home.dataHome() + "/Wav");
    // Only the file name matters here; Dog.mp3's content saved as "CAT.mp3" shows which folder
    // won.
    ASSERT_TRUE(QFile::copy(fixtureWav() + "/Dog.mp3", rig.home.dataHome() + "/Wav/CAT.mp3"));
    EXPECT_EQ(rig.library.find("Cat"), rig.home.dataHome() + "/Wav/CAT.mp3");
}

TEST(RecordedWords, ARecordedWordPlaysInsteadOfTheVoiceAndOnlyOnce)
{
    SpeechRig rig;
    rig.state.All = false;
    // Announce returns true when it starts something; KpWord keeps the word so that the same word
    // again can be told apart.
    EXPECT_TRUE(rig.speech.Announce("cat", rig.state.All));
    EXPECT_TRUE(rig.recordingSink.isActive());
    EXPECT_GT(rig.recordingSink.writtenFrames(), 0);
    EXPECT_FALSE(rig.engine.isSpeaking());
    EXPECT_EQ(rig.state.KpWord, "cat");
    // 100 ms of clock and a poll give a non-zero play position to compare; a restart would reset
    // it to 0, as the next test shows for a new word.
    rig.clock.advance(std::chrono::milliseconds(100));
    rig.recordingSink.poll();
    const qint64 at = rig.recordingSink.playedFrames();
    // Pointing again at the same word: nothing starts again.
    EXPECT_FALSE(rig.speech.Announce("cat", rig.state.All));
    EXPECT_EQ(rig.recordingSink.playedFrames(), at);
}

TEST(RecordedWords, WithoutARecordingTheVoiceSpeaksOnlyWhenAsked)
{
    SpeechRig rig;
    // With no recording and speaking not asked, Announce still returns true but nothing is heard.
    EXPECT_TRUE(rig.speech.Announce("horse", false));
    EXPECT_FALSE(rig.engine.isSpeaking());
    EXPECT_TRUE(rig.speech.Announce("zebra", true));
    EXPECT_TRUE(rig.engine.isSpeaking());
    // The same word again returns false and leaves the voice running.
    EXPECT_FALSE(rig.speech.Announce("zebra", true));
    EXPECT_TRUE(rig.speech.Announce("cat", true)); // the recording cuts the voice off
    EXPECT_FALSE(rig.engine.isSpeaking());
    EXPECT_TRUE(rig.player.isPlaying());
}

TEST(RecordedWords, ASecondWordCutsTheFirstOff)
{
    SpeechRig rig;
    // Counts finished signals; the cut-off first word must emit none.
    QSignalSpy finished(&rig.player, &RecordingPlayer::finished);
    rig.speech.Announce("cat", false);
    rig.clock.advance(std::chrono::milliseconds(100));
    rig.recordingSink.poll();
    rig.speech.Announce("dog", false);
    EXPECT_TRUE(rig.player.current().endsWith("/Dog.mp3"));
    EXPECT_EQ(rig.recordingSink.playedFrames(), 0);
    // Three seconds let Dog.mp3 play out, so its finished signal is the single one counted.
    rig.clock.advance(std::chrono::seconds(3));
    rig.recordingSink.poll();
    EXPECT_EQ(finished.count(), 1); // only the second one ran to its end
    EXPECT_FALSE(rig.player.isPlaying());
}

TEST(RecordedWords, ACorruptFileReportsOnceAndPlaysNothing)
{
    SpeechRig rig;
    // Something is playing first, so the corrupt file can be shown to stop it as well.
    rig.speech.Announce("cat", false);
    rig.player.PlayWord(fixtureWav() + "/broken.mp3");
    EXPECT_FALSE(rig.recordingSink.isActive()); // closed at once, and what played is stopped
    // The second corrupt play must not show a second message.
    rig.player.PlayWord(fixtureWav() + "/broken.mp3");
    const QStringList shown = rig.dialogs.messageTexts();
    ASSERT_EQ(shown.size(), 1);
    // The message begins "mp3 " and carries more text after it.
    EXPECT_TRUE(shown[0].startsWith("mp3 ")) << shown[0].toStdString();
    EXPECT_GT(shown[0].size(), 4);
}

TEST(RecordedWords, AMissingFileIsSilent)
{
    SpeechRig rig;
    rig.player.PlayWord(rig.home.path() + "/Wav/none.mp3");
    // Stopping twice with nothing playing shows no message and leaves the sink closed.
    rig.player.StopRecording();
    rig.player.StopRecording();
    EXPECT_TRUE(rig.dialogs.messageTexts().isEmpty());
    EXPECT_FALSE(rig.recordingSink.isActive());
}

} // namespace

TEST(RecordedWords, PlayThenSaySpeaksOnlyWhenThatRecordingEnds)
{
    // Each case names itself, does something while cat.mp3 plays, and says whether "a pet" must be
    // spoken once the five seconds pass.
    struct Case {
        const char* name;
        std::function<void(SpeechRig&)> meanwhile;
        bool said;
    } cases[] = {
        {"played to its end", [](SpeechRig&) {}, true},
        {"stopped", [](SpeechRig& r) { r.speech.StopAll(); }, false},
        {"cut off by another word",
         [](SpeechRig& r) { r.player.PlayWord(fixtureWav() + "/Dog.mp3"); }, false},
    };
    for (const Case& c : cases) {
        // A fresh rig per case, so one case's player and engine cannot carry into the next.
        SpeechRig rig;
        rig.speech.PlayThenSay(fixtureWav() + "/cat.mp3", QStringLiteral("a pet"));
        ASSERT_TRUE(rig.player.isPlaying()) << c.name;
        rig.clock.advance(std::chrono::milliseconds(100));
        rig.recordingSink.poll();
        EXPECT_FALSE(rig.engine.isSpeaking()) << c.name; // not while the word plays
        c.meanwhile(rig);
        rig.clock.advance(std::chrono::seconds(5));
        rig.recordingSink.poll();
        EXPECT_FALSE(rig.player.isPlaying()) << c.name;
        // The voice speaks only when the recording ran out by itself; a stop or another word
        // cancels the text.
        EXPECT_EQ(rig.engine.isSpeaking(), c.said) << c.name;
    }
}
