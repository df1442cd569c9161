#include "assistant/check_triggers.h"
#include "assistant/assistant_settings.h"

#include "assistant/key_codes.h"
#include "assistant/marking_styles.h"
#include "assistant/sentence_end.h"
#include "assistant/spell_checker.h"
#include "platform/settings_store.h"
#include "platform/text_codec.h"

#include <QGraphicsTextItem>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cmath>

using qm::platform::InputRequest;
using qm::platform::RichTextControl;
namespace text_codec = qm::platform::text_codec;

namespace qm::assistant {
namespace {

constexpr int kMinTypeDelay = 3;    // seconds
constexpr int kMaxTypeDelay = 3600; // an hour: more is not a pause in typing

// The number at the start of a text, as the type delay box reads it; 0 when there is none.
double leadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?\\d*\\.?\\d+)"));
    const auto m = number.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

} // namespace

CheckTriggers::CheckTriggers(const TriggerParts& parts, QObject* parent)
    : QObject(parent), s_(parts.state), speech_(parts.speech), RTB_(parts.RTB),
      checker_(parts.checker), panels_(parts.panels), settings_(parts.settings),
      Timer4_(parts.Timer4), Timer5_(parts.Timer5), labTypDel_(parts.labTypDel), VBar_(parts.VBar)
{
    connect(&RTB_, &RichTextControl::keyDown, this, &CheckTriggers::keyDown, Qt::DirectConnection);
    connect(&RTB_, &RichTextControl::keyPress, this, &CheckTriggers::keyPress,
            Qt::DirectConnection);
    connect(&RTB_, &RichTextControl::keyUp, this, &CheckTriggers::keyUp, Qt::DirectConnection);
    connect(&RTB_, &RichTextControl::mouseDown, this, &CheckTriggers::mouseDown,
            Qt::DirectConnection);
    connect(&RTB_, &RichTextControl::mouseMove, this, &CheckTriggers::mouseMove,
            Qt::DirectConnection);
    connect(&RTB_, &RichTextControl::mouseUp, this, &CheckTriggers::mouseUp, Qt::DirectConnection);
    connect(&RTB_, &RichTextControl::clicked, this, &CheckTriggers::click, Qt::DirectConnection);
    connect(&RTB_, &RichTextControl::doubleClicked, this, &CheckTriggers::doubleClick,
            Qt::DirectConnection);
    if (Timer4_) {
        Timer4_->setSingleShot(true);
        connect(Timer4_, &QTimer::timeout, this, &CheckTriggers::TypeDelayElapsed);
    }
    if (Timer5_) {
        Timer5_->setSingleShot(true);
        connect(Timer5_, &QTimer::timeout, this, &CheckTriggers::RecheckElapsed);
    }
}

QTextCharFormat CheckTriggers::formatAt(int position) const
{
    QTextCursor c(RTB_.document());
    c.setPosition(std::clamp(position, 0, RTB_.document()->characterCount() - 1));
    return c.charFormat();
}

QTextCharFormat CheckTriggers::formatAtCaret() const
{
    const QTextCursor caret = RTB_.textItem()->textCursor();
    if (!caret.hasSelection())
        return caret.charFormat();
    return formatAt(caret.selectionStart() + 1);
}

bool CheckTriggers::selectionGoesBeyondMistake() const
{
    const QTextCursor caret = RTB_.textItem()->textCursor();
    if (!caret.hasSelection())
        return false;
    // Stops at the first character past the mistake: no longer than the word.
    for (int i = caret.selectionStart(); i < caret.selectionEnd(); ++i) {
        if (!isFoundMistake(formatAt(i + 1)))
            return true;
    }
    return false;
}

void CheckTriggers::restartTypeDelay()
{
    if (!Timer4_)
        return;
    Timer4_->stop();
    if (Timer4_->interval() > 0)
        Timer4_->start();
}

// ------------------------------------------------------------------ keys

void CheckTriggers::keyDown(RichTextControl::KeyEvent& e)
{
    const int vk = keys::virtualKey(e.key, e.text);
    if (vk == keys::Escape) {
        escape();
        e.handled = true;
        return;
    }
    // The keyboard's right click: the menu key or Shift+F10.
    if (e.key == Qt::Key_Menu || (e.key == Qt::Key_F10 && (e.modifiers & Qt::ShiftModifier))) {
        e.handled = true;
        suggestionsFromKeyboard();
        return;
    }
    // The What Now? choices from any page of the suggestions, by one key.
    if (panels_.suggestionsUp() && !(e.modifiers & (Qt::ControlModifier | Qt::AltModifier)) &&
        keys::isWhatNowKey(e.key, e.text)) {
        e.handled = true;
        panels_.whatNowFromSuggestions();
        return;
    }
    // A found mistake is not typed over: it is changed through its suggestions, or by hand
    // after a left click. The caret may still be moved away, and a selection that takes in
    // more than the mistake (Select All, then Delete) is the writer's to change.
    if (!keys::isNavigation(e.key) && !keys::isModifierOnly(e.key) &&
        isFoundMistake(formatAtCaret()) && !selectionGoesBeyondMistake()) {
        RTB_.SetSelStart(RTB_.SelStart());
        e.handled = true;
        return;
    }
    s_.kpKey = vk;
    s_.Caution = false;
    panels_.hidePictureAndHelp();
    // Typing on: the sound-alikes of the last word are no longer wanted.
    if (panels_.homophonePanelUp())
        panels_.closeHomophonePanel();
    if (panels_.suggestionsUp())
        return; // the release closes the panel
    if (s_.Busy && RTB_.SelStart() < s_.RedEnd) {
        checker_.placeCaret(s_.RedEnd);
        e.guarded = true;
        return;
    }
    s_.kStart = RTB_.SelStart();
    const int selection = RTB_.SelLength();
    if (panels_.whatNowUp()) {
        e.handled = true;
        return;
    }
    restartTypeDelay();
    speech_.KpWord.clear();

    if (vk == keys::Back || vk == keys::Space || vk == keys::Right || vk == keys::Delete) {
        const int caret = s_.kStart;
        if (vk == keys::Back && selection == 0 && caret >= 1 &&
            isFoundMistake(formatAt(caret - 1))) {
            // Backspace just after a found mistake: the caret goes in front of the word.
            int pos = caret - 1;
            while (pos >= 1 && isFoundMistake(formatAt(pos)))
                --pos;
            RTB_.SetSelStart(pos);
            e.handled = true;
            return;
        }
        if (isHandFix(formatAtCaret()) && Timer5_) {
            Timer5_->setInterval(1);
            Timer5_->start();
            timer5Started_ = true;
        }
    }

    if (s_.Busy) {
        if ((vk == keys::Back || vk == keys::Left || vk == keys::Up) && RTB_.SelStart() == 0)
            RTB_.SetSelStart(1);
        if (isBeingCheckedWord(formatAtCaret())) {
            // Inside the word under check: the key goes in after it as a space.
            checker_.placeCaret(RTB_.SelStart() + 2);
            e.key = Qt::Key_Space;
            e.text = QStringLiteral(" ");
            e.guarded = true;
        } else if (vk == keys::Back || vk == keys::Left || vk == keys::Up) {
            // Nothing before the word under check moves while its search runs.
            e.key = Qt::Key_Right;
            e.text.clear();
        }
    }
}

void CheckTriggers::keyPress(RichTextControl::KeyEvent& e)
{
    if (e.text.isEmpty())
        return;
    const QChar ch = e.text[0];
    if (s_.Sentence && isSentenceEnd(ch))
        s_.DotIt = true;
    if (panels_.suggestionsUp())
        return;
    s_.Hom = false;
    s_.Moh = false;
    s_.kStart = RTB_.SelStart();

    const int code = text_codec::cp1252Byte(ch.unicode());
    const bool wordCharacter = ch.isLetterOrNumber() || ch == u'\'' || (code >= 192 && code <= 255);
    if (wordCharacter && isHandFix(formatAtCaret())) {
        // A word corrected by hand is checked at every keystroke.
        RTB_.SetSelText(QString(ch));
        e.handled = true;
        const int caret = RTB_.SelStart();
        checker_.CatchWord(caret, true);
        checker_.placeCaret(caret);
        return;
    }

    const auto text = RTB_.textView();
    for (int i = s_.kStart; i < text.size(); ++i) {
        const QChar c = text[i];
        const int b = text_codec::cp1252Byte(c.unicode());
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
            c == u'\'' || (b >= 224 && b <= 246))
            return; // typing in the middle of the text
    }
    s_.Rectify = false;
}

void CheckTriggers::keyUp(RichTextControl::KeyEvent& e)
{
    // The keys that open the suggestions from the keyboard do not close them again.
    if (e.autoRepeat || e.key == Qt::Key_Menu || e.key == Qt::Key_F10)
        return;
    handleKeyUp(keys::virtualKey(e.key, e.text), e.key, e.text, e.modifiers);
}

void CheckTriggers::handleKeyUp(int vk, int qtKey, const QString& text,
                                Qt::KeyboardModifiers modifiers)
{
    // Keys are ignored while What Now? waits: its word is not checked again.
    if (panels_.whatNowUp())
        return;
    if (panels_.suggestionsUp()) {
        panels_.closeSuggestions();
        const auto t = RTB_.textView();
        const int caret = RTB_.SelStart();
        if (caret >= 1 && caret <= t.size() && t[caret - 1] == u' ')
            RTB_.SetSelStart(caret + 1);
        return;
    }
    if (s_.Busy && RTB_.SelStart() < s_.RedEnd)
        checker_.placeCaret(s_.RedEnd);
    s_.kStart = RTB_.SelStart();
    const int selection = RTB_.SelLength();
    const Qt::KeyboardModifiers mods =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);

    if (!keys::isArrow(vk)) {
        s_.Caret = RTB_.SelStart();
        if (vk == 0 || keys::endsWord(qtKey, text)) {
            s_.HoldIt = true;
            RTB_.FreezeRedraw();
            checker_.CatchWord(s_.Caret - 1, true);
            RTB_.ReleaseRedraw();
            s_.HoldIt = false;
        } else if (mods == Qt::NoModifier && (vk == keys::PageUp || vk == keys::PageDown)) {
            if (VBar_)
                VBar_->setValue(std::max(RTB_.GetLineFromChar(RTB_.SelStart()), 1));
        } else if (mods == Qt::ControlModifier && vk == keys::End) {
            RTB_.setFocus();
            checker_.ScrollPastEnd();
        } else if (mods == Qt::ControlModifier && vk == keys::Home) {
            if (VBar_)
                VBar_->setValue(std::max(RTB_.GetLineFromChar(RTB_.SelStart()), 1));
        }
        return;
    }

    if (mods == Qt::ShiftModifier)
        return; // a selection made with Shift and the arrows is never checked
    const int k = RTB_.SelStart();
    const int c = s_.Caret;
    const auto t = RTB_.textView();
    const auto boundaryAt = [&t](int oneBased) {
        return oneBased >= 1 && oneBased <= t.size() && keys::isBoundary(t[oneBased - 1]);
    };
    const bool sideways = vk == keys::Left || vk == keys::Right;
    if (!sideways || std::abs(k - c) >= 3) {
        bool crossed = !sideways;
        if (vk == keys::Left) {
            for (int i = (c == 0 ? 1 : c); i >= k && !crossed; --i)
                crossed = boundaryAt(i);
        } else if (vk == keys::Right) {
            for (int i = (c == 1 ? 2 : c); i <= k && !crossed; ++i)
                crossed = boundaryAt(i);
        }
        if (crossed && selection == 0)
            checker_.CatchWord(s_.Caret, true);
        checker_.placeCaret(k, selection);
        return;
    }

    // One or two characters.
    if (isFoundMistake(formatAt(k)) || isFoundMistake(formatAt(k + 1)) ||
        (k >= 1 && isFoundMistake(formatAt(k - 1)))) {
        // Step over the found mistake to its edge.
        int pos = k;
        const int end = RTB_.document()->characterCount() - 1;
        if (vk == keys::Left) {
            while (pos >= 1 && isFoundMistake(formatAt(pos)))
                --pos;
        } else {
            while (pos < end && isFoundMistake(formatAt(pos + 1)))
                ++pos;
        }
        RTB_.Select(pos, selection);
        return;
    }
    if (boundaryAt(k))
        checker_.CatchWord(vk == keys::Left ? k : k - 1, true);
    checker_.placeCaret(k, selection);
}

void CheckTriggers::escape()
{
    if (panels_.whatNowUp())
        return;
    if (panels_.suggestionsUp()) {
        panels_.escapeChoices();
        return;
    }
    if (!s_.CancelCheck) {
        s_.CancelCheck = true;
        return;
    }
    s_.HoldIt = false;
    checker_.reset();
    panels_.reloadFromBackup();
}

// ------------------------------------------------------------------ timers

void CheckTriggers::TypeDelayElapsed()
{
    if (Timer4_)
        Timer4_->stop();
    if (s_.Check)
        return;
    s_.HoldIt = false;
    const auto text = RTB_.textView();
    const int caret = RTB_.SelStart();
    if (RTB_.SelLength() == 0 && caret == text.size() && caret >= 1 && text[caret - 1] >= u'a' &&
        text[caret - 1] <= u'z') {
        // As if a space had been typed after the last word.
        s_.spaceOn = true;
        handleKeyUp(keys::Space, Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier);
        checker_.placeCaret(RTB_.SelStart() + 1, 0, true);
    }
}

void CheckTriggers::RecheckElapsed()
{
    if (Timer5_)
        Timer5_->stop();
    const int c = s_.Caret;
    s_.Caret = RTB_.SelStart();
    if (RTB_.SelLength() == 0) {
        checker_.CatchWord(c + 2, true);
        checker_.placeCaret(s_.Caret);
    }
    if (RTB_.SelLength() == 0) {
        checker_.CatchWord(s_.Caret - 2, true);
        checker_.placeCaret(s_.Caret);
    }
}

void CheckTriggers::SetTypeDelay()
{
    const QString prompt = QStringLiteral("Seconds from last key-press before check");
    const auto answer =
        panels_.input(prompt, InputRequest{prompt, QStringLiteral("Type delay"), QString()});
    if (!answer || answer->trimmed().isEmpty())
        return;
    QString shown = answer->trimmed();
    double seconds = leadingNumber(shown);
    if (!(seconds >= kMinTypeDelay)) {
        seconds = kMinTypeDelay;
        shown = QString::number(kMinTypeDelay);
    } else if (seconds > kMaxTypeDelay) {
        seconds = kMaxTypeDelay;
        shown = QString::number(kMaxTypeDelay);
    }
    if (Timer4_)
        Timer4_->setInterval(static_cast<int>(std::lround(seconds * 1000)));
    if (labTypDel_)
        labTypDel_->setText(QStringLiteral("Type delay ") + shown);
    settings_.WriteSetting(settings::TypeDly, shown);
}

void CheckTriggers::loadTypeDelay()
{
    const double seconds = settings_.ReadNumber(settings::TypeDly);
    if (Timer4_)
        Timer4_->setInterval(std::max(0, static_cast<int>(std::nearbyint(seconds * 1000))));
    if (labTypDel_)
        labTypDel_->setText(QStringLiteral("Type delay ") +
                            settings_.ReadSetting(settings::TypeDly).value_or(QString()));
}

// ------------------------------------------------------------------ mouse

void CheckTriggers::mouseDown(RichTextControl::MouseEvent& e)
{
    (void)e;
    s_.MouseStart = RTB_.SelStart();
    if (panels_.suggestionsUp() || s_.Busy)
        return;
    if (const auto size = RTB_.SelFontSize())
        s_.KeepSz = static_cast<int>(std::lround(*size));
    panels_.closeEditPanel();
}

void CheckTriggers::mouseMove(RichTextControl::MouseEvent& e)
{
    if (e.buttons == Qt::NoButton || e.buttons == Qt::LeftButton)
        s_.RB = 0;
}

void CheckTriggers::mouseUp(RichTextControl::MouseEvent& e)
{
    if (panels_.suggestionsUp() || s_.Busy)
        return;
    s_.RX = e.pos.x();
    s_.RY = e.pos.y();
    if (e.button == Qt::RightButton)
        s_.RB = 1;
}

void CheckTriggers::doubleClick(RichTextControl::MouseEvent& e)
{
    if (s_.RB)
        e.handled = true;
}

void CheckTriggers::suggestionsFromKeyboard()
{
    if (panels_.whatNowUp())
        return;
    if (!panels_.suggestionsUp()) {
        // As a right click on the word: a caret just before it counts as in it.
        if (!isFoundMistakeWord(formatAtCaret()) &&
            isFoundMistakeWord(formatAt(RTB_.SelStart() + 1)))
            RTB_.SetSelStart(RTB_.SelStart() + 1);
        if (!isFoundMistakeWord(formatAtCaret())) {
            panels_.beep();
            return;
        }
        s_.kStart = RTB_.SelStart();
        panels_.ShowSuggestions();
    }
    panels_.focusSuggestions();
}

void CheckTriggers::recolourClickedWord(const QTextCharFormat& format)
{
    const int caret = RTB_.SelStart();
    checker_.CatchWord(std::max(caret, 1), false);
    const int from = s_.FStart <= 1 ? 0 : s_.FStart - 2;
    const int length = s_.FFin - s_.FStart + (s_.FStart <= 1 ? 1 : 2);
    checker_.marks().apply(from, length, format);
    RTB_.SetSelStart(caret);
}

void CheckTriggers::click(RichTextControl::MouseEvent& e)
{
    const bool right = e.button == Qt::RightButton;
    if (RTB_.SelLength() != 0)
        return;
    // While What Now? waits the writer may look elsewhere, but nothing is checked or opened:
    // the box still acts on its own word.
    if (panels_.whatNowUp())
        return;
    // With the suggestions open, a click only puts the caret back in their word: the open
    // mistake must not be checked again.
    if (panels_.suggestionsUp() && !s_.Caution) {
        checker_.placeCaret(s_.kStart);
        return;
    }
    if (!right) {
        // The word the caret was in before the click.
        const int clicked = RTB_.SelStart();
        RTB_.FreezeRedraw();
        checker_.CatchWord(s_.MouseStart, true);
        checker_.placeCaret(clicked);
        RTB_.ReleaseRedraw();
    }
    if (s_.Sentence) {
        const auto t = RTB_.textView();
        for (int i = RTB_.SelStart() - 1; i >= 0; --i) {
            if (t[i].isLetterOrNumber())
                break;
            if (isSentenceEnd(t[i])) {
                s_.DotIt = true;
                break;
            }
        }
    }
    if (panels_.suggestionsUp() && !s_.Caution) {
        checker_.placeCaret(s_.kStart);
        return;
    }
    if (isLeftForLater(formatAtCaret()))
        return;
    if (panels_.homophonePanelUp())
        panels_.closeHomophonePanel();

    if (!right) {
        panels_.hidePictureAndHelp();
        if (s_.Busy && RTB_.SelStart() < s_.RedEnd) {
            checker_.placeCaret(s_.RedEnd);
            return;
        }
        const QTextCharFormat f = formatAtCaret();
        if (isBeingChecked(f)) {
            // The check of this word is called off: it goes back to plain text.
            QTextCharFormat plain;
            plain.setForeground(QColor(Qt::black));
            plain.setFontStrikeOut(false);
            recolourClickedWord(plain);
            return;
        }
        if (isHandFix(f))
            return; // typing re-checks it
        if (isFoundMistake(f)) {
            // The writer will correct this word by hand.
            recolourClickedWord(handFixFormat());
            s_.Rectify = true;
            return;
        }
        if (RTB_.SelStart() != s_.Caret)
            s_.Rectify = true;
        if (timer5Started_ && Timer5_) {
            Timer5_->setInterval(5);
            Timer5_->start();
        }
        panels_.refreshToolbar();
        RTB_.setFocus();
        return;
    }

    RTB_.MoveCaretToPoint(e.pos);
    // A right click on the first letter's left half puts the caret just before the word: the
    // word is still the one clicked.
    if (!isFoundMistakeWord(formatAtCaret()) && isFoundMistakeWord(formatAt(RTB_.SelStart() + 1)))
        RTB_.SetSelStart(RTB_.SelStart() + 1);
    const QTextCharFormat f = formatAtCaret();
    if (isFoundMistakeWord(f)) {
        s_.kStart = RTB_.SelStart();
        panels_.ShowSuggestions();
        return;
    }
    // Any other word is checked afresh.
    checker_.CatchWord(std::max(RTB_.SelStart(), 1), false);
    const int start = s_.FStart - 1;
    const int length = s_.FFin - s_.FStart;
    if (length > 0) {
        QTextCursor word(RTB_.document());
        word.setPosition(std::max(start, 0));
        word.setPosition(std::max(start, 0) + 1, QTextCursor::KeepAnchor);
        if (isMarkColour(textColour(word.charFormat())))
            checker_.marks().apply(start, length, unmarkedFormat());
        else {
            QTextCharFormat plain;
            plain.setFontStrikeOut(false);
            plain.setFontUnderline(false);
            checker_.marks().apply(start, length, plain);
        }
    }
    checker_.placeCaret(static_cast<int>(std::lround((s_.FFin + s_.FStart - 2) / 2.0)));
    checker_.CatchWord(s_.FStart, true);
}

} // namespace qm::assistant
