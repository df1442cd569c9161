/*
 * Drives the key commands, clipboard commands, undo grouping and window keys through real key
 * clicks on a document control, then checks the text, selection, formatting, dialogs and speech
 * that result. Most tests build a fresh KeysRig. Its scripted dialogs answer prompts from a queue,
 * so each answer must be queued before the key that asks for it is pressed, and its host hooks
 * record the commands they were asked for in ran. The clipboard tests share the system clipboard,
 * so each one sets or clears it before use. The window-key tests build WindowKeys by hand with
 * hooks in fixed slots, and the last one installs it as an application-wide event filter.
 */
#include "editor/window_keys.h"
#include "key_commands_rig.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QPushButton>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using qm::platform::ScriptedDialogs;
using qmtest::KeysRig;

namespace {

// Returns the newest message text, or an empty string when no message has been shown, so a check
// against an expected text fails instead of reading from an empty list.
QString lastMessage(const ScriptedDialogs& d)
{
    const QStringList texts = d.messageTexts();
    return texts.isEmpty() ? QString() : texts.back();
}

TEST(KeyCommands, CtrlShiftHomeSelectsToTheStartAndForgetsTheCaret)
{
    // Both a caret at the start and a caret inside the text must end with the selection running
    // from 0 to the caret and kStart reset to 0. At caret 0 that selection is empty.
    for (const int caret : {0, 5}) {
        KeysRig r;
        r.rtb.setText(QStringLiteral("Hello world"));
        r.rtb.SetSelStart(caret);
        r.press(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(r.rtb.SelStart(), 0) << caret;
        EXPECT_EQ(r.rtb.SelLength(), caret) << caret;
        EXPECT_EQ(r.kStart, 0) << caret;
        EXPECT_EQ(r.rtb.Text(), QStringLiteral("Hello world"));
    }
}

TEST(KeyCommands, SelectionKeysRememberTheNewSelection)
{
    KeysRig r;
    r.rtb.setText(QStringLiteral("Hello world"));
    r.rtb.SetSelStart(6);
    // From caret 6, Ctrl+Shift+End selects "world" and kStart records 6, the new selection's
    // start. Ctrl+A then records 0 over all 11 characters.
    r.press(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(r.rtb.SelText(), QStringLiteral("world"));
    EXPECT_EQ(r.kStart, 6);
    r.press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(r.rtb.SelLength(), 11);
    EXPECT_EQ(r.kStart, 0);
}

TEST(KeyCommands, ShiftAltKeysAreSwallowedAndTheSelectionStays)
{
    // Shift+Alt, with or without Ctrl, must do nothing for letters, movement or Delete: the text
    // is unchanged and the selection starting at 2 with length 3 is kept.
    for (const auto modifiers : {Qt::ShiftModifier | Qt::AltModifier,
                                 Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier}) {
        KeysRig r;
        r.rtb.setText(QStringLiteral("Hello world"));
        r.rtb.Select(2, 3);
        for (const int key : {Qt::Key_K, Qt::Key_Right, Qt::Key_End, Qt::Key_Delete}) {
            r.press(key, modifiers);
            EXPECT_EQ(r.rtb.Text(), QStringLiteral("Hello world")) << key;
            EXPECT_EQ(r.rtb.SelStart(), 2) << key;
            EXPECT_EQ(r.rtb.SelLength(), 3) << key;
        }
    }
}

TEST(KeyCommands, CtrlBMakesAMixedSelectionAllBoldThenPlain)
{
    KeysRig r;
    r.rtb.setText(QStringLiteral("bold plain"));
    r.rtb.Select(0, 4);
    r.rtb.SetSelBold(true);
    // Only "bold" is bold, so the 0..10 selection is mixed and SelBold reports no value. The first
    // Ctrl+B must make it all bold rather than toggle it to plain.
    r.rtb.Select(0, 10);
    ASSERT_FALSE(r.rtb.SelBold().has_value());
    r.press(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(r.rtb.SelBold(), std::optional<bool>(true));
    r.press(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(r.rtb.SelBold(), std::optional<bool>(false));
    r.press(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(r.rtb.SelUnderline(), std::optional<bool>(true));
    r.press(Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(r.rtb.SelItalic(), std::optional<bool>(true));
    // Each of the four formatting keys asks the host once to reflect the selection.
    EXPECT_EQ(r.ran.count(QStringLiteral("reflect")), 4);
    EXPECT_EQ(r.rtb.Text(), QStringLiteral("bold plain"));
}

TEST(KeyCommands, CtrlDSetsTheIndentWithinThePage)
{
    // Matches the rig's wrap width of 9000 twips, the most an indent may reach.
    const int textWidth = 9000;
    const struct {
        const char* answer;
        int indent; // twips; -1: unchanged, with a message
    } cases[] = {
        {"10", 570}, {"0", 0}, {"-5", 0}, {"9999", textWidth}, {"abc", -1}, {"2.5mm", 142},
    };
    // Each case starts from a 300-twip indent on both paragraphs. 10 gives 570; 0 and -5 give 0;
    // 9999 is capped at the text width; "abc" leaves 300 and shows one message; "2.5mm" accepts
    // the unit and gives 142.
    for (const auto& c : cases) {
        KeysRig r;
        r.rtb.setText(QStringLiteral("one\ntwo"));
        r.rtb.SelectAll();
        r.rtb.SetSelIndent(300);
        // The answer is queued before the key, since the key opens the prompt and takes its reply
        // at once.
        r.dialogs.queueInput(QString::fromLatin1(c.answer));
        r.press(Qt::Key_D, Qt::ControlModifier);
        ASSERT_FALSE(r.dialogs.shown().empty());
        EXPECT_EQ(r.dialogs.shown().front().input.prompt, QStringLiteral("Enter Indent in mm"));
        EXPECT_EQ(r.dialogs.shown().front().input.title, QStringLiteral("Line Indent"));
        EXPECT_EQ(r.rtb.SelIndent(), std::optional<int>(c.indent < 0 ? 300 : c.indent)) << c.answer;
        EXPECT_EQ(r.dialogs.messageTexts().size(), c.indent < 0 ? 1 : 0) << c.answer;
        EXPECT_EQ(r.rtb.Text(), QStringLiteral("one\ntwo"));
    }
}

TEST(KeyCommands, ACancelledOrEmptyIndentBoxChangesNothing)
{
    // No answer, an empty answer and a lone space all count as no indent given.
    for (const std::optional<QString>& answer :
         {std::optional<QString>(), std::optional<QString>(QString()),
          std::optional<QString>(QStringLiteral(" "))}) {
        KeysRig r;
        r.rtb.setText(QStringLiteral("one"));
        r.rtb.SetSelIndent(300);
        r.dialogs.queueInput(answer);
        r.press(Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(r.rtb.SelIndent(), std::optional<int>(300));
        // With no indent given for them, Alt+B leaves the paragraphs without bullets.
        r.dialogs.queueInput(answer);
        r.press(Qt::Key_B, Qt::AltModifier);
        EXPECT_EQ(r.rtb.SelBullet(), std::optional<bool>(false));
        EXPECT_TRUE(r.dialogs.messageTexts().isEmpty());
        EXPECT_EQ(r.rtb.Text(), QStringLiteral("one"));
    }
}

TEST(KeyCommands, AltBAsksTheIndentOnlyToPutBulletsOn)
{
    KeysRig r;
    r.rtb.setText(QStringLiteral("one\ntwo"));
    r.rtb.SelectAll();
    r.dialogs.queueInput(QStringLiteral("5"));
    r.press(Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(r.rtb.SelBullet(), std::optional<bool>(true));
    // 5 mm gives a bullet indent of 285 twips, and the prompt starts with a single space as its
    // default text.
    EXPECT_EQ(r.rtb.BulletIndent(), std::optional<int>(285));
    ASSERT_EQ(r.dialogs.shown().size(), 1u);
    EXPECT_EQ(r.dialogs.shown()[0].input.title, QStringLiteral("Indent bullets"));
    EXPECT_EQ(r.dialogs.shown()[0].input.defaultText, QStringLiteral(" "));
    // Turning bullets off asks nothing, so the count of shown dialogs stays at one.
    r.press(Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(r.rtb.SelBullet(), std::optional<bool>(false));
    EXPECT_EQ(r.dialogs.shown().size(), 1u);
}

TEST(KeyCommands, CtrlRTogglesRecordingSavesItAndSaysSo)
{
    KeysRig r;
    // Ctrl+R flips Rec, stores it in the settings file under "Rec" as "True" or "False", and shows
    // a message each way.
    r.press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(r.Rec);
    EXPECT_EQ(r.setting(QStringLiteral("Rec")), QStringLiteral("True"));
    ASSERT_EQ(r.dialogs.shown().size(), 1u);
    EXPECT_EQ(r.dialogs.shown()[0].message.title, QStringLiteral("Recording mistakes."));
    EXPECT_EQ(
        r.dialogs.shown()[0].message.text,
        QStringLiteral("Mistakes and corrections will be\nrecorded in a text file having the\n"
                       "same name as the document.\n\ne.g.\n      'My Summary.qmr.txt'"));
    r.press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_FALSE(r.Rec);
    EXPECT_EQ(r.setting(QStringLiteral("Rec")), QStringLiteral("False"));
    EXPECT_EQ(lastMessage(r.dialogs),
              QStringLiteral("Mistakes and corrections will NOT be recorded."));
}

TEST(KeyCommands, AltCCountsTheSelectionOrTheWholeTextAndSaysItWithFullHelp)
{
    KeysRig r;
    // With FullH set, the message is also spoken; Hhide must still be false afterwards.
    r.FullH = true;
    r.rtb.setText(QStringLiteral("one  two\nthree"));
    // With nothing selected the whole text is counted. The double space and the line break each
    // separate words, giving 3.
    r.press(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(lastMessage(r.dialogs), QStringLiteral("Text contains\n3 words"));
    EXPECT_EQ(r.dialogs.shown().back().message.title, QStringLiteral("Quillmate"));
    r.rtb.Select(0, 3);
    r.press(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(lastMessage(r.dialogs), QStringLiteral("Selected Text contains\n1 words"));
    // The spoken form joins the message's lines with a space and adds ". OK." after it.
    EXPECT_EQ(r.speaker.said.back(), QStringLiteral("Selected Text contains 1 words. OK."));
    EXPECT_FALSE(r.Hhide);
}

TEST(KeyCommands, DatesGoInAtTheCaretAndLeaveTheClipboardAlone)
{
    KeysRig r;
    // Clipboard text is set first, so the check at the end shows that the dates were inserted
    // without going through the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    r.rtb.setText(QStringLiteral("Today  is"));
    r.rtb.SetSelStart(6);
    // Alt+D inserts the rig's today, 11 December 2026, as day/month/two-digit year at the caret,
    // between the two spaces.
    r.press(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(r.rtb.Text(), QStringLiteral("Today 11/12/26 is"));
    r.rtb.SetSelStart(0);
    r.today = QDate(2026, 1, 22);
    // Ctrl+Alt+D inserts the long form with an ordinal day at caret 0, with no space added after
    // it.
    r.press(Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(r.rtb.Text(), QStringLiteral("22nd of January 2026Today 11/12/26 is"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

TEST(KeyCommands, CommandsOfOtherPartsRunOrSayTheyAreNotReady)
{
    KeysRig r;
    r.rtb.setText(QStringLiteral("text"));
    // Ctrl+O calls the host's insertDocument hook, which the rig records as "insert".
    r.press(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(r.ran, QStringList{QStringLiteral("insert")});
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* message;
    } cases[] = {
        {Qt::Key_F, Qt::ControlModifier, "Find is not ready yet."},
        {Qt::Key_L, Qt::ControlModifier, "Line spacing is not ready yet."},
        {Qt::Key_P, Qt::ControlModifier, "Page set-up is not ready yet."},
        {Qt::Key_T, Qt::ControlModifier, "Fonts is not ready yet."},
        {Qt::Key_P, Qt::AltModifier, "Printing is not ready yet."},
    };
    // Each unfinished command only shows its message, and the text must stay as it was.
    for (const auto& c : cases) {
        r.press(c.key, c.modifiers);
        EXPECT_EQ(lastMessage(r.dialogs), QLatin1StringView(c.message));
    }
    EXPECT_EQ(r.rtb.Text(), QStringLiteral("text"));
}

TEST(KeyCommands, OtherControlKeysReachTheDocument)
{
    KeysRig r;
    // Typed text takes the same key path as the writer's. Ctrl+Left and Ctrl+Z are not taken by
    // the commands, so the control moves to the word start and undoes the typed word.
    r.type(QStringLiteral("abc"));
    r.press(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(r.rtb.SelStart(), 0);
    r.press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(r.rtb.Text(), QString());
}

// ------------------------------------------------------------------ clipboard

void copyColouredWords(const QList<QColor>& colours)
{
    // Builds "w0 w1 ..." in a separate control, colours the two letters of word i at offset i*3,
    // and copies everything, which leaves rich text on the system clipboard for the paste that
    // follows.
    qm::platform::RichTextControl source;
    QStringList words;
    for (int i = 0; i < colours.size(); ++i)
        words << QStringLiteral("w%1").arg(i);
    source.setText(words.join(u' '));
    for (int i = 0; i < colours.size(); ++i) {
        source.Select(i * 3, 2);
        source.SetSelColor(colours[i]);
    }
    source.SelectAll();
    source.Copy();
}

TEST(Clipboard, PastedMarkingColoursMoveToTheNearestOtherColour)
{
    // The two lists pair by index. Four copied colours must paste moved by two or three steps in
    // one channel, for example 0,128,0 becomes 0,130,0, while 0,0,127 and 200,10,10 must paste
    // unchanged.
    const QList<QColor> copied{QColor(0, 0, 128), QColor(0, 128, 0), QColor(128, 0, 0),
                               QColor(0, 0, 255), QColor(0, 0, 127), QColor(200, 10, 10)};
    const QList<QColor> pasted{QColor(0, 0, 125), QColor(0, 130, 0), QColor(130, 0, 0),
                               QColor(0, 0, 253), QColor(0, 0, 127), QColor(200, 10, 10)};
    // Copied before the rig is built, so the rig's control starts empty and the paste is its only
    // edit.
    copyColouredWords(copied);
    KeysRig r;
    r.press(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(r.rtb.Text(), QStringLiteral("w0 w1 w2 w3 w4 w5"));
    for (int i = 0; i < pasted.size(); ++i) {
        r.rtb.Select(i * 3, 2);
        // A word with no single colour would read as white and fail the comparison.
        EXPECT_EQ(r.rtb.SelColor().value_or(Qt::white).rgb(), pasted[i].rgb()) << i;
    }
    // One step takes the whole paste back.
    r.rtb.Undo();
    EXPECT_EQ(r.rtb.Text(), QString());
}

TEST(Clipboard, TheDesktopsOtherClipboardKeysMoveMarkingColoursToo)
{
    copyColouredWords({QColor(0, 128, 0)});
    KeysRig r;
    // Shift+Insert pastes with the same colour move as Ctrl+V. Shift+Delete then cuts, and the cut
    // text is on the clipboard afterwards.
    r.press(Qt::Key_Insert, Qt::ShiftModifier);
    ASSERT_EQ(r.rtb.Text(), QStringLiteral("w0"));
    r.rtb.SelectAll();
    EXPECT_EQ(r.rtb.SelColor().value_or(Qt::white).rgb(), QColor(0, 130, 0).rgb());
    r.press(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(r.rtb.Text(), QString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("w0"));
}

TEST(Clipboard, NothingUsableToPasteBeepsAndLeavesTheDocument)
{
    // An emptied clipboard must give one beep and leave the text unchanged.
    QGuiApplication::clipboard()->clear();
    KeysRig r;
    r.rtb.setText(QStringLiteral("kept"));
    r.rtb.SetSelStart(2);
    r.press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(r.beeps, 1);
    EXPECT_EQ(r.rtb.Text(), QStringLiteral("kept"));

    // A picture that does not decode, and no text beside it.
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("image/png"), QByteArray("not a picture"));
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);
    // Paste reports false for an image that does not decode, beeps, and adds no undo step.
    EXPECT_FALSE(r.clipboard.Paste());
    EXPECT_EQ(r.beeps, 2);
    EXPECT_EQ(r.rtb.Text(), QStringLiteral("kept"));
    EXPECT_FALSE(r.rtb.CanUndo());
}

TEST(Clipboard, WhatWasCopiedHereStillPastesWhenTheClipboardWasEmptied)
{
    KeysRig r;
    r.rtb.setText(QStringLiteral("copy me"));
    r.rtb.Select(0, 4);
    r.press(Qt::Key_C, Qt::ControlModifier);
    // The clipboard is emptied after Ctrl+C, yet the paste still inserts "copy" at the end without
    // a beep.
    QGuiApplication::clipboard()->clear();
    r.rtb.SetSelStart(7);
    r.press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(r.rtb.Text(), QStringLiteral("copy mecopy"));
    EXPECT_EQ(r.beeps, 0);
}

TEST(Clipboard, CutTakesTheSelectionToTheClipboard)
{
    KeysRig r;
    r.rtb.setText(QStringLiteral("cut this"));
    // Cutting "this" leaves "cut " and puts the text on the clipboard; pasting at 0 then puts it
    // back in front.
    r.rtb.Select(4, 4);
    r.press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(r.rtb.Text(), QStringLiteral("cut "));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("this"));
    r.rtb.SetSelStart(0);
    r.press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(r.rtb.Text(), QStringLiteral("thiscut "));
}

TEST(Clipboard, APictureWiderThanThePageIsScaledToFit)
{
    KeysRig r;
    // The document's text width is the cap: 600 units from the rig's 9000-twip wrap width.
    const double textWidth = r.rtb.document()->textWidth();
    // 200 fits and keeps its size. 1800 is scaled to the text width with its height kept in
    // proportion, so 1800×300 becomes 600×100.
    for (const int width : {200, 1800}) {
        r.rtb.setText(QString());
        QImage picture(width, 300, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QGuiApplication::clipboard()->setImage(picture);
        ASSERT_TRUE(r.clipboard.Paste());
        QTextCursor c(r.rtb.document());
        // A cursor at position 1 takes the format of the character before it, which is the picture
        // at position 0.
        c.setPosition(1);
        const QTextImageFormat f = c.charFormat().toImageFormat();
        ASSERT_TRUE(f.isValid()) << width;
        EXPECT_DOUBLE_EQ(f.width(), std::min<double>(width, textWidth)) << width;
        EXPECT_DOUBLE_EQ(f.height(), 300 * std::min<double>(width, textWidth) / width) << width;
    }
}

// ------------------------------------------------------------------ undo

TEST(UndoSteps, UndoTakesBackOneTypedWordAtATime)
{
    KeysRig r;
    // Spaces before the first word go with it.
    r.type(QStringLiteral(" one two, three"));
    ASSERT_EQ(r.rtb.Text(), QStringLiteral(" one two, three"));
    // Each Ctrl+Z takes one word together with the spaces or comma after it: first "three", then
    // "two, ", then " one " with its leading space.
    const QStringList after{QStringLiteral(" one two, "), QStringLiteral(" one "), QString()};
    for (const QString& text : after) {
        r.press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(r.rtb.Text(), text);
    }
}

TEST(UndoSteps, ACaretJumpPasteAndFormatChangeAreStepsOfTheirOwn)
{
    KeysRig r;
    r.type(QStringLiteral("abc"));
    // Home and End jump the caret, which ends the typing step, so "xy" is a step of its own, apart
    // from "abc".
    r.press(Qt::Key_Home);
    r.type(QStringLiteral("xy"));
    r.press(Qt::Key_End);
    QGuiApplication::clipboard()->setText(QStringLiteral("PP"));
    r.press(Qt::Key_V, Qt::ControlModifier);
    r.type(QStringLiteral("de"));
    r.rtb.Select(0, 2);
    // Bolding "xy" is the last step, so the first undo removes the bold and leaves the text.
    r.press(Qt::Key_B, Qt::ControlModifier);
    ASSERT_EQ(r.rtb.Text(), QStringLiteral("xyabcPPde"));

    r.press(Qt::Key_Z, Qt::ControlModifier);
    r.rtb.Select(0, 2);
    EXPECT_EQ(r.rtb.SelBold(), std::optional<bool>(false));
    EXPECT_EQ(r.rtb.Text(), QStringLiteral("xyabcPPde"));
    // After that, the typed "de", the paste "PP", the typed "xy" and finally "abc" go one step
    // each.
    const QStringList after{QStringLiteral("xyabcPP"), QStringLiteral("xyabc"),
                            QStringLiteral("abc"), QString()};
    for (const QString& text : after) {
        r.rtb.Undo();
        EXPECT_EQ(r.rtb.Text(), text);
    }
}

// ------------------------------------------------------------------ window keys

TEST(WindowKeys, F7PutsTheCaretAtTheSelectionsLength)
{
    QWidget window;
    qm::platform::RichTextControl rtb(&window);
    int helps = 0;
    int finds = 0;
    // The hooks are given by position. The second counts help, the third counts find, and the
    // later ones are left empty.
    qm::editor::WindowKeys keys(
        window, rtb, {[] { return false; }, [&] { ++helps; }, [&] { ++finds; }, {}, {}, {}, {}});
    rtb.setText(QStringLiteral("Hello world"));
    rtb.Select(6, 3);
    // F7 moves the caret to the selection's length: a 3-letter selection puts it at 3, and the
    // whole 11-letter text puts it at 11.
    EXPECT_TRUE(keys.keyDown(Qt::Key_F7, Qt::NoModifier));
    EXPECT_EQ(rtb.SelStart(), 3);
    EXPECT_EQ(rtb.SelLength(), 0);
    rtb.SelectAll();
    keys.keyDown(Qt::Key_F7, Qt::NoModifier);
    EXPECT_EQ(rtb.SelStart(), 11);
    EXPECT_TRUE(keys.keyDown(Qt::Key_F1, Qt::NoModifier));
    // F3 runs the find hook but reports the key as not taken.
    EXPECT_FALSE(keys.keyDown(Qt::Key_F3, Qt::NoModifier));
    EXPECT_EQ(helps, 1);
    EXPECT_EQ(finds, 1);
}

// F6 and Ctrl+Tab move between the parts of the window; Tab alone is the document's (a tab).
TEST(WindowKeys, F6AndCtrlTabMoveTheFocusOnAndShiftMovesItBack)
{
    QWidget window;
    qm::platform::RichTextControl rtb(&window);
    QStringList moves;
    // Only the sixth hook is given; it records which direction the focus is asked to move.
    qm::editor::WindowKeys keys(window, rtb,
                                {[] { return false; },
                                 {},
                                 {},
                                 {},
                                 {},
                                 [&](bool forward) { moves << (forward ? "on" : "back"); },
                                 {}});
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        bool taken;
    } cases[] = {
        {Qt::Key_F6, Qt::NoModifier, true},
        {Qt::Key_F6, Qt::ShiftModifier, true},
        {Qt::Key_Tab, Qt::ControlModifier, true},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, true},
        {Qt::Key_Tab, Qt::NoModifier, false},
        {Qt::Key_F6, Qt::AltModifier, false},
    };
    // Tab without Ctrl stays with the document and Alt+F6 is not a focus key, so both are reported
    // as not taken and move nothing.
    for (const auto& c : cases)
        EXPECT_EQ(keys.keyDown(c.key, c.mods), c.taken) << c.key;
    EXPECT_EQ(moves, QStringList({"on", "back", "on", "back"}));
}

// While the document must stay as it is, a key headed for it that would change it goes no
// further and the host is asked (it tells the writer); keys that move, select or only read get
// through. Ctrl and Alt keys that reach the window itself wait the same way.
TEST(WindowKeys, WhileTheDocumentWaitsOnlyKeysThatLeaveItAsItIsGetThrough)
{
    QWidget window;
    window.resize(400, 300);
    // A control and a button share the window, so the keys can be sent both to the document and to
    // another widget.
    auto* rtb = new qm::platform::RichTextControl(&window);
    rtb->setGeometry(0, 40, 400, 260);
    auto* button = new QPushButton(QStringLiteral("Elsewhere"), &window);
    button->setGeometry(0, 0, 100, 30);
    bool waiting = true;
    int asked = 0;
    int documentKeys = 0;
    // The fifth hook counts Ctrl+V reaching the document's commands and reports it unhandled. The
    // seventh counts each time it is asked and returns whether the document must stay as it is.
    qm::editor::WindowKeys keys(window, *rtb,
                                {[] { return false; },
                                 {},
                                 {},
                                 {},
                                 [&](int key, Qt::KeyboardModifiers) {
                                     documentKeys += key == Qt::Key_V ? 1 : 0;
                                     return false;
                                 },
                                 {},
                                 [&] {
                                     ++asked;
                                     return waiting;
                                 }});
    // An application-level filter sees every key event, including those sent to the button, before
    // its target does.
    qApp->installEventFilter(&keys);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QGuiApplication::clipboard()->setText(QStringLiteral("XYZ"));
    const QString text = QStringLiteral("Hello world");
    rtb->setText(text);
    {
        // An edit made through a cursor gives Ctrl+Z something to take back, so an undo that got
        // through would show in the text.
        QTextCursor c(rtb->document());
        c.movePosition(QTextCursor::End);
        c.insertText(QStringLiteral("!")); // something to undo
    }
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        bool waits;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, true},         {Qt::Key_Delete, Qt::NoModifier, true},
        {Qt::Key_Backspace, Qt::NoModifier, true}, {Qt::Key_Return, Qt::NoModifier, true},
        {Qt::Key_Tab, Qt::NoModifier, true},       {Qt::Key_V, Qt::ControlModifier, true},
        {Qt::Key_X, Qt::ControlModifier, true},    {Qt::Key_Z, Qt::ControlModifier, true},
        {Qt::Key_B, Qt::ControlModifier, true},    {Qt::Key_Insert, Qt::ShiftModifier, true},
        {Qt::Key_D, Qt::AltModifier, true},        {Qt::Key_Left, Qt::NoModifier, false},
        {Qt::Key_Right, Qt::ShiftModifier, false}, {Qt::Key_End, Qt::ControlModifier, false},
        {Qt::Key_A, Qt::ControlModifier, false},   {Qt::Key_C, Qt::ControlModifier, false},
    };
    // Each key starts with focus on the control and 3..7 selected. The text must never change, and
    // the hook is asked only for keys that would change it: typing, deleting, Enter, Tab, paste,
    // cut, undo, bold and the date key.
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.mods).toString().toStdString());
        rtb->setFocus();
        rtb->Select(3, 4);
        asked = 0;
        QTest::keyClick(rtb, static_cast<Qt::Key>(c.key), c.mods);
        EXPECT_EQ(rtb->Text(), text + u'!');
        EXPECT_EQ(asked > 0, c.waits);
    }
    // Elsewhere in the window a Ctrl or Alt key goes to the document's commands only when the
    // document may change.
    button->setFocus();
    asked = 0;
    documentKeys = 0;
    // While waiting, Ctrl+V on the button is held: the hook is asked once and the document's
    // commands are not called.
    QTest::keyClick(button, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(documentKeys, 0);
    // Once the document may change, the same key reaches the document's commands, and typing in
    // the control inserts again.
    waiting = false;
    QTest::keyClick(button, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(documentKeys, 1);
    rtb->setFocus();
    rtb->SetSelStart(0);
    QTest::keyClick(rtb, Qt::Key_A);
    EXPECT_EQ(rtb->Text(), QStringLiteral("aHello world!"));
}

} // namespace

namespace {

// Drops reach the control from the platform's drag machinery; the handler is called as it does.
struct DropTarget : qm::platform::RichTextControl {
    using RichTextControl::dragEnterEvent;
    using RichTextControl::dragMoveEvent;
    using RichTextControl::dropEvent;
};

// Text dropped in from another program is tidied as a paste is: a marking colour moves to its
// neighbour, and the drop with its tidying is one undo step. The window connects the two so.
TEST(Clipboard, TextDroppedFromElsewhereNeverBringsAMarkingColour)
{
    // Both formats carry the marking colour 0,128,0. Each drop must land between "a" and "b" with
    // the colour moved to 0,130,0.
    struct Case {
        const char* type;
        QByteArray data;
    } cases[] = {
        {"text/rtf", "{\\rtf1{\\colortbl;\\red0\\green128\\blue0;}\\cf1 grass}"},
        {"text/html", "<span style=\"color:#008000\">grass</span>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        DropTarget rtb;
        rtb.resize(400, 300);
        qm::editor::ClipboardCommands clipboard(rtb);
        // The control only reports the dropped range. The tidying happens because this connection
        // passes that range to the clipboard commands.
        QObject::connect(&rtb, &qm::platform::RichTextControl::dropped,
                         [&clipboard](int from, int to) { clipboard.tidyDropped(from, to); });
        rtb.setText(QStringLiteral("ab"));
        rtb.SetSelStart(1);
        QMimeData mime;
        mime.setData(QString::fromLatin1(c.type), c.data);
        // A point just off the caret position, which sits after "a", puts the drop there, as the
        // expected "agrassb" shows.
        const QPoint at = rtb.CaretPos() + QPoint(1, 6);
        // Enter and move events come before the drop, in the order the platform sends them, so the
        // drag has been accepted when the drop arrives.
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        rtb.dragEnterEvent(&enter);
        QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        rtb.dragMoveEvent(&move);
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        rtb.dropEvent(&drop);
        ASSERT_EQ(rtb.Text(), QStringLiteral("agrassb"));
        rtb.Select(2, 3);
        EXPECT_EQ(rtb.SelColor().value_or(Qt::white).rgb(), QColor(0, 130, 0).rgb());
        // One undo takes back both the dropped text and its colour change.
        rtb.Undo();
        EXPECT_EQ(rtb.Text(), QStringLiteral("ab"));
    }
}

} // namespace
