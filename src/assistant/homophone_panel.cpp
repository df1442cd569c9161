/*
 * Shows the dictionary's sound-alikes of a checked word as a row of clickable slots over the main
 * window. ShowHomophones splits off any ending and reads the word's line of the store's Warn text
 * through homophoneGroup. It then drops words the dictionary lacks or the never-offered filter
 * blocks, and lists the rest with a question slot between each two. layOut scales the template
 * picture to the window and places the panel under or above the caret, and fillSlot builds each
 * slot's picture or large word, hint and ending. Pointing at a slot speaks it, and clicking clears
 * the panel before passing the word to the corrections; the flags and the last spoken word live in
 * the shared assistant and speech state.
 */
#include "assistant/homophone_panel.h"

#include "assistant/apply_correction.h"
#include "assistant/assistant_log.h"
#include "assistant/panel_pictures.h"
#include "assistant/pending_list.h"
#include "assistant/slot_label.h"
#include "assistant/word_ending.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/text_codec.h"
#include "spelling/windows1252.h"
#include "spelling/word_store.h"

#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace text_codec = qm::platform::text_codec;

namespace qm::assistant {

namespace {

// The pictures' top edge, in twips below the panel's top; the ending, hint and note rows stack
// below the pictures from here.
constexpr double kPictureTop = 450;
// A Warn line longer than this is damaged, not a group of sound-alikes.
constexpr std::size_t kMaxGroupLine = 400;
// The hints' row under the pictures, as a share of a picture's height: two lines of small type.
constexpr double kHintRow = 0.45;

// Bold Arial at the given size; a size under one point becomes one, so a heavily scaled-down panel
// never asks for a zero or negative font.
QFont bigFont(double points)
{
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPointSizeF(std::max(points, 1.0));
    return f;
}

// Looks the word up in the store's group for its lower-cased first character; a group of 0 from
// Targ counts as not found without a lookup, and an empty word is never a dictionary word.
bool isDictionaryWord(const qm::spelling::WordStore& store, const std::string& word)
{
    if (word.empty())
        return false;
    const int group = qm::spelling::Targ(qm::spelling::lowerCase1252(word[0]));
    return group != 0 && store.findWord(group, word).has_value();
}

} // namespace

// Finds the word's offset in Warn, backs up to the character after the previous newline, reads to
// the next CR or LF, then splits that line on single spaces; runs of spaces add no empty words.
// For a line "there their they're" found at "their", the result is {there, their, they're}.
std::vector<std::string> homophoneGroup(const qm::spelling::WordStore& store, std::string_view word)
{
    std::vector<std::string> out;
    const auto found = store.findInWarn(word);
    if (!found)
        return out;
    const std::string& warn = store.Warn();
    const std::size_t lineStart = warn.rfind('\n', *found);
    std::size_t i = lineStart == std::string::npos ? 0 : lineStart + 1;
    std::size_t lineEnd = warn.find_first_of("\r\n", i);
    if (lineEnd == std::string::npos)
        lineEnd = warn.size();
    // Only the line holding the word is measured, not the whole list.
    if (lineEnd - i > kMaxGroupLine) {
        qCInfo(lcAssistant) << "a homophone line of" << lineEnd - i << "characters is skipped";
        return out;
    }
    std::string current;
    for (; i < lineEnd; ++i) {
        if (warn[i] == ' ') {
            if (!current.empty())
                out.push_back(std::move(current));
            current.clear();
        } else {
            current += warn[i];
        }
    }
    if (!current.empty())
        out.push_back(std::move(current));
    return out;
}

// The panel starts hidden, with a white background and black text; the note for words beyond the
// slots is a hidden child label whose text, set later, decides whether layOut gives it a row.
HomophonePanel::HomophonePanel(const HomophonePanelParts& parts)
    : QFrame(&parts.form), s_(parts.state), speech_(parts.speech), screen_(parts.screen),
      RTB_(parts.RTB), form_(parts.form), fraText_(parts.fraText), corrections_(parts.corrections),
      pictures_(parts.pictures), voice_(parts.voice)
{
    setObjectName(QStringLiteral("fraHomophones"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    moreNote_ = new QLabel(this);
    moreNote_->setObjectName(QStringLiteral("labMoreHomophones"));
    moreNote_->hide();
    hide();
}

// Divides by the screen's twips per pixel and rounds to the nearest; with px 15, 3000 twips become
// 200 pixels.
int HomophonePanel::toPx(double twips) const
{
    return static_cast<int>(std::lround(twips / screen_.px()));
}

// Slot indexes are 1-based like slotWord; an index outside 1..slot count gives null, and the
// QPointer also reads null once the widget has been destroyed.
SlotLabel* HomophonePanel::slotWidget(int index) const
{
    return index >= 1 && index <= int(slots_.size()) ? slots_[index - 1].widget.data() : nullptr;
}

QLabel* HomophonePanel::endingLabel(int index) const
{
    return index >= 1 && index <= int(slots_.size()) ? slots_[index - 1].ending.data() : nullptr;
}

QLabel* HomophonePanel::hintLabel(int index) const
{
    return index >= 1 && index <= int(slots_.size()) ? slots_[index - 1].hint.data() : nullptr;
}

// Empty when hints are off, there is no hint source, or the slot is a question slot; otherwise the
// word goes to the hint lookup in Windows-1252 and the answer comes back as a QString.
QString HomophonePanel::hintOf(const QString& word) const
{
    if (!s_.HomHints || !s_.hints || word == kQuestionSlot)
        return {};
    return text_codec::fromCp1252(std::string(s_.hints->hint(text_codec::toCp1252(word))));
}

void HomophonePanel::ClearPanel()
{
    // Later: a click on a slot clears the panel from inside the slot's own handler.
    for (Slot& slot : slots_) {
        // The three kinds of widget go through one list; each is hidden at once but deleted by
        // deleteLater, so a widget whose own signal started the clearing still exists until
        // control returns to the event loop.
        for (QLabel* w :
             {static_cast<QLabel*>(slot.widget.data()), slot.ending.data(), slot.hint.data()}) {
            if (w) {
                w->hide();
                w->deleteLater();
            }
        }
    }
    // The slot words go with the slots, so SlotCount reads 0 and slotWord gives an empty string
    // until the next group is shown.
    slots_.clear();
    slotWords_.clear();
    moreNote_->clear();
    moreNote_->hide();
    hide();
}

void HomophonePanel::ShowHomophones(const QString& word)
{
    // The caret position is kept and put back at the end, so showing the panel leaves the
    // selection where the writer had it.
    const int caret = RTB_.SelStart();
    // Caution is set before any check, so it stays set even when no group is shown.
    s_.Caution = true;
    if (hideWordPicture)
        hideWordPicture();
    // Clearing first means an early return below leaves the panel empty and hidden rather than
    // showing the previous word's group.
    ClearPanel();
    // The template size is restored on every call; layOut scales these three in place, so without
    // the reset each showing would shrink the last one further.
    picW_ = 3000;
    picH_ = 1875;
    font_ = 26;

    std::string w = text_codec::toCp1252(word);
    std::string caption;
    // When SplitIt finds a base, the ending becomes the caption shown under each slot, and only
    // the base is looked up.
    const SplitResult split = SplitIt(*s_.store, w);
    if (!split.base.empty()) {
        caption = endingCaption(w, split);
        w = split.base;
    }
    std::string lower = w;
    for (char& c : lower)
        c = qm::spelling::lowerCase1252(c);
    std::vector<std::string> group = homophoneGroup(*s_.store, lower);
    // A damaged list may name words the dictionary lacks: they are left out, never offered.
    const auto unknown = std::remove_if(group.begin(), group.end(), [this](const std::string& g) {
        return !isDictionaryWord(*s_.store, g);
    });
    if (unknown != group.end()) {
        qCInfo(lcAssistant) << "homophone line of" << word << "names" << int(group.end() - unknown)
                            << "unknown words; left out";
        group.erase(unknown, group.end());
    }
    // Words never offered are left out, the writer's own among them: only the rest are shown.
    if (const auto filter = wordsNeverOffered(s_)) {
        const auto never = std::remove_if(group.begin(), group.end(), [&](const std::string& g) {
            return filter->blocks(g, s_.store.get()) ||
                   (!caption.empty() && filter->blocks(joinEnding(g, caption)));
        });
        group.erase(never, group.end());
    }
    // With fewer than two words there is no choice to offer; the panel stays cleared and hidden,
    // and Hom and Moh are left as they were.
    if (group.size() < 2) {
        qCDebug(lcAssistant) << "no two sound-alikes to show for a word marked as having them";
        return;
    }
    // The cap is on words, not slots: three words make five slots (word, question, word, question,
    // word), and ten words make nineteen.
    const int shown = std::min<int>(int(group.size()), kMaxWords);
    for (int i = 0; i < shown; ++i) {
        if (i > 0)
            slotWords_ << kQuestionSlot;
        slotWords_ << text_codec::fromCp1252(group[std::size_t(i)]);
    }
    // click reads these flags back and passes them to ApplyCorrection with the chosen word.
    s_.Hom = true;
    s_.Moh = false;

    // With 12 words and a cap of 10 the note reads "and 2 more"; the text is set before layOut,
    // which sizes the note's row from it.
    if (int(group.size()) > shown)
        moreNote_->setText(QStringLiteral("and %1 more").arg(int(group.size()) - shown));

    // One hinted word is enough to add the hint row to the panel's height.
    const bool withHints = std::any_of(slotWords_.cbegin(), slotWords_.cend(),
                                       [this](const QString& w) { return !hintOf(w).isEmpty(); });
    layOut(!caption.empty(), withHints);
    // Slots are sized after layOut, which reads only slotWords_, and before fillSlot, which
    // indexes slots_ from 1.
    slots_.resize(std::size_t(slotWords_.size()));
    for (int i = 1; i <= slotWords_.size(); ++i)
        fillSlot(i, text_codec::fromCp1252(caption), !caption.empty());
    show();
    raise();
    RTB_.SetSelStart(caret);
}

// Works in twips, turning form and widget pixels into twips with the screen's px and py, and
// writes back to picW_, picH_ and font_, which fillSlot then uses.
void HomophonePanel::layOut(bool withEnding, bool withHints)
{
    const double px = screen_.px();
    const double py = screen_.py();
    // The count is of slots, question slots included, and at least one, so an empty list never
    // divides by zero.
    const int count = std::max(1, int(slotWords_.size()));
    const double W = form_.width() * px;
    const bool editorWider = RTB_.width() > form_.width();
    // When the editor is wider than the form the whole form width is usable; otherwise only 80% of
    // it.
    const double available = editorWider ? W : 0.8 * W;
    // Example: 12000 twips of space and five slots of 3000 need 15000, so the scale is 0.8 and the
    // picture becomes 2400 by 1500 with a 20.8-point font; when the editor is wider, 1000 twips
    // come off first, giving 11000/15000, about 0.73.
    if (available <= count * picW_) {
        // Never a zero or negative scale, however narrow the window.
        const double scale =
            std::max((available - (editorWider ? 1000 : 0)) / (count * picW_), 0.05);
        picW_ *= scale;
        picH_ *= scale;
        font_ *= scale;
    }
    // The ending row is a third of the picture's height.
    const double endingH = withEnding ? picH_ / 3 : 0;
    const double hintH = withHints ? picH_ * kHintRow : 0;
    const double noteH = moreNote_->text().isEmpty() ? 0 : 400;
    // 250 twips of margin on each side, matching where fillSlot puts the first slot; the height
    // adds the top gap, pictures, optional rows and 100 twips at the bottom.
    const double panelW = count * picW_ + 500;
    const double panelH = picH_ + kPictureTop + endingH + hintH + noteH + 100;

    // Centred on the form; when the text frame's x is negative, the panel is set that far in from
    // the left instead.
    double left = (W - panelW) / 2;
    if (fraText_.x() < 0)
        left = std::abs(fraText_.x()) * px;

    // Under the caret's line, about one line down, or above it when it would pass the text
    // frame's bottom. A font size of zero or less counts as one point (no logarithm of it).
    const double docTop = RTB_.mapTo(&form_, QPoint(0, 0)).y() * py;
    double y = RTB_.CaretY() * py;
    if (y <= 0)
        y = 270;
    // KeepSz wins when positive; otherwise the selection's font size, or 12 when there is none. At
    // 12 points the drop is 40 × 12 × ln 12, about 1193 twips; at one point ln 1 is 0, so the
    // panel's top sits at the caret's line.
    double S = s_.KeepSz > 0 ? s_.KeepSz : RTB_.SelFontSize().value_or(12);
    S = std::max(S, 1.0);
    double top = docTop + y + 40 * S * std::log(S);
    const double frameBottom = (fraText_.mapTo(&form_, QPoint(0, 0)).y() + fraText_.height()) * py;
    // Flipped above, the panel's bottom ends 200 twips above the caret's y.
    if (top + panelH > frameBottom)
        top = docTop + y - panelH - 200;
    setGeometry(toPx(left), static_cast<int>(std::lround(top / py)), toPx(panelW),
                static_cast<int>(std::lround(panelH / py)));
    if (!moreNote_->text().isEmpty()) {
        // Half the panel font, never under 8 points, spanning the panel less its two 250-twip
        // margins.
        moreNote_->setFont(bigFont(std::max(font_ / 2, 8.0)));
        moreNote_->setGeometry(
            toPx(250), static_cast<int>(std::lround((kPictureTop + picH_ + endingH + hintH) / py)),
            toPx(panelW - 500), static_cast<int>(std::lround(noteH / py)));
        moreNote_->setAlignment(Qt::AlignCenter);
        moreNote_->show();
    }
}

// The index is 1-based; the box is in pixels, starting 250 twips in and one picture width further
// per slot, so slot 3 with 3000-twip pictures starts 6250 twips in.
void HomophonePanel::fillSlot(int index, const QString& caption, bool withEnding)
{
    const double py = screen_.py();
    Slot& slot = slots_[std::size_t(index - 1)];
    const QString w = slotWords_.value(index - 1);
    // slot.word starts as the bare word and changes only if the ending joins onto it below.
    slot.word = w;
    const QRect box(toPx(250 + (index - 1) * picW_),
                    static_cast<int>(std::lround(kPictureTop / py)), toPx(picW_),
                    static_cast<int>(std::lround(picH_ / py)));

    auto* widget = new SlotLabel(this);
    widget->setObjectName(QStringLiteral("Ima%1").arg(index));
    widget->setAlignment(Qt::AlignCenter);
    widget->setGeometry(box);
    const QPixmap picture = pictures_.load(w);
    // A loaded picture is stretched to the box, and the word goes to the accessible name, since no
    // text is drawn.
    if (!picture.isNull()) {
        widget->setScaledContents(true);
        widget->setPixmap(picture);
        widget->setAccessibleName(w == kQuestionSlot ? QStringLiteral("?") : w);
    } else {
        // No picture (or an unreadable one): the word, or the question mark, in large type.
        widget->setText(w == kQuestionSlot ? QStringLiteral("?") : w);
        // The question mark gets twice the size; the type then shrinks a whole point at a time
        // until the text fits the box width or reaches 6 points.
        double size = w == kQuestionSlot ? font_ * 2 : font_;
        widget->setFont(bigFont(size));
        while (widget->sizeHint().width() > box.width() && size > 6) {
            size = std::floor(size - 1);
            widget->setFont(bigFont(size));
        }
    }
    widget->show();
    slot.widget = widget;
    // A question slot gets no signals, hint or ending, so pointing at it or clicking it does
    // nothing.
    if (w == kQuestionSlot)
        return;
    // The index is captured by value, so each handler reaches its own slot through point and
    // click, which check it against slots_ again.
    connect(widget, &SlotLabel::pointed, this, [this, index] { point(index); });
    connect(widget, &SlotLabel::clicked, this, [this, index] { click(index); });

    // The hint under the word, below the ending's row when the panel has one.
    slot.hintText = hintOf(w);
    if (!slot.hintText.isEmpty()) {
        auto* hint = new QLabel(slot.hintText, this);
        hint->setObjectName(QStringLiteral("Hint%1").arg(index));
        hint->setWordWrap(true);
        hint->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The ending row is reserved for every slot when the group has an ending, whether or not
        // this word takes it, so all hints sit at one height.
        const int top =
            box.bottom() + 1 + (withEnding ? static_cast<int>(std::lround(picH_ / 3 / py)) : 0);
        hint->setGeometry(box.x(), top, box.width(),
                          static_cast<int>(std::lround(picH_ * kHintRow / py)));
        QFont f = bigFont(font_ * 0.6);
        f.setBold(false);
        hint->setFont(f);
        // Two lines at most: a long hint gets smaller type, never cut off.
        while (hint->heightForWidth(box.width()) > hint->height() && f.pointSizeF() > 6) {
            f.setPointSizeF(f.pointSizeF() - 1);
            hint->setFont(f);
        }
        hint->show();
        slot.hint = hint;
    }

    // The checked word's ending on each sound-alike that takes it.
    if (caption.isEmpty())
        return;
    // The joined form must itself be a dictionary word; if not, the slot keeps the bare word and
    // gets no ending label.
    const std::string joined = joinEnding(text_codec::toCp1252(w), text_codec::toCp1252(caption));
    if (!isDictionaryWord(*s_.store, joined))
        return;
    // A click then puts the joined form in place, ending included.
    slot.word = text_codec::fromCp1252(joined);
    auto* ending = new QLabel(caption, this);
    ending->setObjectName(QStringLiteral("Suffix%1").arg(index));
    // At the template font of 26 this is 20.25 points, and it scales with font_.
    ending->setFont(bigFont(font_ * 20.25 / 26));
    ending->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ending->setGeometry(box.x(), box.bottom() + 1, box.width(),
                        static_cast<int>(std::lround(picH_ / 3 / py)));
    ending->show();
    slot.ending = ending;
}

void HomophonePanel::point(int index)
{
    // Does nothing for an out-of-range slot or when pointed at the word it last spoke, so repeated
    // pointing does not repeat the speech.
    if (index < 1 || index > int(slots_.size()))
        return;
    const QString what = slots_[std::size_t(index - 1)].word;
    if (what == speech_.KpWord)
        return;
    // Any speech still going is stopped before the new word.
    voice_.stopAll();
    // The hint follows the word, whichever voice says the word.
    const QString hint = slots_[std::size_t(index - 1)].hintText;
    // A recording of the word is played with the hint after it; without one, the word is said only
    // when speech_.All is set, as "word. hint".
    const QString recording = voice_.recordingOf(what);
    if (!recording.isEmpty())
        voice_.playThenSay(recording, hint);
    else if (speech_.All)
        voice_.say(hint.isEmpty() ? what : what + QStringLiteral(". ") + hint);
    // Kept even when nothing was said, so pointing again at the same word stays silent.
    speech_.KpWord = what;
}

void HomophonePanel::click(int index)
{
    if (index < 1 || index > int(slots_.size()))
        return;
    // The word and both flags are copied before ClearPanel empties slots_.
    QString word = slots_[std::size_t(index - 1)].word;
    const bool hom = s_.Hom;
    const bool moh = s_.Moh;
    ClearPanel();
    voice_.stopAll();
    // Cleared so the next panel speaks its first pointed word even if it matches this one.
    speech_.KpWord.clear();
    corrections_.ApplyCorrection(word, false, hom, moh);
}

} // namespace qm::assistant
