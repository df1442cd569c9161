// Cutting a word out of the document and acting on the verdict of the lookup.
#include "assistant/marking_styles.h"
#include "assistant/sentence_end.h"
#include "assistant/spell_checker.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/text_codec.h"
#include "spelling/lookup.h"

#include <QGraphicsTextItem>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

using qm::platform::DialogButtons;
using qm::platform::DialogIcon;
using qm::platform::MessageRequest;
using qm::platform::RichTextControl;
namespace text_codec = qm::platform::text_codec;

namespace qm::assistant {
namespace {

// The Windows-1252 letters and digits (the engine's alphabet).
bool inCodePage(QChar c) { return text_codec::cp1252Byte(c.unicode()) >= 0; }
// A Qt letter or digit counts only when Windows-1252 has a byte for it; any other character ends
// the word.
bool isLetter(QChar c) { return c.isLetter() && inCodePage(c); }
bool isDigit(QChar c) { return c.isDigit() && inCodePage(c); }
// Only the straight apostrophe joins a word; the typographic one (U+2019) ends it.
bool continuesWord(QChar c) { return isLetter(c) || isDigit(c) || c == u'\''; }

// Redraw of the document frozen for the lifetime of the guard.
class Frozen {
public:
    // Copying is deleted, so each freeze gets exactly one release. Held in a std::optional, the
    // guard can be released early with reset().
    explicit Frozen(RichTextControl& rtb) : rtb_(rtb) { rtb_.FreezeRedraw(); }
    ~Frozen() { rtb_.ReleaseRedraw(); }
    Frozen(const Frozen&) = delete;
    Frozen& operator=(const Frozen&) = delete;

private:
    RichTextControl& rtb_;
};

} // namespace

SpellChecker::SpellChecker(const CheckerParts& parts, QObject* parent)
    : QObject(parent), s_(parts.state), speech_(parts.speech), RTB_(parts.RTB),
      panels_(parts.panels), timerDepth_(parts.timerDepth), VBar_(parts.VBar), marks_(parts.RTB),
      queues_(parts.state), runner_()
{
    // The timer may be absent; when it is given, it fires once per start and clears timeOn.
    if (timerDepth_) {
        timerDepth_->setSingleShot(true);
        connect(timerDepth_, &QTimer::timeout, this, [this] { s_.timeOn = false; });
    }
}

// Only an empty selection placed after marking has its format cleaned. If a being-checked or
// mistake colour sits at the caret, it is taken off the cursor's format, or the next typed letters
// would take it.
void SpellChecker::placeCaret(int position, int length, bool afterMarking)
{
    RTB_.Select(position, length);
    if (length != 0 || !afterMarking)
        return;
    QTextCursor c = RTB_.textItem()->textCursor();
    const QTextCharFormat f = c.charFormat();
    if (isBeingChecked(f) || isFoundMistake(f)) {
        c.setCharFormat(withoutMarking(f));
        RTB_.textItem()->setTextCursor(c);
    }
}

// The anchor is at start and the position at start + length. Because the position is kept on
// insert, text typed right at the word's end does not stretch the place.
QTextCursor SpellChecker::placeOf(int start, int length) const
{
    QTextCursor c(RTB_.document());
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    c.setKeepPositionOnInsert(true);
    return c;
}

// Positions here are 1-based. In "the cat" with position 5, the backward scan stops at the space
// (b = 4) and the forward scan runs past the end (e = 8). The word is "cat", with FStart = 5 and
// FFin = 8, one past its last letter.
void SpellChecker::CatchWord(int position, bool check)
{
    const auto text = RTB_.textView();
    const int n = static_cast<int>(text.size());
    if (n == 0)
        return;
    const int p = std::clamp(position, 1, n);

    // Backwards from p (1-based), then forwards from p + 1. A word with a digit in it is
    // never checked, but its bounds are still the ones found.
    int b = p;
    bool digit = false;
    while (b >= 1 && continuesWord(text[b - 1])) {
        digit = digit || isDigit(text[b - 1]);
        --b;
    }
    int e = p + 1;
    while (e <= n && continuesWord(text[e - 1])) {
        digit = digit || isDigit(text[e - 1]);
        // This reads the FFin left by the previous catch; FFin is only overwritten after the loop.
        if (s_.FFin >= 0 && s_.FFin < n && text[s_.FFin] == u' ')
            s_.spaceOn = true;
        ++e;
    }
    // The word is text[b .. e-2] (0-based).
    QString word = text.mid(b, std::max(e - 1 - b, 0));
    s_.FStart = b + 1;
    s_.FFin = s_.FStart + static_cast<int>(word.size()) + (word.isEmpty() ? 1 : 0);
    // Apostrophes at either end are cut off, and FStart and FFin move with them, so the bounds
    // cover the letters only.
    if (word.startsWith(u'\'')) {
        word.remove(0, 1);
        s_.FStart += 1;
    }
    if (word.endsWith(u'\'')) {
        word.chop(1);
        s_.FFin -= 1;
    }

    // After a first letter of either case, each further character must be a lower-case letter. So
    // "CAT", "McKay" and "don't" are never looked up.
    if (!check || digit || word.isEmpty() || !isLetter(word[0]))
        return;
    for (int i = 1; i < word.size(); ++i)
        if (!isLetter(word[i]) || !word[i].isLower())
            return;

    s_.Caret = RTB_.SelStart();
    CheckWord(word);
}

void SpellChecker::CheckWord(const QString& w)
{
    // kStart is the caret when the check began, and most paths put the caret back there. Redraws
    // are frozen only during a document check.
    s_.kStart = RTB_.SelStart();
    std::optional<Frozen> frozen;
    if (s_.Check)
        frozen.emplace(RTB_);
    const int wordStart = s_.FStart - 1;
    const int length = static_cast<int>(w.size());

    // A lone i becomes I and shows the homophones of "eye". The letter keeps the format of the
    // text it was typed in; only a marking colour gives way to the colour around it.
    if (w == QStringLiteral("i") || (w == QStringLiteral("I") && s_.Homo && !s_.Check)) {
        {
            // A typed capital "I" comes here only with homophone help on and outside a document
            // check. Otherwise it goes to the lookup like any other word.
            Frozen f(RTB_);
            QTextCursor c(RTB_.document());
            c.setPosition(wordStart);
            c.setPosition(wordStart + 1, QTextCursor::KeepAnchor);
            QTextCharFormat format = c.charFormat();
            const bool marked = isMarkColour(textColour(format));
            if (marked) {
                format.setForeground(colourAround(*RTB_.document(), wordStart, 1));
                format.setFontUnderline(false);
                format.setFontStrikeOut(false);
            }
            if (w == QStringLiteral("i")) {
                c.insertText(QStringLiteral("I"), format);
            } else if (marked) {
                QTextCharFormat unmark;
                unmark.setForeground(format.foreground());
                unmark.setFontUnderline(false);
                unmark.setFontStrikeOut(false);
                marks_.apply(wordStart, 1, unmark);
            }
            placeCaret(s_.kStart);
        }
        s_.spaceOn = false;
        panels_.ShowHomophones(QStringLiteral("eye"));
        finalSteps(QStringLiteral("I"));
        return;
    }

    // The caret's format tells the lookup whether the writer is inside a hand fix; the word is
    // passed as Windows-1252 bytes.
    const QTextCharFormat atCaret = RTB_.textItem()->textCursor().charFormat();
    qm::spelling::LookupContext context;
    context.homophoneHelp = s_.Homo;
    context.documentCheck = s_.Check;
    context.caretInHandFix = isHandFix(atCaret);
    const std::string bytes = text_codec::toCp1252(w);
    const auto verdict =
        qm::spelling::LookUpWord(bytes, s_.kStart, *s_.store, s_.DicTmp, *s_.User, context).verdict;

    using qm::spelling::Verdict;
    switch (verdict) {
    // Nothing more is done; the freeze ends when frozen goes out of scope.
    case Verdict::NoVerdict:
    case Verdict::NoGroup:
        return;
    // The word gets the left-for-later marking again and the caret returns to Caret, which
    // CatchWord saved. No capitalising is done on this path.
    case Verdict::Kept:
        marks_.apply(wordStart, length, leftForLaterFormat());
        placeCaret(s_.Caret);
        frozen.reset();
        KeepCaretInView();
        return;
    case Verdict::Unknown:
        // Both branches release the freeze first, so markUnknown marks the word and starts any
        // search with redraws on.
        if (isHandFix(atCaret) && s_.Rectify) {
            // The writer is correcting this word by hand: leave it to them.
            frozen.reset();
            placeCaret(s_.kStart);
            KeepCaretInView();
        } else {
            frozen.reset();
            markUnknown(w);
        }
        finalSteps(w);
        return;
    case Verdict::Homophone: {
        // TypeIt is held false while the homophones are shown and then restored; after that the
        // word goes on as a known word.
        panels_.hideHomophonePanels();
        const bool typeIt = s_.TypeIt;
        s_.TypeIt = false;
        panels_.ShowHomophones(w);
        s_.TypeIt = typeIt;
        break;
    }
    case Verdict::Known:
        break;
    }

    // Known (also a homophone).
    bool atTypingEnd = s_.Caret == s_.FFin;
    if (!atTypingEnd && s_.spaceOn && s_.Caret + 1 == s_.FFin) {
        atTypingEnd = true;
        s_.spaceOn = false;
    }
    // When the picture shows, the return below skips the colour clearing that follows.
    if (!s_.Check && atTypingEnd && !isHandFix(atCaret) && !panels_.pictureShowing() &&
        speech_.FullH && panels_.ShowWordPicture(w)) {
        placeCaret(s_.kStart);
        frozen.reset();
        KeepCaretInView();
        if (!w.isEmpty() && s_.Sentence && s_.DotIt)
            CapitaliseSentenceStart(s_.FStart, w);
        return;
    }

    // Earlier mistake colours come off.
    {
        QTextCursor inside(RTB_.document());
        // The probe reads the word's second character, or the only character of a one-letter word
        // (min(start + 1, start) = start).
        const int probe = std::min(wordStart + 1, wordStart + length - 1);
        inside.setPosition(std::max(probe, 0));
        inside.setPosition(std::max(probe, 0) + 1, QTextCursor::KeepAnchor);
        const bool wasHandFix = isHandFix(inside.charFormat());
        // The span reaches one character past each side of the word: start 4 and length 3 give
        // from 3 and span 5. At the document's start, only the following character is added.
        const int from = wordStart >= 1 ? wordStart - 1 : 0;
        const int span = wordStart >= 1 ? length + 2 : length + 1;
        if (wasHandFix)
            marks_.apply(from, span, unmarkedFormat());
        QTextCharFormat black;
        black.setForeground(QColor(Qt::black));
        marks_.applyWhereLeftForLater(from, span, black);
        placeCaret(s_.kStart);
    }
    frozen.reset();
    finalSteps(w);
}

void SpellChecker::markUnknown(const QString& w)
{
    const int wordStart = s_.FStart - 1;
    const int length = static_cast<int>(w.size());
    // During a run, VBusy is raised and the word goes to the late queue instead of starting a
    // search.
    const bool running = runActive_;
    if (running)
        s_.VBusy = true;
    s_.Busy = true;
    // RedEnd records where the marked stretch ends. The caret is placed with afterMarking, so
    // letters typed next do not take the mark.
    marks_.apply(wordStart, length, beingCheckedFormat());
    s_.RedEnd = s_.FFin;
    placeCaret(s_.Caret, 0, true);

    // At the limit, the busy flags are undone; Busy and RedEnd are only reset when no run holds
    // them.
    if (queues_.openMistakes() >= kMaxOpenMistakes) {
        // The word stays marked but is not queued.
        s_.VBusy = false;
        if (!runActive_) {
            s_.Busy = false;
            s_.RedEnd = 0;
        }
        tooManyMistakes();
        return;
    }
    // A word that fits re-arms the limit message, so it shows again the next time the limit is
    // reached.
    limitShown_ = false;
    const QTextCursor place = placeOf(wordStart, length);
    if (running) {
        queues_.queueLate(w, place); // a full late queue leaves the word marked only
        s_.VBusy = false;
        return;
    }
    // Outside a run, the word is queued with its place, which follows later edits, and the search
    // for candidates starts.
    queues_.queueForSearch(w, place);
    FindCandidates(false);
}

void SpellChecker::finalSteps(const QString& w)
{
    if (!w.isEmpty() && s_.Sentence && s_.DotIt)
        CapitaliseSentenceStart(s_.FStart, w);
    KeepCaretInView();
}

void SpellChecker::CapitaliseSentenceStart(int start, const QString& w)
{
    const auto text = RTB_.textView();
    const int n = static_cast<int>(text.size());
    // start is 1-based, so after is the position just past the word: "cat" at 5 gives after = 8.
    const int after = start + static_cast<int>(w.size()); // 1-based index of the next character
    // A word followed straight by a sentence end is left alone, and DotIt stays set.
    if (after >= 1 && after <= n && isSentenceEnd(text[after - 1]))
        return;
    if (!atSentenceStart(text, start - 1) || w.isEmpty())
        return;
    const int first = start - 1;
    if (first < 0 || first >= n)
        return;
    const QString upper = w.left(1).toUpper();
    // Only a first letter that differs from its capital is rewritten, keeping its format. DotIt is
    // cleared either way, so each pending sentence start is capitalised once.
    if (text[first] != upper[0]) {
        const int caret = RTB_.SelStart();
        Frozen f(RTB_);
        QTextCursor c(RTB_.document());
        c.setPosition(first);
        c.setPosition(first + 1, QTextCursor::KeepAnchor);
        const QTextCharFormat format = c.charFormat();
        c.insertText(upper, format);
        placeCaret(caret, 0, true);
    }
    s_.DotIt = false;
}

void SpellChecker::tell(const QString& spoken, const QString& shown, DialogIcon icon)
{
    // Hhide is true only for the duration of the panels_.tell call.
    speech_.Hhide = true;
    panels_.tell(spoken, MessageRequest{shown, QString(), DialogButtons::Ok, icon, std::nullopt});
    speech_.Hhide = false;
}

void SpellChecker::tooManyMistakes()
{
    // The document check stops and is flagged for cancelling; Busy stays on while a run owns it.
    s_.Check = false;
    s_.VBusy = false;
    s_.CancelCheck = true;
    if (!runActive_)
        s_.Busy = false;
    // The message shows once until markUnknown queues a word again; the beep sounds every time.
    if (!limitShown_) {
        limitShown_ = true;
        tell(QStringLiteral("Too many mistakes - Please correct some! OK."),
             QStringLiteral("Too many mistakes - Please correct some!"), DialogIcon::Critical);
    }
    panels_.beep();
}

} // namespace qm::assistant
