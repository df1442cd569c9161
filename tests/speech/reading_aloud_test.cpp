/*
 * Tests reading aloud through SpeechController on a SpeechRig, where the voice plays on the rig's
 * manual clock. The wordShown signal and the document's selection are checked against the text as
 * reading goes on. The fixture's read() starts SpeakDocument and steps playback to its end,
 * keeping each distinct selection it sees. Other tests cover holding, going on and stopping, calls
 * that block until speech ends, prompts that must leave the caret alone, and the word at the
 * caret, whose root's recording plays or else the voice says it.
 */
#include "speech/speech_rig.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using qm::platform::AudioSink;

using qm::speech::SpeechController;

namespace {

using qmtest::SpeechRig;

// Each test gets a fresh rig, so the document, state and settings start anew.
struct ReadingAloud : ::testing::Test {
    SpeechRig rig;
    QStringList shown; // each new selection while reading

    // After every playback step the current selection is added to shown only if it is non-empty
    // and differs from the last one kept, so a word that stays selected over several steps counts
    // once.
    void read()
    {
        rig.speech.SpeakDocument();
        // ASSERT_TRUE in a void helper returns only from read(), so the calling test keeps running
        // after a failed playback.
        ASSERT_TRUE(rig.playVoice([this] {
            // Until the first word event the user's own selection stands.
            const QString s = rig.state.Vm != 0 ? rig.selected() : QString();
            if (!s.isEmpty() && (shown.isEmpty() || shown.back() != s))
                shown << s;
        }));
    }
};

TEST_F(ReadingAloud, WithoutASelectionEachWordFromTheStartIsSelectedInTurn)
{
    const QString text = "The cat sat on the mat. Then it ran home.";
    rig.rtb.setText(text);
    // The caret sits inside "sat", after "sa", with nothing selected; the first selection asserted
    // below is still "The ", so reading starts from the top and not from the caret.
    rig.document.setCaret(10);
    // Every selection made while reading, as it is made (sampling the selection from the
    // playback loop could miss one that lasts less than a step).
    QStringList selected;
    // Each range must equal the live selection when the signal arrives, so the document is
    // selected before wordShown is emitted.
    QObject::connect(&rig.speech, &SpeechController::wordShown, [&](int start, int end) {
        EXPECT_EQ(rig.selected(), text.mid(start, end - start));
        selected << text.mid(start, end - start);
    });
    read();
    // Every word appears, in order; short words the voice runs together are selected together.
    EXPECT_EQ(selected.join("").remove(' ').toStdString(), QString(text).remove(' ').toStdString())
        << selected.join("|").toStdString();
    EXPECT_EQ(selected.front(), "The ");
    // The text has ten words; seven or more selections allows a few short words to be merged.
    EXPECT_GE(selected.size(), 7);
    EXPECT_EQ(rig.state.Vm, -1);
}

TEST_F(ReadingAloud, ASelectionIsHighlightedRelativeToItsStart)
{
    const QString text = "Skip this part. Read from here now.";
    rig.rtb.setText(text);
    // Offsets 16 to 35 cover exactly "Read from here now."; wordShown gives offsets in the whole
    // text, so the first word is "Read " at 16, not "Skip".
    rig.document.select(16, 35);
    QStringList selected;
    QObject::connect(&rig.speech, &SpeechController::wordShown,
                     [&](int start, int end) { selected << text.mid(start, end - start); });
    read();
    ASSERT_FALSE(selected.isEmpty());
    EXPECT_EQ(selected.front(), "Read ");
    // The joined words equal the selection and nothing before it, so reading stops at its end.
    EXPECT_EQ(selected.join("").toStdString(), "Read from here now.");
}

TEST_F(ReadingAloud, HhideAndOpenPanelsLeaveTheCaretAlone)
{
    rig.rtb.setText("One two three four.");
    bool panelUp = true;
    // The callback is asked each time, so setting panelUp to false below changes its answer
    // without setting it again.
    rig.speech.setHighlightBlocked([&] { return panelUp; });
    read();
    EXPECT_TRUE(shown.isEmpty());
    panelUp = false;
    rig.state.Hhide = true;
    // Driven by hand: 400 ms of clock, synthesis finished, then one poll, so the sink reports what
    // has played; with Hhide set, no selection may appear.
    rig.speech.SpeakDocument();
    rig.clock.advance(std::chrono::milliseconds(400));
    ASSERT_TRUE(qmtest::waitUntil([&] { return rig.engine.synthesisDone(); }));
    rig.voiceSink.poll();
    EXPECT_EQ(rig.document.selectionLength(), 0);
    rig.speech.StopSpeech();
    EXPECT_FALSE(rig.state.Hhide); // the end of speech clears it
}

TEST_F(ReadingAloud, PromptsAndCaptionsAreNotHighlightedInTheDocument)
{
    rig.rtb.setText("A document that must not move.");
    rig.document.setCaret(5);
    // Speak is given prompt text, not the document, so caret 5 with no selection must survive
    // playback to the end.
    rig.speech.Speak("Please select some text. OK.");
    ASSERT_TRUE(rig.playVoice());
    EXPECT_EQ(rig.document.selectionStart(), 5);
    EXPECT_EQ(rig.document.selectionLength(), 0);
}

TEST_F(ReadingAloud, HoldGoOnAndStop)
{
    rig.rtb.setText("one two three four five six seven eight nine ten");
    rig.speech.SpeakDocument();
    // Synthesis must finish before the clock moves, or the 600 ms would find nothing to play.
    ASSERT_TRUE(qmtest::waitUntil([&] { return rig.engine.synthesisDone(); }));
    rig.clock.advance(std::chrono::milliseconds(600));
    rig.voiceSink.poll();
    rig.speech.Hold();
    const QString held = rig.selected();
    EXPECT_FALSE(held.isEmpty());
    // Five seconds with no change in the selection shows that Hold paused playback.
    rig.clock.advance(std::chrono::seconds(5));
    rig.voiceSink.poll();
    EXPECT_EQ(rig.selected(), held);
    rig.speech.GoOn();
    rig.clock.advance(std::chrono::milliseconds(600));
    rig.voiceSink.poll();
    EXPECT_NE(rig.selected(), held);
    QSignalSpy ended(&rig.speech, &SpeechController::speechEnded);
    // Stop ends speech with exactly one speechEnded; the five seconds after it must not move the
    // selection.
    rig.speech.Stop();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(rig.engine.isSpeaking());
    const QString stopped = rig.selected();
    rig.clock.advance(std::chrono::seconds(5));
    rig.voiceSink.poll();
    EXPECT_EQ(rig.selected(), stopped);
    rig.speech.Stop(); // again, silent: harmless
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(ReadingAloud, SpeakAndWaitReturnsWhenTheWordHasBeenSaid)
{
    // SpeakAndWait waits inside its own event loop; the ClockDriver's timer runs in that loop,
    // moving the clock and polling both sinks, without which the call could not return.
    qmtest::ClockDriver drive(rig.clock, {&rig.voiceSink, &rig.recordingSink});
    rig.speech.SpeakAndWait("Hello there");
    EXPECT_FALSE(rig.state.Talk);
    EXPECT_FALSE(rig.engine.isSpeaking());
    // A sample rate above zero shows the voice sink was opened with a real format.
    EXPECT_GT(rig.voiceSink.format().sampleRate, 0);
}

TEST_F(ReadingAloud, SpeakAndWaitEndsWhenSpeechIsStopped)
{
    // Stopped from inside the wait, as a click on "Stop" would.
    QTimer::singleShot(0, &rig.speech, [this] { rig.speech.StopSpeech(); });
    rig.speech.SpeakAndWait("A long sentence that would take a good while to say out loud.");
    EXPECT_FALSE(rig.state.Talk);
    EXPECT_FALSE(rig.engine.isSpeaking());
}

TEST_F(ReadingAloud, F12PlaysTheRecordingOfTheRootOrSaysTheWord)
{
    rig.rtb.setText("the cats sat");
    qmtest::ClockDriver drive(rig.clock, {&rig.voiceSink, &rig.recordingSink});
    QString ending = "old", picture;
    SpeechController::WordAtCaretHooks hooks;
    // Only "cats" splits, into root "cat" and ending "s"; every other word has no root here.
    hooks.splitIt = [](const QString& w) -> std::optional<std::pair<QString, QString>> {
        if (w == "cats")
            return std::make_pair(QString("cat"), QString("s"));
        return std::nullopt;
    };
    hooks.showEnding = [&](const QString& e) { ending = e; };
    hooks.showPicture = [&](const QString& root) { picture = root; };

    // In "the cats sat" offset 6 is inside "cats": the ending "s" is shown, and the root's
    // recording plays with nothing spoken.
    rig.document.setCaret(6); // in "cats"
    QSignalSpy played(&rig.recordingSink, &AudioSink::progressed);
    rig.speech.SayWordAtCaret(hooks);
    EXPECT_EQ(ending, "s");
    EXPECT_EQ(picture, "cat");
    EXPECT_TRUE(rig.player.current().endsWith("/cat.mp3"));
    EXPECT_TRUE(rig.speaker.said.isEmpty());
    EXPECT_FALSE(rig.state.Hhide);

    // "sa" is not split, so the ending is cleared to "" and the voice speaks it; afterwards the
    // selection from 9 to 11 must be restored.
    rig.document.select(9, 11); // "sa" of "sat": no recording, so the voice says it
    QSignalSpy ended(&rig.speech, &SpeechController::speechEnded);
    rig.speech.SayWordAtCaret(hooks);
    EXPECT_EQ(ending, "");
    EXPECT_GE(ended.count(), 1);
    EXPECT_FALSE(rig.state.Talk);
    EXPECT_EQ(rig.document.selectionStart(), 9); // the selection comes back
    EXPECT_EQ(rig.document.selectionLength(), 2);
    EXPECT_FALSE(rig.player.isPlaying()); // the voice cut the recording off
}

TEST_F(ReadingAloud, TheWordAtTheCaretIsFoundInOrJustAfterIt)
{
    rig.rtb.setText("big dog's bone");
    // Caret 3 is just after "big" and 14 is the end of the text, yet both find the word before
    // them; 5 finds "dog's", apostrophe included.
    for (auto [caret, word] : {std::pair{0, "big"}, {2, "big"}, {3, "big"}, {5, "dog's"},
                               {14, "bone"}}) {
        rig.document.setCaret(caret);
        EXPECT_EQ(rig.speech.wordAtCaret(), word) << caret;
    }
}

} // namespace
