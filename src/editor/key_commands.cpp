/*
 * Handles the document's shortcut keys by listening to the control's keyDown and keyPress signals.
 * keyDown first records the selection in the window's shared kStart_ and in rememberedLength_. It
 * then maps the desktop's other clipboard keys onto copy, cut and paste, and after that chooses a
 * command by the exact combination of Shift, Ctrl and Alt. A command that is taken marks the event
 * handled and ends the typing step in progress; keyPress goes straight to TypingSteps. Commands
 * held by other parts of the program come through KeyCommandHost, and an empty one is answered
 * with a not-ready message.
 */
#include "editor/key_commands.h"

#include "editor/character_format.h"
#include "editor/clipboard_commands.h"
#include "editor/count_words.h"
#include "editor/dates.h"
#include "editor/not_ready.h"
#include "editor/paragraph_format.h"
#include "platform/rich_text/rich_text_format.h"
#include "platform/settings_store.h"
#include "platform/spoken_prompts.h"

#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

using qm::platform::InputRequest;
using qm::platform::RichTextControl;
using qm::platform::SettingsStore;

namespace qm::editor {
namespace {

const QString kProgramTitle = QStringLiteral("Quillmate");

// These are the bits shiftState combines. The Meta key is not counted, so Ctrl+Meta+B reads as
// Ctrl+B.
enum ShiftState { None = 0, Shift = 1, Ctrl = 2, Alt = 4 };

int shiftState(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? Shift : 0) | (m & Qt::ControlModifier ? Ctrl : 0) |
           (m & Qt::AltModifier ? Alt : 0);
}

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

// Ctrl+Insert, Shift+Delete and Shift+Insert, as the Ctrl letter they stand for.
std::optional<int> otherClipboardKey(int key, int state)
{
    if (state == Ctrl && key == Qt::Key_Insert)
        return Qt::Key_C;
    if (state == Shift && key == Qt::Key_Delete)
        return Qt::Key_X;
    if (state == Shift && key == Qt::Key_Insert)
        return Qt::Key_V;
    return std::nullopt;
}

} // namespace

bool keyLeavesDocument(int key, Qt::KeyboardModifiers modifiers)
{
    // F1 to F35 and bare modifier keys never change the text. The movement keys below count
    // whatever modifiers are held, so Shift+End, which selects, counts as well.
    if (isModifierKey(key) || (key >= Qt::Key_F1 && key <= Qt::Key_F35))
        return true;
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Escape: return true;
        default: break;
    }
    // Only exact combinations count: Ctrl+Shift+C is not Ctrl, so it falls through to false.
    switch (shiftState(modifiers)) {
        case Ctrl:
            return key == Qt::Key_A || key == Qt::Key_C || key == Qt::Key_Insert ||
                   key == Qt::Key_R || key == Qt::Key_W;
        case Alt: return key == Qt::Key_C || key == Qt::Key_P;
        default: return false;
    }
}

KeyCommands::KeyCommands(const KeyCommandParts& parts, KeyCommandHost host, QObject* parent)
    : QObject(parent), RTB_(parts.RTB), prompts_(parts.prompts), settings_(parts.settings),
      clipboard_(parts.clipboard), kStart_(parts.kStart), Rec_(parts.Rec),
      recSetting_(parts.recSetting), host_(std::move(host)), steps_(parts.RTB)
{
    // Direct connections run these handlers inside the signal, so the flags they set on the event
    // are seen before the control goes on with the key.
    connect(&RTB_, &RichTextControl::keyDown, this, &KeyCommands::keyDown, Qt::DirectConnection);
    connect(&RTB_, &RichTextControl::keyPress, this, &KeyCommands::keyPress, Qt::DirectConnection);
}

QDate KeyCommands::today() const
{
    return host_.today ? host_.today() : QDate::currentDate();
}

void KeyCommands::remember()
{
    // kStart_ refers to the window's own variable, so the window sees the caret of the latest key
    // down.
    kStart_ = RTB_.SelStart();
    rememberedLength_ = RTB_.SelLength();
}

void KeyCommands::run(const std::function<void()>& command, const QString& feature)
{
    if (command) {
        command();
        return;
    }
    sayNotReady(prompts_, feature, kProgramTitle);
}

void KeyCommands::keyPress(RichTextControl::KeyEvent& e)
{
    steps_.keyPress(e);
}

void KeyCommands::keyDown(RichTextControl::KeyEvent& e)
{
    // Returning before remember() leaves kStart_ as it was for keys the checker or a panel has
    // taken.
    if (e.handled || e.guarded || (host_.keysHeld && host_.keysHeld()))
        return;
    remember();
    const int state = shiftState(e.modifiers);
    if (const auto clipboardKey = otherClipboardKey(e.key, state)) {
        // The desktop's other clipboard keys do what Ctrl+C, Ctrl+X and Ctrl+V do.
        switch (*clipboardKey) {
            case Qt::Key_C: clipboard_.Copy(); break;
            case Qt::Key_X: clipboard_.Cut(); break;
            default: clipboard_.Paste(); break;
        }
        e.handled = true;
        steps_.breakStep();
        return;
    }
    // Plain and shifted keys are typing, and they go on to the control untouched.
    if (state == None || state == Shift)
        return;
    if (state == (Shift | Alt) || state == (Shift | Ctrl | Alt)) {
        // Not a command of ours, and not to be typed either.
        e.handled = true;
        // The selection recorded at the top of this key down is put back.
        RTB_.Select(kStart_, rememberedLength_);
        return;
    }
    // A lone Ctrl or Alt press returns here, so it is neither handled nor has its text cleared
    // below.
    if (isModifierKey(e.key))
        return;

    bool handled = true;
    switch (state) {
        case Ctrl:
            switch (e.key) {
                case Qt::Key_A:
                    RTB_.SelectAll();
                    // remember() runs again so that kStart_ and the length describe the whole
                    // document just selected.
                    remember();
                    break;
                case Qt::Key_B: ToggleBold(); break;
                case Qt::Key_C: clipboard_.Copy(); break;
                case Qt::Key_D: AskIndent(); break;
                case Qt::Key_F: run(host_.find, QStringLiteral("Find")); break;
                case Qt::Key_L: run(host_.spacing, QStringLiteral("Line spacing")); break;
                case Qt::Key_O: run(host_.insertDocument, QStringLiteral("Inserting text")); break;
                case Qt::Key_P: run(host_.pageSetup, QStringLiteral("Page set-up")); break;
                case Qt::Key_R: ToggleRecording(); break;
                case Qt::Key_S: run(host_.save, QStringLiteral("Saving")); break;
                case Qt::Key_T: run(host_.fonts, QStringLiteral("Fonts")); break;
                case Qt::Key_U: ToggleUnderline(); break;
                case Qt::Key_V: clipboard_.Paste(); break;
                case Qt::Key_W: run(host_.readAloud, QStringLiteral("Reading aloud")); break;
                case Qt::Key_X: clipboard_.Cut(); break;
                default: handled = false; break;
            }
            break;
        case Ctrl | Shift:
            // Example: with the caret at 40 in a 100-character text, Ctrl+Shift+End selects from
            // 40 to 100 (length 60), while Ctrl+Shift+Home selects 0 to 40 and records start 0 and
            // length 40.
            if (e.key == Qt::Key_End) {
                const int caret = RTB_.SelStart();
                RTB_.Select(caret, static_cast<int>(RTB_.textView().size()) - caret);
                remember();
            } else if (e.key == Qt::Key_Home) {
                const int caret = RTB_.SelStart();
                RTB_.Select(0, caret);
                kStart_ = 0;
                rememberedLength_ = caret;
            } else {
                handled = false;
            }
            break;
        case Alt:
            switch (e.key) {
                // ToggleBullets returns false when the indent box is left empty, so the key goes
                // on with its text cleared below.
                case Qt::Key_B: handled = ToggleBullets(); break;
                case Qt::Key_C: ShowWordCount(); break;
                case Qt::Key_D: InsertShortDate(); break;
                case Qt::Key_I: ToggleItalic(); break;
                case Qt::Key_P: run(host_.print, QStringLiteral("Printing")); break;
                default: handled = false; break;
            }
            break;
        case Ctrl | Alt:
            // The long date goes in and the key goes on.
            if (e.key == Qt::Key_D)
                InsertLongDate();
            // The key is not marked handled, so it reaches the control; because Alt is held, its
            // text is cleared below.
            handled = false;
            break;
        default: handled = false; break;
    }
    if (handled) {
        e.handled = true;
        // Each handled command ends the typing step in progress.
        steps_.breakStep();
    } else if (state & Alt) {
        // The key goes on to the control, which would type its letter: it is not typing.
        e.text.clear();
    }
}

// toggleState gives no value for a mixed selection; value_or(false) reads that as off, so the
// toggle sets the format on.
void KeyCommands::toggle(Toggle which)
{
    // A mixed selection becomes all on.
    setToggle(RTB_, which, !toggleState(RTB_, which).value_or(false));
    if (host_.reflectSelection)
        host_.reflectSelection();
}

void KeyCommands::ToggleBold()
{
    toggle(Toggle::Bold);
}
void KeyCommands::ToggleItalic()
{
    toggle(Toggle::Italic);
}
void KeyCommands::ToggleUnderline()
{
    toggle(Toggle::Underline);
}

std::optional<int> KeyCommands::indentFrom(const QString& answer)
{
    // Only the leading number is taken and the rest is ignored: "12.5 mm" gives 12.5, "+3" gives 3
    // and ".5" gives 0.5, while "mm" alone has no match.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?\\d*\\.?\\d+)"));
    const auto m = number.match(answer);
    if (!m.hasMatch()) {
        const QString text = QStringLiteral("Please type the indent as a number of millimetres.");
        prompts_.tell(text + QStringLiteral(" OK."), text, kProgramTitle);
        return std::nullopt;
    }
    // A text width of zero or less, meaning no width is set, falls back to kWidestMeasureTwips as
    // the ceiling.
    const double width = RTB_.document()->textWidth();
    const int widest = width > 0 ? platform::rich_text::unitsToTwips(width) : kWidestMeasureTwips;
    const double twips = m.captured(1).toDouble() * kTwipsPerMm;
    // Negative answers clamp to 0 and wide ones to the text width, and the result is rounded to
    // whole twips.
    return static_cast<int>(std::lround(std::clamp(twips, 0.0, static_cast<double>(widest))));
}

void KeyCommands::AskIndent()
{
    const QString prompt = QStringLiteral("Enter Indent in mm");
    const auto answer =
        prompts_.input(prompt, InputRequest{prompt, QStringLiteral("Line Indent"), QString()});
    // A cancelled or blank box changes nothing and says nothing.
    if (!answer || answer->trimmed().isEmpty())
        return;
    if (const auto twips = indentFrom(*answer))
        RTB_.SetSelIndent(*twips);
}

bool KeyCommands::ToggleBullets()
{
    // A selection whose bullet state is unknown counts as not bulleted, so bullets are turned on.
    const bool bulleted = RTB_.SelBullet().value_or(false);
    if (!bulleted) {
        const QString prompt = QStringLiteral("Enter Bullet indent in mm");
        const auto answer = prompts_.input(
            prompt, InputRequest{prompt, QStringLiteral("Indent bullets"), QStringLiteral(" ")});
        if (!answer || answer->trimmed().isEmpty())
            return false;
        const auto twips = indentFrom(*answer);
        // The answer held no number and the user has been told; returning true keeps the key
        // handled with nothing changed.
        if (!twips)
            return true;
        // The indent is asked for and set only when bullets are being turned on; turning them off
        // skips the question.
        RTB_.SetBulletIndent(*twips);
    }
    RTB_.SetSelBullet(!bulleted);
    return true;
}

void KeyCommands::ToggleRecording()
{
    Rec_ = !Rec_;
    // The new value is stored at once, under the setting name the window gave.
    settings_.WriteSetting(recSetting_, SettingsStore::flagText(Rec_));
    if (Rec_) {
        const QStringList lines{QStringLiteral("Mistakes and corrections will be"),
                                QStringLiteral("recorded in a text file having the"),
                                QStringLiteral("same name as the document."),
                                QString(),
                                QStringLiteral("e.g."),
                                QStringLiteral("      'My Summary.qmr.txt'")};
        // The spoken text is one sentence ending in "OK.", while the shown text is the six lines
        // above.
        prompts_.tell(QStringLiteral("Mistakes and corrections will be recorded in a text file "
                                     "having the same name as the document. OK."),
                      lines.join(u'\n'), QStringLiteral("Recording mistakes."));
    } else {
        const QString text = QStringLiteral("Mistakes and corrections will NOT be recorded.");
        prompts_.tell(text + QStringLiteral(" OK."), text);
    }
}

void KeyCommands::ShowWordCount()
{
    const bool selected = RTB_.SelLength() != 0;
    // Example: with three words selected, the message says "Selected Text contains 3 words. OK.";
    // with nothing selected, the whole text is counted and the message begins with "Text
    // contains".
    const int words = CountWords(selected ? RTB_.SelText() : RTB_.Text());
    const QString contains = (selected ? QStringLiteral("Selected T") : QStringLiteral("T")) +
                             QStringLiteral("ext contains");
    const QString count = QString::number(words) + QStringLiteral(" words");
    prompts_.tell(contains + u' ' + count + QStringLiteral(". OK."), contains + u'\n' + count,
                  kProgramTitle);
}

void KeyCommands::insertAtCaret(const QString& text)
{
    // Through the document, never the clipboard: the user's clipboard stays as it was.
    RTB_.SetSelText(text);
    // The inserted text ends the typing step in progress, as a handled key does.
    steps_.breakStep();
}

void KeyCommands::InsertShortDate()
{
    insertAtCaret(shortDate(today()));
}

void KeyCommands::InsertLongDate()
{
    insertAtCaret(longDate(today()));
}

} // namespace qm::editor
