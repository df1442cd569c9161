/*
 * Tests a watch that, on each tick, reads a memory-load percentage from an injected function,
 * warns through scripted dialogs and a recording voice when the load is above 97, and stops
 * warning once the user answers No. The Watch fixture wires one AppState, ScriptedDialogs, a
 * QuietVoice and SpokenPrompts into a MemoryWatch. TickingDialogs lets ticks run while a box is
 * up, as the box's own event loop would. The last tests cover clearing a pending cancel of the
 * check and reading the load from meminfo text.
 */
#include "app/app_state.h"
#include "app/memory_watch.h"
#include "platform/dialogs.h"
#include "platform/speaker.h"
#include "platform/spoken_prompts.h"

#include <gtest/gtest.h>

#include <functional>

using qm::app::AppState;
using qm::app::MemoryWatch;
using qm::platform::DialogAnswer;
using qm::platform::MessageRequest;
using qm::platform::ScriptedDialogs;
using qm::platform::Speaker;
using qm::platform::SpokenPrompts;

namespace {

// Records what would be spoken, so a test can check the spoken warning; stopping speech has
// nothing to undo.
struct QuietVoice : Speaker {
    QStringList said;
    void Speak(const QString& text) override { said << text; }
    void StopSpeech() override {}
};

// Members are built in declaration order, so state, dialogs and voice exist before prompts binds
// to them, and load exists before watch's lambda reads it through this; changing load between
// ticks changes what the next tick sees.
struct Watch {
    AppState state;
    ScriptedDialogs dialogs;
    QuietVoice voice;
    SpokenPrompts prompts{dialogs, voice, state.FullH, state.Hhide};
    int load = 50;
    MemoryWatch watch{state, prompts, [this] { return load; }};
};

TEST(MemoryWatch, WarnsAboveNinetySevenUntilDeclined)
{
    Watch w;
    w.state.FullH = true;
    // 97 is not above the limit, so this tick shows no box.
    w.load = 97;
    w.watch.tick();
    EXPECT_TRUE(w.dialogs.shown().empty());

    w.load = 98;
    // One answer for each of the two boxes a warning shows: OK on the message, then No on the
    // follow-up question, which turns later warnings off.
    w.dialogs.queueAnswer(DialogAnswer::Ok);
    w.dialogs.queueAnswer(DialogAnswer::No);
    w.watch.tick();
    ASSERT_EQ(w.dialogs.shown().size(), 2u);
    EXPECT_EQ(w.dialogs.shown()[0].message.text,
              "You are using  98% of available RAM (memory).\nLow memory will slow the program\n"
              "and may cause it to malfunction.\nPlease save your work\nTry closing other programs.\n"
              "Allow only one or two red-crossed words.\nThis may allow you to continue.");
    EXPECT_EQ(w.dialogs.shown()[1].message.title, "Low memory");
    ASSERT_FALSE(w.voice.said.isEmpty());
    // With FullH on, the message is also spoken, ending with the name of its button.
    EXPECT_TRUE(w.voice.said[0].endsWith("This may allow you to continue. OK."));
    EXPECT_FALSE(w.state.Hhide);
    EXPECT_TRUE(w.watch.warningsDeclined());

    // Declined, so a tick at the same load shows nothing more.
    w.watch.tick();
    EXPECT_EQ(w.dialogs.shown().size(), 2u);
}

// The boxes run their own event loop, so Timer3 keeps ticking while they are up.
class TickingDialogs : public ScriptedDialogs {
public:
    std::function<void()> whileShown;
    DialogAnswer message(const MessageRequest& request) override
    {
        if (whileShown)
            whileShown();
        return ScriptedDialogs::message(request);
    }
};

TEST(MemoryWatch, TicksWhileItsBoxIsUpStackNoMoreBoxes)
{
    AppState state;
    TickingDialogs dialogs;
    QuietVoice voice;
    SpokenPrompts prompts{dialogs, voice, state.FullH, state.Hhide};
    MemoryWatch watch{state, prompts, [] { return 99; }};
    int nested = 0;
    // The box re-enters tick up to five times; the count staying at two shows that a tick while a
    // warning is up adds no box.
    dialogs.whileShown = [&] {
        if (nested < 5) {
            ++nested;
            watch.tick();
        }
    };
    dialogs.queueAnswer(DialogAnswer::Ok);
    dialogs.queueAnswer(DialogAnswer::Yes);
    watch.tick();
    EXPECT_EQ(dialogs.shown().size(), 2u);
    EXPECT_FALSE(watch.warningsDeclined());

    // Once the boxes are closed, a later tick warns again (Yes: warn again).
    dialogs.whileShown = nullptr;
    dialogs.queueAnswer(DialogAnswer::Ok);
    dialogs.queueAnswer(DialogAnswer::No);
    watch.tick();
    EXPECT_EQ(dialogs.shown().size(), 4u);
    EXPECT_TRUE(watch.warningsDeclined());
}

TEST(MemoryWatch, ClearsTheFirstEscapeOnlyWhenNoCheckRuns)
{
    Watch w;
    // CancelCheck stays set while Busy or Check is true and is cleared only by a tick with both
    // false.
    w.state.CancelCheck = true;
    w.state.Busy = true;
    w.watch.tick();
    EXPECT_TRUE(w.state.CancelCheck);
    w.state.Busy = false;
    w.state.Check = true;
    w.watch.tick();
    EXPECT_TRUE(w.state.CancelCheck);
    w.state.Check = false;
    w.watch.tick();
    EXPECT_FALSE(w.state.CancelCheck);
}

TEST(MemoryWatch, ReadsTheLoadFromMeminfo)
{
    // The load comes from MemAvailable, not MemFree: (1000 - 20) / 1000 is 98 percent, where
    // MemFree would give 99; with no MemAvailable line, or unreadable text, the result is -1.
    EXPECT_EQ(MemoryWatch::memoryLoadFrom("MemTotal:       1000 kB\nMemFree: 10 kB\nMemAvailable:     20 kB\n"), 98);
    EXPECT_EQ(MemoryWatch::memoryLoadFrom("MemTotal: 1000 kB\n"), -1);
    EXPECT_EQ(MemoryWatch::memoryLoadFrom("garbage"), -1);
    const int here = MemoryWatch::systemMemoryLoad();
    EXPECT_GE(here, 0);
    EXPECT_LE(here, 100);
}

} // namespace
