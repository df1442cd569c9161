/*
 * Tests SpokenPrompts, which shows a box through a Dialogs object and, when FullH is set, also
 * says a spoken form through the rig's speaker. WatchingDialogs sits between the prompts and the
 * rig's ScriptedDialogs and forwards every call. On message, input and choose it also records
 * whether the engine was speaking and what Hhide held at that moment. Tests can therefore compare
 * the state while a box was up with the state after it closed. The fixture's members must stay in
 * this order, because watching refers to rig and prompts refers to watching.
 */
#include "speech/speech_rig.h"

#include <gtest/gtest.h>

using qm::platform::ChoiceRequest;
using qm::platform::DialogAnswer;
using qm::platform::DialogButtons;
using qm::platform::DialogIcon;
using qm::platform::Dialogs;
using qm::platform::FileAnswer;
using qm::platform::FileRequest;
using qm::platform::InputRequest;
using qm::platform::MessageRequest;
using qm::platform::ProgressRequest;
using qm::platform::ScriptedDialogs;
using qm::platform::SpeechEngine;
using qm::platform::SpokenPrompts;

namespace {

using qmtest::SpeechRig;

// Looks at the voice and Hhide at the moment the box is up.
class WatchingDialogs : public Dialogs {
public:
    // Hhide is held by const reference, so look() reads the flag's live value when a box appears,
    // not a copy taken at construction.
    WatchingDialogs(ScriptedDialogs& inner, SpeechEngine& engine, const bool& hhide)
        : inner_(inner), engine_(engine), hhide_(hhide)
    {
    }
    DialogAnswer message(const MessageRequest& r) override
    {
        look();
        return inner_.message(r);
    }
    std::optional<QString> input(const InputRequest& r) override
    {
        look();
        return inner_.input(r);
    }
    // The file, progress, colour and print calls forward without look(), so the two flags describe
    // only the most recent message, input or choose box.
    std::optional<FileAnswer> openFile(const FileRequest& r) override { return inner_.openFile(r); }
    std::optional<FileAnswer> saveFile(const FileRequest& r) override { return inner_.saveFile(r); }
    bool waitWithProgress(const ProgressRequest& r) override { return inner_.waitWithProgress(r); }
    int choose(const ChoiceRequest& r) override
    {
        look();
        return inner_.choose(r);
    }
    std::optional<QColor> chooseColour(const QColor& c) override { return inner_.chooseColour(c); }
    std::optional<qm::platform::PrintAnswer> print(const qm::platform::PrintRequest& r) override
    {
        return inner_.print(r);
    }

    // Both stay false until a watched box is shown, and each later box overwrites both.
    bool speaking = false, hidden = false;

private:
    void look()
    {
        speaking = engine_.isSpeaking();
        hidden = hhide_;
    }
    ScriptedDialogs& inner_;
    SpeechEngine& engine_;
    const bool& hhide_;
};

struct SpokenPromptsTest : ::testing::Test {
    SpeechRig rig;
    // Built after rig and before prompts, so the references it takes are already valid and the
    // prompts can use it.
    WatchingDialogs watching{rig.dialogs, rig.engine, rig.state.Hhide};
    SpokenPrompts prompts{watching, rig.speaker, rig.state.FullH, rig.state.Hhide};
};

TEST_F(SpokenPromptsTest, WithFullHelpTheSpokenFormIsSaidWhileTheBoxIsUp)
{
    rig.state.FullH = true;
    // ScriptedDialogs hands this queued answer to the next box; the test then checks that ask
    // passes it back unchanged.
    rig.dialogs.queueAnswer(DialogAnswer::No);
    const auto a = prompts.ask("Do you like this colour? Yes. Or No.",
                               {"Do you like this colour?", "New Colour", DialogButtons::YesNo,
                                DialogIcon::Question, std::nullopt});
    EXPECT_EQ(a, DialogAnswer::No);
    EXPECT_EQ(rig.speaker.said, QStringList{"Do you like this colour? Yes. Or No."});
    // Captured inside message(), so these prove the voice was going and Hhide was set while the
    // box was up.
    EXPECT_TRUE(watching.speaking);
    EXPECT_TRUE(watching.hidden);
    // Closed: silent again, highlighting allowed again.
    EXPECT_FALSE(rig.engine.isSpeaking());
    EXPECT_FALSE(rig.state.Hhide);
    ASSERT_EQ(rig.dialogs.shown().size(), 1u);
    EXPECT_EQ(rig.dialogs.shown()[0].message.text, "Do you like this colour?");
    EXPECT_EQ(rig.dialogs.shown()[0].message.title, "New Colour");
}

TEST_F(SpokenPromptsTest, WithFullHelpOffBoxesAppearWithoutSpeech)
{
    rig.state.FullH = false;
    // With FullH off the spoken form is ignored; only the box text and title reach the dialogs.
    prompts.tell("Text not found. OK.", "Text not found", "No Result");
    rig.dialogs.queueInput(QString("42"));
    EXPECT_EQ(prompts.input("Please enter a number. OK.", {"Number", "", ""}), QString("42"));
    EXPECT_TRUE(rig.speaker.said.isEmpty());
    EXPECT_FALSE(watching.speaking);
    // The input box was the last one watched, and Hhide was still raised for it even though
    // nothing was spoken.
    EXPECT_TRUE(watching.hidden);
    EXPECT_FALSE(rig.state.Hhide);
    // Only tell's box is listed, so messageTexts holds message boxes and not the input box that
    // follows.
    EXPECT_EQ(rig.dialogs.messageTexts(), QStringList{"Text not found"});
}

TEST_F(SpokenPromptsTest, ClosingTheBoxCutsALongSpokenFormOff)
{
    rig.state.FullH = true;
    prompts.tell("Too many mistakes - Please correct some! OK.", "Too many mistakes - Please correct some!");
    // Ten seconds on the fake clock would give a long sentence time to play; an idle sink with no
    // frames means tell cut the speech off before any audio was written.
    rig.clock.advance(std::chrono::seconds(10));
    rig.voiceSink.poll();
    EXPECT_FALSE(rig.voiceSink.isActive());
    EXPECT_EQ(rig.voiceSink.writtenFrames(), 0);
}

TEST_F(SpokenPromptsTest, ABoxWithoutWordsOfItsOwnLeavesReadingAloudGoing)
{
    rig.state.FullH = false;
    // Reading aloud is started directly on the speaker, apart from any prompt.
    rig.speaker.Speak("Once upon a time there was a fox who lived in a wood near the river.");
    ASSERT_TRUE(rig.engine.isSpeaking());
    prompts.tell("Your work has changed. OK.", "Your work has changed.");
    rig.dialogs.queueAnswer(DialogAnswer::Cancel);
    prompts.ask("Closing. Yes. No. Or cancel",
                {"Your work has changed.\nDo you want to save it?", "Closing", DialogButtons::YesNoCancel,
                 DialogIcon::Question, std::nullopt});
    // With FullH off the boxes say nothing of their own, so the reading that was already going is
    // left running through both boxes.
    EXPECT_TRUE(rig.engine.isSpeaking());
    EXPECT_TRUE(watching.hidden);
    EXPECT_FALSE(rig.state.Hhide);
}

} // namespace
