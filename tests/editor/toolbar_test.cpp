/*
 * Drives the editor toolbar through a ToolbarRig built inside each test or each case, sending
 * synthetic mouse, key and enter events to its buttons and boxes and reading the results back from
 * the rich text control, the scripted dialogs and the voice's list of spoken texts. Position
 * numbers run from 1 to Toolbar::kPositions. Position 1 has no widget, and positions 17 and 18 are
 * the font and size boxes, so loops skip them or treat them apart. Commands and the changed hook
 * are observed by installing a ToolbarCommands with recording lambdas before clicking. The last
 * test changes the application palette, grabs the bar as an image and measures each symbol's
 * contrast with pixel-counting helpers.
 */
#include "editor/character_format.h"
#include "editor/toolbar.h"
#include "platform/audio_test_clock.h"
#include "platform/svg_icon.h"
#include "test_support.h"
#include "toolbar_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <set>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QStyle>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QToolButton>

using qm::editor::Toolbar;
using qm::platform::RichTextControl;
using qm::platform::ScriptedDialogs;
using qmtest::ToolbarRig;

namespace {

// Sends the enter event synchronously, so the widget's hover handling runs at once without a real
// pointer; the description tests depend on this to trigger speech.
void enter(QWidget* w)
{
    QEvent e(QEvent::Enter);
    QApplication::sendEvent(w, &e);
}

// Returns an empty string when no message has been shown, so a comparison with an expected text
// fails instead of reading from an empty list.
QString lastMessage(const ScriptedDialogs& d)
{
    const QStringList texts = d.messageTexts();
    return texts.isEmpty() ? QString() : texts.back();
}

TEST(Toolbar, EveryPositionHasItsTipStyleAndKey)
{
    ToolbarRig rig;
    // tips[pos - 1] belongs to position pos; the first entry is empty because position 1 carries
    // no tooltip.
    const char* tips[] = {"",
                          "OPEN some saved writing. (Ctrl+O)",
                          "SAVE your writing to disk. (Ctrl+S)",
                          "PRINT your work.(Alt+P)",
                          "Edit your text.",
                          "Start some NEW writing",
                          "Make the typing line up on the left.",
                          "Make the typing centre itself.",
                          "Make the typing line up to the right.",
                          "Make the typing BOLD and thick.(Ctrl+B)",
                          "UNDERLINE the typing.(Ctrl+U)",
                          "CROSS-OUT the typing.",
                          "ITALIC script (letters slope to the right).(Alt+I)",
                          "Superscript (small and raised)",
                          "Subscript (small and lowered)",
                          "Choose the COLOUR to write in.",
                          "Font",
                          "Size",
                          "Load a PICTURE.",
                          "View WHOLE PAGE.",
                          "FIND/REPLACE a word. (Ctrl+F)",
                          "UNDO last action.",
                          "CUT highlighted text. (Ctrl+X)",
                          "COPY highlighted text. (Ctrl+C)",
                          "PASTE text. (Ctrl+V)",
                          "HELP"};
    for (int pos = 1; pos <= Toolbar::kPositions; ++pos) {
        EXPECT_EQ(QString::fromUtf8(Toolbar::position(pos).toolTip), tips[pos - 1]) << pos;
        QToolButton* b = rig.bar->button(pos);
        // Position 1 has no button, and 17 and 18 are served by the two combo boxes, so button()
        // returns null for exactly these three.
        if (pos == 1 || pos == 17 || pos == 18) {
            EXPECT_EQ(b, nullptr) << pos;
            continue;
        }
        ASSERT_NE(b, nullptr) << pos;
        EXPECT_EQ(b->toolTip(), tips[pos - 1]) << pos;
        // Only positions 7 to 15 are checkable: the three alignment buttons and the six style
        // buttons from bold to subscript.
        EXPECT_EQ(b->isCheckable(), pos >= 7 && pos <= 15) << pos;
        EXPECT_NE(b->focusPolicy() & Qt::TabFocus, 0) << pos;
    }
    EXPECT_STREQ(Toolbar::position(15).key, "super");
    EXPECT_STREQ(Toolbar::position(16).key, "colour");
    EXPECT_STREQ(Toolbar::position(17).key, "combo1");
    EXPECT_STREQ(Toolbar::position(18).key, "combo2");
    EXPECT_STREQ(Toolbar::position(19).key, "picture");
    // Images 1 to 24 are used but 20.
    std::set<int> images;
    // A position whose image is 0 is left out, so the set holds distinct non-zero image numbers:
    // 23 of them, with 20 absent.
    for (int pos = 1; pos <= Toolbar::kPositions; ++pos)
        if (Toolbar::position(pos).image)
            images.insert(Toolbar::position(pos).image);
    EXPECT_EQ(images.size(), 23u);
    EXPECT_FALSE(images.count(20));

    // The boxes stand over their placeholders; the size box holds "----" and 7 to 140.
    EXPECT_EQ(rig.bar->Combo1()->geometry(), rig.bar->positionRect(17));
    EXPECT_EQ(rig.bar->Combo2()->geometry(), rig.bar->positionRect(18));
    // The font box is three times as wide as the colour button and the size box one and a half
    // times, rounded; a 30-pixel colour button would give 90 and 45.
    EXPECT_EQ(rig.bar->positionRect(17).width(), 3 * rig.bar->positionRect(16).width());
    EXPECT_EQ(rig.bar->positionRect(18).width(), qRound(1.5 * rig.bar->positionRect(16).width()));
    QComboBox* sizes = rig.bar->Combo2();
    // One "----" entry plus every whole size from 7 to 140 inclusive, which is 140 - 7 + 1 = 134
    // entries, so 135 in all, with 140 at index 134.
    ASSERT_EQ(sizes->count(), 1 + 134);
    EXPECT_EQ(sizes->itemText(0), "----");
    EXPECT_EQ(sizes->itemText(1), "7");
    EXPECT_EQ(sizes->itemText(134), "140");
}

TEST(Toolbar, UndoFollowsWhetherTheDocumentCanUndo)
{
    ToolbarRig rig;
    QToolButton* undo = rig.bar->button(22);
    // The rig clears the undo stacks after setup, so the button starts disabled.
    EXPECT_FALSE(undo->isEnabled());
    rig.rtb->setFocus();
    QTest::keyClicks(rig.rtb, "cat");
    EXPECT_TRUE(undo->isEnabled());
    // A refit keeps it in step.
    rig.bar->SetToolbar(1000);
    EXPECT_TRUE(undo->isEnabled());
    // Clicks undo until the control reports nothing left, so the number of steps the typing took
    // does not matter; afterwards the text is empty and the button is disabled again.
    while (rig.rtb->CanUndo())
        QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_TRUE(rig.rtb->Text().isEmpty());
    EXPECT_FALSE(undo->isEnabled());
    // A document read from a file starts with nothing to undo.
    rig.rtb->adoptDocument(std::make_unique<QTextDocument>());
    QTest::keyClicks(rig.rtb, "dog");
    EXPECT_TRUE(undo->isEnabled());
}

// The fitting loop always ends; below the narrowest width a row of readable buttons can take,
// the rest is in the overflow menu at the end, inside the window.
TEST(Toolbar, ANarrowWindowPutsTheButtonsThatDoNotFitInTheOverflowMenu)
{
    // Each width is narrow enough that some positions must overflow; the rig's constructor lays
    // the bar out at that width.
    for (int width : {200, 320, 480}) {
        ToolbarRig rig(width);
        Toolbar& bar = *rig.bar;
        // The layout must stay inside its limits: the divisor no higher than kMaxDivisor and icons
        // no smaller than kMinIcon. Whatever still does not fit goes to the overflow menu.
        EXPECT_LE(bar.divisor(), Toolbar::kMaxDivisor) << width;
        EXPECT_GE(bar.iconSize().width(), Toolbar::kMinIcon) << width;
        QToolButton* more = bar.overflowButton();
        ASSERT_TRUE(more->isVisible()) << width;
        EXPECT_LE(more->geometry().right(), width - 1) << width;
        int overflowed = 0;
        for (int pos = 2; pos <= Toolbar::kPositions; ++pos) {
            // Positions 17 and 18 are checked through the combo boxes, and every other position
            // from 2 up through its button.
            QWidget* w = pos == 17   ? static_cast<QWidget*>(bar.Combo1())
                         : pos == 18 ? static_cast<QWidget*>(bar.Combo2())
                                     : bar.button(pos);
            // An overflowed widget must be hidden, and a shown one must end left of the overflow
            // button.
            if (bar.inOverflow(pos)) {
                ++overflowed;
                EXPECT_FALSE(w->isVisible()) << width << " " << pos;
            } else {
                EXPECT_TRUE(w->isVisible()) << width << " " << pos;
                EXPECT_LT(w->geometry().right(), more->geometry().left()) << width << " " << pos;
            }
        }
        EXPECT_GT(overflowed, 0) << width;
        // A box that overflows is hidden but gets no menu action, so the menu holds one action per
        // overflowed button; each overflowed box takes 1 off the count.
        EXPECT_EQ(more->menu()->actions().size(),
                  overflowed - int(bar.inOverflow(17)) - int(bar.inOverflow(18)))
            << width;
    }
    // A button in the menu still works: HELP is the last and always among them.
    ToolbarRig rig(320);
    // At 320 pixels HELP, position 26, overflows; triggering the menu's last action must reach the
    // same handler as a click, which shows the help message.
    ASSERT_TRUE(rig.bar->inOverflow(26));
    rig.bar->overflowButton()->menu()->actions().back()->trigger();
    EXPECT_EQ(lastMessage(rig.dialogs), "Help is not ready yet.");
}

TEST(Toolbar, SuperscriptAndSubscriptAreAPairAtHalfTheBaseSize)
{
    ToolbarRig rig;
    // KeepSz is set to the text's 15 points, so the expected halves below are 7.5.
    rig.KeepSz = 15;
    rig.write("E=mc2", "Arial", 15);
    // Selects the "2" at index 4 of "E=mc2".
    rig.rtb->Select(4, 1);
    QToolButton* super = rig.bar->button(14);
    QToolButton* sub = rig.bar->button(15);

    struct Step {
        QToolButton* click;
        bool superDown, subDown;
        double size;
        int offset;
    };
    // Each step is one click, followed by the expected state of both buttons and of the selection.
    // Offsets 90 and -30 are twenty times 4.5 and 1.5, which are 30 % and 10 % of 15. Clicking one
    // while the other is pressed releases the other, so at most one is ever pressed.
    const Step steps[] = {
        {super, true, false, 7.5, 90}, // raised by 30 % of 15 points
        {super, false, false, 15, 0},  // a pressed one is released by a click
        {sub, false, true, 7.5, -30},  // lowered by 10 %
        {super, true, false, 7.5, 90}, // subscript is released first
        {sub, false, true, 7.5, -30},  {sub, false, false, 15, 0},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        QTest::mouseClick(s.click, Qt::LeftButton);
        EXPECT_EQ(super->isChecked(), s.superDown) << i;
        EXPECT_EQ(sub->isChecked(), s.subDown) << i;
        EXPECT_EQ(rig.rtb->SelFontSize(), s.size) << i;
        EXPECT_EQ(rig.rtb->SelCharOffset(), s.offset) << i;
        // No click may move or widen the selection.
        EXPECT_EQ(rig.rtb->SelText(), "2") << i;
    }
    // The rest of the line is untouched.
    rig.rtb->Select(0, 4);
    EXPECT_EQ(rig.rtb->SelFontSize(), 15);
    EXPECT_EQ(rig.rtb->SelCharOffset(), 0);
}

TEST(Toolbar, ColourIsRefusedOnLeftForLaterMarkingEvenInTheLastCharacter)
{
    ToolbarRig rig;
    // "good word" has nine characters; index 8 is the final 'd', which is turned blue below so it
    // reads as marked text.
    rig.write("good word");
    rig.rtb->Select(8, 1);
    rig.rtb->SetSelColor(QColor(0, 0, 255));
    struct Case {
        int start, length;
        bool refused;
    };
    // A refusal shows only the message box and an accepted case shows only the colour chooser, so
    // exactly one dialog is shown either way.
    const Case cases[] = {
        {0, 9, true},  // the blue letter is the selection's last
        {8, 1, true},  // only the blue letter
        {9, 0, true},  // the caret just after it takes its colour
        {0, 4, false}, // "good" is black
        {2, 0, false},
    };
    for (const Case& c : cases) {
        // Empties the list of shown dialogs so that each case counts only its own.
        rig.dialogs.clearShown();
        rig.rtb->Select(c.start, c.length);
        // Red is queued for every case; when the click is refused the chooser never opens and the
        // answer stays in the queue.
        rig.dialogs.queueColour(QColor(255, 0, 0));
        QTest::mouseClick(rig.bar->button(16), Qt::LeftButton);
        if (c.refused) {
            ASSERT_EQ(rig.dialogs.shown().size(), 1u) << c.start;
            EXPECT_EQ(rig.dialogs.shown()[0].message.title, "Marked text");
            EXPECT_EQ(rig.dialogs.shown()[0].message.text,
                      "Use 'Remove blue text marking' button\nto remove marking from text.");
            rig.dialogs.chooseColour(Qt::black); // takes the unused answer off the queue
        } else {
            ASSERT_EQ(rig.dialogs.shown().size(), 1u) << c.start;
            EXPECT_EQ(rig.dialogs.shown()[0].kind, ScriptedDialogs::Shown::Kind::Colour);
        }
    }
    // The selection stays as it was after a refusal.
    rig.rtb->Select(0, 9);
    // Nothing is queued here; the click is refused because the last character is blue, and the
    // selection's start and length must not change.
    QTest::mouseClick(rig.bar->button(16), Qt::LeftButton);
    EXPECT_EQ(rig.rtb->SelStart(), 0);
    EXPECT_EQ(rig.rtb->SelLength(), 9);
}

TEST(Toolbar, TheChosenColourIsWrittenButNeverAsAMarkingColour)
{
    struct Case {
        QColor chosen, written;
    };
    // Pairs of the colour picked and the colour written. Red and 0,0,254 pass through unchanged,
    // while pure blue and the dark blue, green and dark red shown here come out moved by two or
    // three steps in one channel.
    const Case cases[] = {
        {QColor(255, 0, 0), QColor(255, 0, 0)}, {QColor(0, 0, 255), QColor(0, 0, 253)},
        {QColor(0, 0, 128), QColor(0, 0, 125)}, {QColor(0, 128, 0), QColor(0, 130, 0)},
        {QColor(128, 0, 0), QColor(130, 0, 0)}, {QColor(0, 0, 254), QColor(0, 0, 254)},
    };
    for (const Case& c : cases) {
        // A fresh rig for each case, so colours and queued answers from earlier cases cannot carry
        // over.
        ToolbarRig rig;
        rig.write("paint me");
        rig.rtb->Select(0, 5);
        rig.dialogs.queueColour(c.chosen);
        QTest::mouseClick(rig.bar->button(16), Qt::LeftButton);
        // Text with no colour set starts the chooser at black.
        EXPECT_EQ(rig.dialogs.colourRequests().at(0), QColor(Qt::black));
        EXPECT_EQ(rig.rtb->SelColor()->rgb(), c.written.rgb()) << c.chosen.name().toStdString();
        // Only the five selected characters change, and "me" stays black.
        rig.rtb->Select(5, 3);
        EXPECT_EQ(rig.rtb->SelColor()->rgb(), QColor(Qt::black).rgb());
    }
    // Cancel leaves the text as it was, silently; the chooser starts at the text's colour.
    ToolbarRig rig;
    rig.write("green");
    rig.rtb->Select(0, 5);
    rig.rtb->SetSelColor(QColor(0, 130, 0));
    // An empty optional answers the chooser as a cancel.
    rig.dialogs.queueColour(std::nullopt);
    QTest::mouseClick(rig.bar->button(16), Qt::LeftButton);
    EXPECT_EQ(rig.dialogs.colourRequests().at(0).rgb(), QColor(0, 130, 0).rgb());
    EXPECT_EQ(rig.rtb->SelColor()->rgb(), QColor(0, 130, 0).rgb());
    EXPECT_TRUE(rig.dialogs.messageTexts().isEmpty());
}

TEST(Toolbar, ReflectSelectionShowsTheFormatAndStopsAtAMixedOne)
{
    ToolbarRig rig;
    // Three runs end to end: "plain " at 0 to 5 in Arial 12, "bold" at 6 to 9 in Courier New 20,
    // and " tail" at 10 to 14 in Times New Roman 9.5.
    rig.write("plain ", "Arial", 12);
    rig.write("bold", "Courier New", 20);
    rig.write(" tail", "Times New Roman", 9.5);
    rig.rtb->Select(6, 4);
    rig.rtb->SetSelBold(true);
    rig.rtb->SetSelItalic(true);
    rig.rtb->Select(11, 4);
    rig.rtb->SetSelCharOffset(60);
    // The text is one paragraph, so centring from index 11 centres the whole line, and every case
    // below shows position 8 pressed.
    rig.rtb->SetSelAlignment(RichTextControl::Alignment::Center);

    struct Case {
        int start, length;
        const char* pressed; // positions 7..15, '1' pressed
        const char* font;
        const char* size;
    };
    // Each pressed string reads positions 7 to 15 from left to right. "010100100" is centre, bold
    // and italic, and "010000010" is centre and superscript, the latter from the positive offset
    // of 60. The 9.5-point run shows as "9".
    const Case cases[] = {
        {8, 0, "010100100", "Courier New", "20"},
        {13, 0, "010000010", "Times New Roman", "9"},
        {2, 1, "010000000", "Arial", "12"},
        {11, 2, "010000010", "Times New Roman", "9"},
    };
    for (const Case& c : cases) {
        rig.rtb->Select(c.start, c.length);
        rig.bar->ReflectSelection();
        // Every checkable button is compared, so a pressed state left over from the previous case
        // would fail.
        for (int pos = 7; pos <= 15; ++pos)
            EXPECT_EQ(rig.bar->button(pos)->isChecked(), c.pressed[pos - 7] == '1')
                << c.start << " position " << pos;
        EXPECT_EQ(rig.bar->Combo1()->currentText(), c.font) << c.start;
        EXPECT_EQ(rig.bar->Combo2()->currentText(), c.size) << c.start;
    }
    // A selection half bold: bold stops the rest, so underline, the boxes keep what they showed.
    rig.rtb->Select(8, 0);
    // The caret inside "bold" shows Courier New 20 with bold pressed, and the mixed case must
    // leave that state in place.
    rig.bar->ReflectSelection();
    // Indices 4 to 7 span "e " from the plain run and "bo" from the bold run.
    rig.rtb->Select(4, 4); // "e bo": mixed bold
    rig.rtb->SetSelUnderline(true);
    // The mixed bold stops the update: bold stays pressed from before, the new underline is not
    // shown, and both boxes keep Courier New and 20.
    rig.bar->ReflectSelection();
    EXPECT_TRUE(rig.bar->button(10)->isChecked());
    EXPECT_FALSE(rig.bar->button(11)->isChecked());
    EXPECT_EQ(rig.bar->Combo1()->currentText(), "Courier New");
    EXPECT_EQ(rig.bar->Combo2()->currentText(), "20");
    // Sizes outside the list show size 7; a font not in the list leaves the box alone.
    rig.write(" huge", "Noname Font", 300);
    // The caret now follows 300-point text in a font that is not listed: the size box falls back
    // to 7 and the font box keeps Courier New.
    rig.bar->ReflectSelection();
    EXPECT_EQ(rig.bar->Combo1()->currentText(), "Courier New");
    EXPECT_EQ(rig.bar->Combo2()->currentText(), "7");
}

TEST(Toolbar, TheSizeBoxClampsWhatIsTypedAndRefusesWhatIsNotANumber)
{
    struct Case {
        const char* typed;
        double written; // 0: refused
    };
    // Anything that is not a number, an empty box included, is refused. Numbers are clamped into 1
    // to 1638, so 0 and -5 give 1 and 9999 and 1e9 give 1638; 10.5 is kept and the surrounding
    // spaces are ignored.
    const Case cases[] = {{"abc", 0},     {"", 0},        {"0", 1},     {"-5", 1},
                          {"9999", 1638}, {"10.5", 10.5}, {" 14 ", 14}, {"1e9", 1638}};
    for (const Case& c : cases) {
        ToolbarRig rig;
        rig.write("size me", "Arial", 12);
        rig.rtb->Select(0, 4);
        QLineEdit* edit = rig.bar->Combo2()->lineEdit();
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, c.typed);
        // Return commits what was typed into the size box's editor.
        QTest::keyClick(edit, Qt::Key_Return);
        if (c.written == 0) {
            EXPECT_EQ(lastMessage(rig.dialogs), "Please type a size from 1 to 1638.") << c.typed;
            // On a refusal the message names the range, and both the selection and the box keep 12
            // points.
            EXPECT_EQ(rig.rtb->SelFontSize(), 12) << c.typed;
            EXPECT_EQ(rig.bar->Combo2()->currentText(), "12") << c.typed;
        } else {
            EXPECT_TRUE(rig.dialogs.messageTexts().isEmpty()) << c.typed;
            EXPECT_EQ(rig.rtb->SelFontSize(), c.written) << c.typed;
            // KeepSz holds the whole-number part, so 10.5 leaves 10.
            EXPECT_EQ(rig.KeepSz, int(c.written)) << c.typed;
            // The box shows the written size as QString::number formats it, for example "10.5" or
            // "1638".
            EXPECT_EQ(rig.bar->Combo2()->currentText(), QString::number(c.written)) << c.typed;
        }
        // Only the first four characters are sized, and "me" stays at 12 in every case.
        rig.rtb->Select(4, 3);
        EXPECT_EQ(rig.rtb->SelFontSize(), 12) << c.typed;
    }
}

TEST(Toolbar, ChoosingASizeOrFontSetsTheSelectionAndMarksTheDocumentChanged)
{
    ToolbarRig rig;
    bool changed = false;
    // Only changed is set, so the other commands stay empty for this test.
    qm::editor::ToolbarCommands commands;
    commands.changed = [&] { changed = true; };
    rig.bar->setCommands(commands);
    rig.write("letters", "Arial", 12);
    rig.rtb->Select(0, 3);
    QComboBox* sizes = rig.bar->Combo2();
    // activated is emitted directly, as a user's choice would emit it; index 0 is "----", which
    // must neither resize the text nor mark the document changed.
    emit sizes->activated(0); // "----"
    EXPECT_FALSE(changed);
    EXPECT_EQ(rig.rtb->SelFontSize(), 12);
    emit sizes->activated(sizes->findText("28"));
    EXPECT_TRUE(changed);
    EXPECT_EQ(rig.rtb->SelFontSize(), 28);
    // A size chosen from the list also becomes KeepSz.
    EXPECT_EQ(rig.KeepSz, 28);

    changed = false;
    QComboBox* fonts = rig.bar->Combo1();
    emit fonts->activated(fonts->findText("Courier New"));
    EXPECT_TRUE(changed);
    EXPECT_EQ(rig.rtb->SelFontName(), "Courier New");
}

TEST(Toolbar, AlignmentAndTheFourCheckButtonsSetTheSelection)
{
    ToolbarRig rig;
    rig.write("one\ntwo");
    // All seven characters, across both paragraphs.
    rig.rtb->Select(0, 7);
    // Right alignment presses 9 and releases left and centre, so the three act as one exclusive
    // group.
    QTest::mouseClick(rig.bar->button(9), Qt::LeftButton);
    EXPECT_EQ(rig.rtb->SelAlignment(), RichTextControl::Alignment::Right);
    EXPECT_FALSE(rig.bar->button(7)->isChecked());
    EXPECT_TRUE(rig.bar->button(9)->isChecked());
    // Clicking the pressed one of the group keeps it pressed.
    QTest::mouseClick(rig.bar->button(9), Qt::LeftButton);
    EXPECT_TRUE(rig.bar->button(9)->isChecked());
    QTest::mouseClick(rig.bar->button(8), Qt::LeftButton);
    EXPECT_EQ(rig.rtb->SelAlignment(), RichTextControl::Alignment::Center);

    using qm::editor::Toggle;
    const std::pair<int, Toggle> checks[] = {
        {10, Toggle::Bold}, {11, Toggle::Underline}, {12, Toggle::Strike}, {13, Toggle::Italic}};
    // For each style, the test sets it on the first word, sees it mixed over both words
    // (toggleState answers nullopt), and then clears it with a second click on the first word.
    for (auto [pos, which] : checks) {
        rig.rtb->Select(0, 3);
        QTest::mouseClick(rig.bar->button(pos), Qt::LeftButton);
        EXPECT_EQ(qm::editor::toggleState(*rig.rtb, which), true) << pos;
        rig.rtb->Select(0, 7);
        EXPECT_EQ(qm::editor::toggleState(*rig.rtb, which), std::nullopt) << pos;
        rig.rtb->Select(0, 3);
        QTest::mouseClick(rig.bar->button(pos), Qt::LeftButton);
        EXPECT_EQ(qm::editor::toggleState(*rig.rtb, which), false) << pos;
    }
}

TEST(Toolbar, DescriptionsAreSaidOncePerEntryWithFullHelpAndNeverOverABox)
{
    ToolbarRig rig;
    // The spoken forms differ from the tooltips in wording and punctuation; the entries for
    // positions 1, 17 and 18 are empty and never compared.
    const char* spoken[] = {"",
                            "Open some saved writing.",
                            "SAVE your writing to disk.",
                            "PRINT your work",
                            "Edit your text.",
                            "Start some NEW writing",
                            "Make the typing line up on the left.",
                            "Make the typing centre itself.",
                            "Make the typing line up to the right.",
                            "Make the typing BOLD and thick",
                            "Underline the typing.",
                            "CROSS-OUT the typing",
                            "ITALIC script (letters slope to the right)",
                            "Superscript (small and raised)",
                            "Sub, script. (small and lowered)",
                            "Choose the COLOUR to write in.",
                            "",
                            "",
                            "Load, a PICTURE.",
                            "View WHOLE PAGE.",
                            "FIND or REPLACE a word.",
                            "unn-do, last action.",
                            "CUT highlighted text.",
                            "COPY highlighted text.",
                            "PASTE text.",
                            "Help!"};
    // Each entry speaks exactly one description, sets Hhide and records the button in TipButton.
    for (int pos = 2; pos <= Toolbar::kPositions; ++pos) {
        if (pos == 17 || pos == 18)
            continue;
        rig.voice.said.clear();
        enter(rig.bar->button(pos));
        EXPECT_EQ(rig.voice.said, QStringList{spoken[pos - 1]}) << pos;
        EXPECT_TRUE(rig.Hhide) << pos;
        EXPECT_EQ(rig.bar->TipButton, pos);
    }
    EXPECT_TRUE(rig.engine.isSpeaking()); // the real voice is saying the last one

    // The same button again: nothing; another and back: both said.
    rig.voice.said.clear();
    // The loop ended on 26, so entering it again says nothing. Button 10 is said once for two
    // entries, and returning to 26 says it again.
    enter(rig.bar->button(26));
    enter(rig.bar->button(10));
    enter(rig.bar->button(10));
    enter(rig.bar->button(26));
    EXPECT_EQ(rig.voice.said, (QStringList{"Make the typing BOLD and thick", "Help!"}));
    // The boxes say nothing.
    rig.voice.said.clear();
    // Entering the font box or the size box speaks nothing.
    enter(rig.bar->Combo1());
    enter(rig.bar->Combo2());
    EXPECT_TRUE(rig.voice.said.isEmpty());

    // Full help off: silent.
    rig.FullH = false;
    // Clearing the rig's FullH field takes effect without building the bar again.
    enter(rig.bar->button(4));
    EXPECT_TRUE(rig.voice.said.isEmpty());
}

TEST(Toolbar, NoDescriptionWhileABoxIsUp)
{
    ToolbarRig rig;
    // With Hhide set before the entry, nothing is said and TipButton stays 0.
    rig.Hhide = true; // set by the box
    enter(rig.bar->button(3));
    EXPECT_TRUE(rig.voice.said.isEmpty());
    EXPECT_EQ(rig.bar->TipButton, 0);
    rig.Hhide = false; // the box has closed
    // Once Hhide is cleared, the same button is described, so the refused entry did not count as
    // described.
    enter(rig.bar->button(3));
    EXPECT_EQ(rig.voice.said, QStringList{"SAVE your writing to disk."});
}

TEST(Toolbar, PrintAndWholePageOnAnEmptyDocumentSayThereIsNothing)
{
    struct Case {
        int pos;
        bool empty;
        const char* shown;
    };
    // Print (4) and whole page (20) first check for an empty document. With text present, and for
    // find (21) and help (26) in any case, each shows a not-ready message.
    const Case cases[] = {
        {4, true, "Nothing to print."},
        {20, true, "Nothing to preview"},
        {4, false, "Printing is not ready yet."},
        {20, false, "Whole page view is not ready yet."},
        {21, false, "Find and replace is not ready yet."},
        {26, true, "Help is not ready yet."},
    };
    for (const Case& c : cases) {
        ToolbarRig rig;
        if (!c.empty)
            rig.write("words");
        QTest::mouseClick(rig.bar->button(c.pos), Qt::LeftButton);
        ASSERT_EQ(rig.dialogs.messageTexts(), QStringList{c.shown}) << c.pos;
        // With full help the box is spoken first, ending in its answer.
        EXPECT_TRUE(
            rig.voice.said.contains(QString(c.shown).remove(QRegularExpression("\\.$")) + ". OK."))
            << c.pos << rig.voice.said.join('|').toStdString();
    }
}

TEST(Toolbar, CommandsRunAfterTheFirstStepsOfEveryClick)
{
    ToolbarRig rig;
    QStringList ran;
    qm::editor::ToolbarCommands c;
    // beforeCommand receives the position number and each command appends its own name, so the
    // list records the order of the calls.
    c.beforeCommand = [&](int pos) { ran << QString("before %1").arg(pos); };
    c.open = [&] { ran << "open"; };
    c.save = [&] { ran << "save"; };
    c.edit = [&] { ran << "edit"; };
    c.newDocument = [&] { ran << "new"; };
    c.undo = [&] { ran << "undo"; };
    c.cut = [&] { ran << "cut"; };
    c.copy = [&] { ran << "copy"; };
    c.paste = [&] { ran << "paste"; };
    rig.bar->setCommands(c);
    // Enabled by hand: nothing has been typed, so undo would otherwise be disabled and ignore the
    // click.
    rig.bar->button(22)->setEnabled(true);
    for (int pos : {2, 3, 5, 6, 22, 23, 24, 25})
        QTest::mouseClick(rig.bar->button(pos), Qt::LeftButton);
    // Each command comes right after the before call for its own position.
    EXPECT_EQ(ran, (QStringList{"before 2", "open", "before 3", "save", "before 5", "edit",
                                "before 6", "new", "before 22", "undo", "before 23", "cut",
                                "before 24", "copy", "before 25", "paste"}));
}

TEST(Toolbar, ArrowsMoveAlongTheRowAndEnterPressesAButton)
{
    ToolbarRig rig;
    rig.write("word");
    rig.rtb->Select(0, 4);
    // Key events reach the focus widget only when the host is the active window.
    QApplication::setActiveWindow(&rig.host);
    const auto focused = [&] { return rig.host.focusWidget(); };
    rig.bar->button(2)->setFocus();
    ASSERT_EQ(focused(), rig.bar->button(2));
    // Eight steps right from position 2 reach position 10, the bold button, and Return presses it
    // on the selected word.
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(focused(), Qt::Key_Right);
    EXPECT_EQ(focused(), rig.bar->button(10));
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(rig.rtb->SelBold(), true);
    // Past the colour button come the two boxes, then the picture button.
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(focused(), Qt::Key_Right);
    // From 10, the seven steps pass positions 11 to 16 and land on the font box, position 17.
    EXPECT_EQ(focused(), rig.bar->Combo1());
    QTest::keyClick(focused(), Qt::Key_Left);
    EXPECT_EQ(focused(), rig.bar->button(16));
    // Left from the first goes round to the last.
    rig.bar->button(2)->setFocus();
    // Left from position 2 wraps around to 26; position 1 has no button and is never reached.
    QTest::keyClick(focused(), Qt::Key_Left);
    EXPECT_EQ(focused(), rig.bar->button(26));
}

TEST(Toolbar, APictureGoesInThroughTheDocumentScaledToTheLine)
{
    QTemporaryDir dir;
    const QString wide = dir.filePath("wide.png");
    QImage big(1200, 300, QImage::Format_RGB32);
    big.fill(Qt::darkCyan);
    ASSERT_TRUE(big.save(wide));
    const QString small = dir.filePath("small.jpg");
    QImage little(40, 30, QImage::Format_RGB32);
    little.fill(Qt::yellow);
    ASSERT_TRUE(little.save(small));
    const QString broken = dir.filePath("broken.png");
    // A file with the .png name whose contents do not form a valid picture.
    ASSERT_TRUE(qmtest::writeFile(broken, "\x89PNG\r\n\x1a\n not really"));

    ToolbarRig rig;
    // The clipboard is set first so the test can confirm that inserting a picture leaves it alone.
    QApplication::clipboard()->setText("the user's own");
    rig.write("ab");
    // Puts the caret between 'a' and 'b'.
    rig.rtb->SetSelStart(1);

    // The dialog offers only what can be read.
    rig.dialogs.queueFile(qm::platform::FileAnswer{wide, 0, {}});
    QTest::mouseClick(rig.bar->button(19), Qt::LeftButton);
    const auto& request = rig.dialogs.shown().at(0).file;
    // Every readable format is offered in one filter string as a "*.ext" pattern, and there is no
    // catch-all pattern.
    ASSERT_EQ(request.filters.size(), 1);
    for (const QByteArray& f : QImageReader::supportedImageFormats())
        EXPECT_TRUE(request.filters[0].contains("*." + QString::fromLatin1(f))) << f.constData();
    EXPECT_FALSE(request.filters[0].contains("*.*"));

    const auto imageAt = [&](int pos) {
        QTextCursor c(rig.rtb->document());
        // A cursor's character format is that of the character before its position, so pos + 1
        // reads the character at pos.
        c.setPosition(pos + 1);
        return c.charFormat().toImageFormat();
    };
    QTextImageFormat img = imageAt(1);
    ASSERT_TRUE(img.isValid());
    const QTextDocument* doc = rig.rtb->document();
    // The line is the document's text width less the margin on each side. A wider picture is
    // scaled to fit it and keeps its ratio, so 1200 by 300 becomes line by line / 4; a 600-pixel
    // line gives 600 by 150.
    const double line = doc->textWidth() - 2 * doc->documentMargin();
    EXPECT_NEAR(img.width(), line, 0.5);
    EXPECT_NEAR(img.height(), 300 * line / 1200, 0.5);
    // The picture is a single object replacement character between 'a' and 'b'.
    EXPECT_EQ(rig.rtb->Text(), QString("a") + QChar::ObjectReplacementCharacter + "b");
    EXPECT_EQ(QApplication::clipboard()->text(), "the user's own");
    // One step to undo.
    rig.rtb->Undo();
    // A single undo removes the picture, so the insertion is one undo step.
    EXPECT_EQ(rig.rtb->Text(), "ab");

    // A small one keeps its size.
    rig.rtb->SetSelStart(2);
    rig.dialogs.queueFile(qm::platform::FileAnswer{small, 0, {}});
    QTest::mouseClick(rig.bar->button(19), Qt::LeftButton);
    img = imageAt(2);
    // At 40 by 30 the picture fits the line and keeps its natural size.
    EXPECT_EQ(img.width(), 40);
    EXPECT_EQ(img.height(), 30);

    // A file that does not decode changes nothing and says so.
    const QString before = rig.rtb->Text();
    rig.dialogs.queueFile(qm::platform::FileAnswer{broken, 0, {}});
    QTest::mouseClick(rig.bar->button(19), Qt::LeftButton);
    EXPECT_EQ(rig.rtb->Text(), before);
    // Only the start of the message is checked: the sentence naming the file.
    EXPECT_TRUE(lastMessage(rig.dialogs).startsWith("The picture broken.png could not be loaded."))
        << lastMessage(rig.dialogs).toStdString();
    // Cancel: nothing at all.
    rig.dialogs.clearShown();
    // No answer is queued for this click, and the test expects neither the text nor the messages
    // to change.
    QTest::mouseClick(rig.bar->button(19), Qt::LeftButton);
    EXPECT_EQ(rig.rtb->Text(), before);
    EXPECT_TRUE(rig.dialogs.messageTexts().isEmpty());
}

} // namespace

namespace {

// Relative luminance: each channel in 0 to 1 is converted from sRGB to linear light and then
// weighted, so white gives 1 and black gives 0.
double luminance(const QColor& c)
{
    const auto lin = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    // The lighter luminance over the darker, each plus 0.05. White on black gives 1.05 / 0.05 =
    // 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most of a button's rim shows: the ground its symbol stands on.
QColor groundOf(const QImage& shot, const QRect& button, const QRect& icon)
{
    // Counts every pixel in the button rectangle shrunk by two pixels on each side, leaving out
    // the icon square; the most frequent colour is taken as the ground.
    std::map<QRgb, int> count;
    const QRect rim = button.adjusted(2, 2, -2, -2);
    for (int y = rim.top(); y <= rim.bottom(); ++y)
        for (int x = rim.left(); x <= rim.right(); ++x)
            if (!icon.contains(x, y))
                ++count[shot.pixel(x, y)];
    // On a tie, max_element keeps the first largest count, which is the smallest QRgb value among
    // the tied colours because the map is ordered.
    const auto most =
        std::max_element(count.begin(), count.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    return QColor::fromRgb(most->first);
}

// How much of a symbol's outline stands out from the ground: of the symbol's pixels that touch
// the ground around it (ground-coloured parts inside the symbol do not count), the share whose
// strongest contrast with the ground within two pixels (edges are smoothed) is 3:1 or more.
double clearOutline(const QImage& shot, const QRect& icon, const QColor& ground)
{
    // A pixel counts as ground when its contrast with the ground is below 1.15, so slightly shaded
    // or smoothed ground still matches.
    const auto groundLike = [&](int x, int y) {
        return contrast(shot.pixelColor(x, y), ground) < 1.15;
    };
    // The ground reaches in from the edge of the picture's square.
    std::vector<char> outside(static_cast<std::size_t>(icon.width() * icon.height()), 0);
    const auto at = [&](int x, int y) -> char& {
        return outside[static_cast<std::size_t>((y - icon.top()) * icon.width() + x - icon.left())];
    };
    std::vector<QPoint> todo;
    // Seeds the fill with every ground-like pixel on the border of the icon square.
    for (int y = icon.top(); y <= icon.bottom(); ++y)
        for (int x = icon.left(); x <= icon.right(); ++x)
            if ((x == icon.left() || x == icon.right() || y == icon.top() || y == icon.bottom()) &&
                groundLike(x, y)) {
                at(x, y) = 1;
                todo.push_back({x, y});
            }
    // A depth-first fill through the four side neighbours marks all ground-like pixels connected
    // to the border, while ground-coloured pixels enclosed by the symbol stay unmarked.
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint q = p + d;
            // icon.contains is tested before at(), so the vector is only indexed inside the
            // square.
            if (icon.contains(q) && !at(q.x(), q.y()) && groundLike(q.x(), q.y())) {
                at(q.x(), q.y()) = 1;
                todo.push_back(q);
            }
        }
    }
    // Anything outside the icon square counts as ground, so symbol pixels on the square's edge
    // count as outline.
    const auto isGround = [&](int x, int y) { return !icon.contains(x, y) || at(x, y); };
    int outline = 0, clear = 0;
    for (int y = icon.top(); y <= icon.bottom(); ++y) {
        for (int x = icon.left(); x <= icon.right(); ++x) {
            if (isGround(x, y))
                continue;
            // Symbol pixels with no ground on any of their four sides are interior and skipped;
            // only those touching ground form the outline.
            if (!isGround(x - 1, y) && !isGround(x + 1, y) && !isGround(x, y - 1) &&
                !isGround(x, y + 1))
                continue;
            ++outline;
            // best starts at 1, the lowest possible ratio, and rises to the highest contrast with
            // the ground among the pixels of the 5 by 5 window that lie inside the square.
            double best = 1;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (icon.contains(x + dx, y + dy))
                        best = std::max(best, contrast(shot.pixelColor(x + dx, y + dy), ground));
            if (best >= 3)
                ++clear;
        }
    }
    // Returns the share of outline pixels that reach 3:1. A square with no outline gives 0, which
    // fails the 0.9 threshold.
    return outline ? double(clear) / outline : 0;
}

QPalette darkDesktop()
{
    // A dark palette: the window, base and button grounds are dark greys and the text is white.
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    p.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    p.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    p.setColor(QPalette::Mid, QColor(0x2a, 0x2a, 0x2a));
    p.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

} // namespace

// The symbols are drawn in dark ink. On a dark desktop they once vanished into the dark bar
// (align, B, S, I, x², A at about 1.4:1); the row keeps a light ground of its own, so every
// symbol's outline stands out at 3:1 or more on either desktop, and a caption shown for a
// missing picture is dark on light too.
TEST(Toolbar, EverySymbolStandsOutOnALightAndADarkDesktop)
{
    // The application palette is saved and set back after each desktop, and the rig lives in its
    // own scope so it is destroyed before that.
    const QPalette before = QApplication::palette();
    struct Desktop {
        const char* name;
        QPalette palette;
    } desktops[] = {{"light", QApplication::style()->standardPalette()}, {"dark", darkDesktop()}};
    for (const Desktop& d : desktops) {
        SCOPED_TRACE(d.name);
        QApplication::setPalette(d.palette);
        {
            // A fresh rig is built under each palette, after the palette has been set.
            ToolbarRig rig;
            const QString icons = QStringLiteral(QM_TEST_SOURCE_DIR "/../data/icons/toolbar/");
            // Icons load from the SVG file named by the image number, at the size and device ratio
            // requested.
            rig.bar->setIcons([&icons](int image, const QSize& size, qreal ratio) {
                return qm::platform::svgPixmap(icons + QString::number(image) + ".svg", size,
                                               ratio);
            });
            // With text present, undo is drawn enabled like the rest, which the isEnabled
            // assertion below needs.
            rig.write(QStringLiteral("Words to undo")); // Undo is drawn enabled
            rig.bar->SetToolbar(1280);
            // The bar is rendered to an image and converted to RGB32 for plain pixel reads. A
            // device ratio of 1 makes widget coordinates equal image pixels.
            const QImage shot = rig.bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(shot.devicePixelRatio(), 1.0);
            double least = 1;
            for (int pos = 2; pos <= Toolbar::kPositions; ++pos) {
                QToolButton* b = rig.bar->button(pos);
                if (!b)
                    continue;
                SCOPED_TRACE(Toolbar::position(pos).objectName);
                ASSERT_FALSE(b->icon().isNull());
                ASSERT_TRUE(b->isEnabled());
                const QRect button = b->geometry();
                // The icon square is taken at the bar's icon size, centred in its button.
                QRect icon(QPoint(), rig.bar->iconSize());
                icon.moveCenter(button.center());
                const QColor ground = groundOf(shot, button, icon);
                const double share = clearOutline(shot, icon, ground);
                least = std::min(least, share);
                // Each symbol needs at least 90 % of its outline at 3:1 against its ground; the
                // lowest share is printed for each desktop.
                EXPECT_GE(share, 0.9) << "ground " << ground.name().toStdString();
            }
            std::cout << d.name << " desktop: the least clear outline is " << least * 100
                      << "% of a symbol's edge\n";

            // With no picture a button shows its name, dark on the light ground.
            rig.bar->setIcons({});
            // With the icons removed, laying the bar out again leaves the buttons showing their
            // names.
            rig.bar->SetToolbar(1280);
            const QToolButton* bold = rig.bar->button(10);
            // The caption colour must reach at least 4.5:1 against the bar's window colour.
            EXPECT_GE(contrast(bold->palette().color(QPalette::ButtonText),
                               rig.bar->palette().color(QPalette::Window)),
                      4.5);
        }
        // Sets the saved palette back so that the next desktop, and later tests, start from the
        // original.
        QApplication::setPalette(before);
    }
}
