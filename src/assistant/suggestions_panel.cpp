/*
 * Shows the choices for a misspelt word as a row of slots in a white framed panel, placed under
 * the caret's line or above it. ShowSuggestions first checks the word at the caret against the
 * state's mistake list. It then builds the slot words, lays out the panel from twip sizes scaled
 * to the form, and fills up to five slots. A slot is either a picture with the word beneath it or
 * a large text label. Pointing at a slot announces it by recording or speech. A click applies the
 * word through Corrections, pages to the next five with the More token, or opens What Now?.
 * s_.INDXST holds the page offset, so slot k shows word k + INDXST.
 */
#include "assistant/suggestions_panel.h"

#include "assistant/apply_correction.h"
#include "assistant/key_codes.h"
#include "assistant/marking_styles.h"
#include "assistant/panel_pictures.h"
#include "assistant/pending_list.h"
#include "assistant/slot_label.h"
#include "assistant/word_ending.h"
#include "assistant/word_spot.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/text_codec.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTextCursor>

#include <cmath>

using qm::platform::RichTextControl;
namespace text_codec = qm::platform::text_codec;

namespace qm::assistant {

namespace {

// The four special slot entries that stand for actions or messages rather than spellings.
bool isToken(const QString& w)
{
    return w == kMoreSlot || w == kWhatNowSlot || w == kNothingFoundSlot || w == kQuestionSlot;
}

// Bold Arial. The size is kept at 1 point or more, since scaled sizes can fall below that.
QFont slotFont(double points)
{
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPointSizeF(std::max(points, 1.0));
    return f;
}

} // namespace

SuggestionsPanel::SuggestionsPanel(const SuggestionsPanelParts& parts)
    : QFrame(&parts.form), s_(parts.state), speech_(parts.speech), screen_(parts.screen),
      RTB_(parts.RTB), form_(parts.form), fraText_(parts.fraText), corrections_(parts.corrections),
      pictures_(parts.pictures), voice_(parts.voice)
{
    setObjectName(QStringLiteral("fraWarn"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setMouseTracking(true);

    // The panel's caption: a mouse, saying "point at a slot".
    caption_ = new QLabel(QString::fromUtf8("\xF0\x9F\x96\xB1"), this);
    caption_->setObjectName(QStringLiteral("fraWarnCaption"));
    caption_->move(6, 2);
    // The key that opens What Now? from any page, said where the writer looks.
    keyNote_ = new QLabel(QStringLiteral("Press ? for What now?"), this);
    keyNote_->setObjectName(QStringLiteral("fraWarnKey"));

    // Parented to the form rather than to the panel, so this label can show while the panel itself
    // is hidden during a retry.
    labNtFnd_ = new QLabel(QStringLiteral("Error finding word Please wait"), &form_);
    labNtFnd_->setObjectName(QStringLiteral("labNtFnd"));
    labNtFnd_->setAutoFillBackground(true);
    labNtFnd_->adjustSize();
    labNtFnd_->hide();
    hide();

    // Pointing announces again once the pointer has been over the text.
    connect(&RTB_, &RichTextControl::mouseMove, this,
            [this](RichTextControl::MouseEvent&) { speech_.KpWord.clear(); });
    // A click in the text while the panel is up only puts the caret back in the word, so that
    // the choices still apply to it (the checker's handlers have run by now).
    connect(&RTB_, &RichTextControl::clicked, this, [this](RichTextControl::MouseEvent&) {
        if (isUp() && !s_.Caution)
            RTB_.SetSelStart(openCaret_);
    });
}

// screen_.px() is twips per pixel. toPx divides by it and rounds: with 15 twips per pixel, 3030
// twips gives 202 pixels.
double SuggestionsPanel::px() const
{
    return screen_.px();
}
int SuggestionsPanel::toPx(double twips) const
{
    return static_cast<int>(std::lround(twips / px()));
}
int SuggestionsPanel::formWidthTwips() const
{
    return static_cast<int>(std::lround(form_.width() * px()));
}
bool SuggestionsPanel::editorWider() const
{
    return RTB_.width() > form_.width();
}

// Within a slot the picture comes before the text label. Focus goes to the first visible, enabled
// one found, and nothing receives focus when none qualifies.
void SuggestionsPanel::focusFirstChoice()
{
    for (const auto& [k, slot] : slots_) {
        (void)k;
        for (SlotLabel* w : {slot.picture.data(), slot.label.data()}) {
            if (w && w->isVisibleTo(this) && w->isEnabled()) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }
}

// Returns the picture when the slot has one, then the label, and null for an unknown slot number.
SlotLabel* SuggestionsPanel::slotWidget(int k) const
{
    const auto it = slots_.find(k);
    if (it == slots_.end())
        return nullptr;
    if (it->second.picture)
        return it->second.picture;
    return it->second.label;
}

QLabel* SuggestionsPanel::endingLabel(int index) const
{
    const auto it = endings_.find(index);
    return it == endings_.end() ? nullptr : it->second.data();
}

void SuggestionsPanel::ShowSuggestions()
{
    if (hideWordPicture)
        hideWordPicture();
    fraText_.setEnabled(true);
    // WordTot is raised to at least WordNum so that the loop below covers every word found so far.
    s_.WordTot = std::max(s_.WordTot, s_.WordNum);
    // Holds 200 empty entries. slotWords_[i] is word index i + 1, which is why lookups elsewhere
    // subtract one.
    slotWords_ = QStringList(200, QString());
    const QString w = WordSpot(RTB_);

    bool known = false;
    // MistakeList is read from index 1 up to WordTot, but never beyond 100. The comparison ignores
    // case.
    const int last = std::min(s_.WordTot, 100);
    for (int i = 1; i <= last; ++i) {
        if (!w.isEmpty() && s_.MistakeList[i].compare(w, Qt::CaseInsensitive) == 0) {
            known = true;
            break;
        }
    }
    // An unknown word, or one with no slot list, leads to one retry. findRetry_ is set during the
    // retry, so the nested ShowSuggestions returns quietly on failure instead of retrying again.
    if (!known && !findRetry_) {
        retry();
        return;
    }
    const SlotList list = buildSlotList(s_.Text1, w);
    if (!list.found || w.isEmpty()) {
        if (findRetry_) {
            findRetry_ = false;
            return;
        }
        retry();
        return;
    }
    for (int i = 0; i < list.entries.size() && i < slotWords_.size(); ++i)
        slotWords_[i] = list.entries[i];
    slotCount_ = list.slotCount;
    s_.KInum = slotCount_;
    // With more than five entries only five are shown, and MoreWords tells the state that further
    // pages exist.
    moreWords_ = slotCount_ > 5;
    if (moreWords_)
        slotCount_ = 5;
    s_.MoreWords = moreWords_;
    // Each new word starts again on its first page.
    s_.INDXST = 0;

    unloadSlots();
    layOut(slotCount_);
    for (int k = 1; k <= slotCount_; ++k)
        fillSlot(k, k);
    s_.Moh = true;
    s_.Hom = false;
    // Saved for the click handler in the constructor, which puts the caret back here while the
    // panel is up.
    openCaret_ = RTB_.SelStart();
    raise();
    show();
    // Later labels start at 14 points instead of 14.25.
    firstDisplay_ = false;
}

void SuggestionsPanel::retry()
{
    // The word under the caret has no entry: try the click once more where it was made.
    labNtFnd_->move((form_.width() - labNtFnd_->width()) / 2, fraText_.y() + 20);
    labNtFnd_->raise();
    labNtFnd_->show();
    QString none;
    // ApplyCorrection gets an empty word with the flags true, false, false.
    corrections_.ApplyCorrection(none, true, false, false);
    findRetry_ = true;
    // The caret returns to the point stored in s_.RX and s_.RY. The panel is shown again only if
    // the character there carries the found-mistake format.
    RTB_.MoveCaretToPoint(QPoint(s_.RX, s_.RY));
    QTextCursor at(RTB_.document());
    at.setPosition(RTB_.SelStart());
    if (isFoundMistakeWord(at.charFormat()))
        ShowSuggestions();
    findRetry_ = false;
    labNtFnd_->hide();
}

void SuggestionsPanel::layOut(int slotCount)
{
    // Slot sizes are in twips. Gap is the slot width plus a fifth: 3030 + 606 = 3636.
    tplW_ = 3030;
    tplH_ = 1875;
    tplTop_ = 800;
    captionFont_ = 26;
    suffixFont_ = 26;
    s_.Gap = static_cast<int>(std::lround(tplW_ / 5.0 + tplW_));
    const int count = std::max(slotCount, 1);
    const double W = formWidthTwips();
    double scale = 1;
    // When the editor is wider than the form, the scale fits the slots into the form width less
    // 1000 and can enlarge as well as shrink. tplTop_ is not scaled in this case.
    if (editorWider()) {
        scale = (W - 1000) / (count * double(s_.Gap));
        tplW_ = static_cast<int>(std::lround(tplW_ * scale));
        tplH_ = static_cast<int>(std::lround(tplH_ * scale));
        captionFont_ *= scale;
    } else if (count * double(s_.Gap) > 0.8 * W) {
        scale = 0.7 * W / (count * double(s_.Gap));
        tplTop_ = static_cast<int>(std::lround(tplTop_ * scale));
        tplW_ = static_cast<int>(std::lround(tplW_ * scale));
        tplH_ = static_cast<int>(std::lround(tplH_ * scale));
        captionFont_ *= scale;
    }
    // The ending font follows the scale in every case; the scale is 1 when neither branch ran.
    suffixFont_ *= scale;
    s_.Gap = static_cast<int>(std::lround(tplW_ / 5.0 + tplW_));

    const int panelW = count * s_.Gap + 500;
    QFont cf = caption_->font();
    cf.setPointSizeF(std::max(captionFont_, 1.0));
    caption_->setFont(cf);
    caption_->adjustSize();
    // The note of the What Now? key stays readable: the slots move down to make room for it.
    fitKeyNote(toPx(panelW));
    // The slots start below the key note: its height plus 8 pixels, converted to twips, unless the
    // template top is already lower.
    tplTop_ = std::max(tplTop_, static_cast<int>(std::lround((keyNote_->height() + 8) * px())));
    // The height covers the slot, the space above it, half a slot for the word beneath, and 100
    // twips.
    const int panelH = tplH_ + tplTop_ + tplH_ / 2 + 100;
    resize(toPx(panelW), toPx(panelH));
    placeKeyNote();
    placeHorizontally(panelW);

    // Under the caret's line, or above it when it would pass the text frame's bottom.
    const double py = screen_.py();
    const double editorTop = RTB_.mapTo(&form_, QPoint(0, 0)).y() * py;
    // A caret y of 1 or less falls back to 270 twips.
    double y = RTB_.CaretY() * py;
    if (y <= 1)
        y = 270;
    // The offset below the caret is 40·S·ln S twips, where S is the kept size or the selection's
    // font size, 12 by default. At S = 12 this is about 1193 twips. Clamping S to at least 1 keeps
    // the logarithm from going negative.
    double S = s_.KeepSz > 0 ? s_.KeepSz : RTB_.SelFontSize().value_or(12);
    S = std::max(S, 1.0);
    double top = y + editorTop + 40 * S * std::log(S);
    const double frameBottom = (fraText_.mapTo(&form_, QPoint(0, 0)).y() + fraText_.height()) * py;
    // When the panel would pass the bottom of the text frame, it goes above the caret by its own
    // height plus 200.
    if (top + panelH > frameBottom)
        top = editorTop + y - (panelH + 200);
    // Kept in twips and handed to What Now? as the place to open.
    panelTop_ = static_cast<int>(std::lround(top));
    move(x(), static_cast<int>(std::lround(top / py)));
}

// The note starts at 12 points and shrinks one point at a time, down to 7, while it is wider than
// the room beside the caption.
void SuggestionsPanel::fitKeyNote(int panelWidth)
{
    // Beside the caption, smaller type only on a panel too narrow for it.
    const int room = panelWidth - caption_->width() - 20;
    double size = 12;
    keyNote_->setFont(slotFont(size));
    while (keyNote_->sizeHint().width() > room && size > 7) {
        size -= 1;
        keyNote_->setFont(slotFont(size));
    }
    keyNote_->adjustSize();
}

void SuggestionsPanel::placeKeyNote()
{
    // Right-aligned 8 pixels from the edge, but never overlapping the caption: the note stays at
    // least 12 pixels past the caption's width.
    keyNote_->move(std::max(width() - keyNote_->width() - 8, caption_->width() + 12), 3);
}

void SuggestionsPanel::placeHorizontally(int panelWidth)
{
    const int W = formWidthTwips();
    // Centred on the form by default. When the editor is wider, the panel sits at the left edge
    // unless it already has a positive x. A text frame scrolled to a negative x moves the panel
    // right by that same amount.
    int left = (W - panelWidth) / 2;
    if (editorWider()) {
        left = x() > 0 ? (W - panelWidth) / 2 : 0;
        const int frameLeft = fraText_.x();
        if (frameLeft < 0)
            left = static_cast<int>(std::lround(std::abs(frameLeft) * px()));
    }
    move(toPx(left), y());
}

void SuggestionsPanel::fillSlot(int index, int k)
{
    QString w = slotWords_.value(index - 1);
    const QString whole = w;
    // index is the word's place in slotWords_; k is the slot's position on the panel. Slot 3 with
    // a 3636 gap starts at 250 + 2 × 3636 = 7522 twips.
    const int left = 250 + (k - 1) * s_.Gap;
    Slot& slot = slots_[k];
    slot.word = whole;

    QLabel* ending = nullptr;
    // A word that SplitIt divides gets a hidden ending label. joinedWord later uses it to rebuild
    // the word, and the picture is looked up by the base alone.
    if (!isToken(w) && !w.isEmpty()) {
        const std::string bytes = text_codec::toCp1252(w);
        const SplitResult split = SplitIt(*s_.store, bytes);
        if (!split.base.empty()) {
            ending = new QLabel(this);
            ending->setObjectName(QStringLiteral("Suffix%1").arg(index));
            ending->setText(text_codec::fromCp1252(endingCaption(bytes, split)));
            ending->setFont(slotFont(suffixFont_));
            ending->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            ending->setAutoFillBackground(true);
            ending->resize(toPx(tplW_), toPx(tplH_ / 2.0));
            ending->hide();
            endings_[index] = ending;
            w = text_codec::fromCp1252(split.base);
        }
    }

    // w is the base here when an ending was split off, or the whole word otherwise.
    const QPixmap picture = pictures_.load(w);
    if (!picture.isNull()) {
        auto* ima = new SlotLabel(this);
        ima->setObjectName(QStringLiteral("Ima%1").arg(k));
        ima->setScaledContents(true);
        ima->setPixmap(picture);
        ima->setAccessibleName(whole == kMoreSlot      ? QStringLiteral("More...")
                               : whole == kWhatNowSlot ? QStringLiteral("What now?")
                                                       : whole);
        ima->setGeometry(toPx(left), toPx(tplTop_), toPx(tplW_), toPx(tplH_));
        ima->show();
        connect(ima, &SlotLabel::pointed, this, [this, k] { pointPicture(k); });
        connect(ima, &SlotLabel::clicked, this, [this, k] { clickPicture(k); });
        slot.picture = ima;
        // The word itself under its picture, so the spelling is always in front of the writer.
        // It is the whole word, ending and all: the ending's own label (kept for joining) would
        // only repeat it.
        if (isToken(whole))
            return; // "More" and "What now?" carry their words in their pictures
        // Tokens return before this point, so More and What now? get no word beneath their
        // pictures.
        auto* under = new QLabel(this);
        under->setObjectName(QStringLiteral("Word%1").arg(k));
        under->setAlignment(Qt::AlignCenter);
        under->setText(whole);
        // As large as a word shown without a picture, smaller only when it would not fit.
        double size = firstDisplay_ ? 14.25 : 14;
        under->setFont(slotFont(size));
        while ((under->sizeHint().width() > toPx(tplW_) ||
                under->sizeHint().height() > toPx(tplH_ / 2.0)) &&
               size > 6) {
            size = std::floor(size - 1);
            under->setFont(slotFont(size));
        }
        under->setGeometry(toPx(left), toPx(tplTop_ + tplH_), toPx(tplW_), toPx(tplH_ / 2.0));
        under->show();
        slot.under = under;
        return;
    }

    // No picture: the word itself in large type, blue when a recording of it exists. The
    // whole word is shown, ending and all, since a click applies what the label shows.
    if (ending) {
        // Without a picture the ending label is dropped. joinedWord then returns the slot word as
        // it is, which is what this label shows.
        endings_.erase(index);
        ending->deleteLater();
    }
    auto* lab = new SlotLabel(this);
    lab->setObjectName(QStringLiteral("ImgLab%1").arg(k));
    lab->setAlignment(Qt::AlignCenter);
    // A word with a recording is drawn blue; tokens are never checked for one.
    const bool recorded = !isToken(whole) && !voice_.recordingOf(whole).isEmpty();
    QPalette pal = lab->palette();
    pal.setColor(QPalette::WindowText, recorded ? QColor(0, 0, 255) : QColor(Qt::black));
    lab->setPalette(pal);
    double size = firstDisplay_ ? 14.25 : 14;
    lab->setFont(slotFont(size));
    // Without their pictures the two tokens still say what they do.
    if (whole == kMoreSlot)
        lab->setText(QStringLiteral("More..."));
    else if (whole == kWhatNowSlot)
        lab->setText(QStringLiteral("What now?"));
    else
        lab->setText(whole);
    const int widthPx = toPx(tplW_);
    // Shrinks until the text fits the slot width, with a floor of 1 point.
    while (lab->sizeHint().width() > widthPx && size > 1) {
        size = std::max(std::floor(size - 1), 1.0);
        lab->setFont(slotFont(size));
    }
    lab->resize(widthPx, lab->sizeHint().height());
    // Text-only slots are centred vertically at (tplH_ + 450) / 2 twips.
    lab->move(toPx(left), toPx((tplH_ + 450) / 2.0));
    lab->show();
    connect(lab, &SlotLabel::pointed, this, [this, k] { pointLabel(k); });
    connect(lab, &SlotLabel::clicked, this, [this, k] { clickLabel(k); });
    slot.label = lab;
}

void SuggestionsPanel::ShowMoreSuggestions()
{
    // Example: with 8 entries and 5 slots shown, 3 remain, so 4 slots are filled and the panel
    // narrows to 500 + 4 × Gap. With 12 entries, 7 remain, 5 slots are filled and moreWords_ is
    // set again.
    int remaining = std::abs(s_.KInum - slotCount_);
    int n = 5;
    if (remaining < 5) {
        n = remaining + 1;
        remaining = 0;
    }
    if (remaining != 0)
        moreWords_ = true;
    s_.MoreWords = moreWords_;
    if (n < 5) {
        const int panelW = 500 + s_.Gap * n;
        resize(toPx(panelW), height());
        placeHorizontally(panelW);
        placeKeyNote();
    }
    // Words are taken from slotCount_ + i. The page offset then moves on by five, whatever n was.
    for (int i = 1; i <= n; ++i)
        fillSlot(slotCount_ + i, i);
    s_.INDXST += 5;
    slotCount_ += 5;
    raise();
    show();
}

void SuggestionsPanel::unloadSlots()
{
    // Deleted later: the slot being clicked is still in its own event handler.
    for (auto& [k, slot] : slots_) {
        // Deleting the widgets and clearing the maps straight away means slotWidget and
        // endingLabel return null at once, even though the widgets themselves go later.
        for (QLabel* w : {static_cast<QLabel*>(slot.picture.data()),
                          static_cast<QLabel*>(slot.label.data()), slot.under.data()}) {
            if (w) {
                w->hide();
                w->deleteLater();
            }
        }
    }
    slots_.clear();
    for (auto& [index, label] : endings_) {
        if (label) {
            label->hide();
            label->deleteLater();
        }
    }
    endings_.clear();
}

void SuggestionsPanel::ClearPanel()
{
    unloadSlots();
    hide();
    // Also stops any recording or speech still playing from pointing.
    voice_.stopAll();
}

QString SuggestionsPanel::joinedWord(int index, bool join) const
{
    const QString w = slotWords_.value(index - 1);
    if (!join)
        return w;
    const QLabel* ending = endingLabel(index);
    // A slot without an ending label returns its word unchanged. Otherwise the base from SplitIt,
    // or the whole word when no base comes back, is joined to the label's text.
    if (!ending)
        return w;
    const std::string bytes = text_codec::toCp1252(w);
    const SplitResult split = SplitIt(*s_.store, bytes);
    const std::string base = split.base.empty() ? bytes : split.base;
    return text_codec::fromCp1252(joinEnding(base, text_codec::toCp1252(ending->text())));
}

void SuggestionsPanel::announce(const QString& what, bool speakWhenNoRecording)
{
    // The same text is not announced twice in a row. Moving the mouse over the text clears KpWord,
    // so pointing there and coming back repeats the announcement.
    if (what == speech_.KpWord)
        return;
    voice_.stopAll();
    const QString recording = voice_.recordingOf(what);
    // A recording is preferred. Speech is used only when speakWhenNoRecording is true. KpWord is
    // set even when nothing was heard.
    if (!recording.isEmpty()) {
        voice_.play(recording);
        emit announced(what);
    } else if (speakWhenNoRecording) {
        voice_.say(what);
        emit announced(what);
    }
    speech_.KpWord = what;
}

void SuggestionsPanel::pointPicture(int k)
{
    // Slot k shows the word at k + INDXST on the current page.
    const int index = k + s_.INDXST;
    const QString w = slotWords_.value(index - 1);
    if (w == kQuestionSlot)
        return;
    QString result = w;
    // With speech for everything off, only a recording of the word as stored is played. With it
    // on, More stays silent, What now? says "Now what?" once, and words are joined with their
    // ending before being announced.
    if (speech_.All) {
        if (w == kMoreSlot)
            return;
        if (w == kWhatNowSlot) {
            if (speech_.KpWord != kWhatNowSlot) {
                if (voice_.stopSpeech)
                    voice_.stopSpeech();
                voice_.say(QStringLiteral("Now what?"));
                speech_.KpWord = kWhatNowSlot;
                emit announced(QStringLiteral("Now what?"));
            }
            return;
        }
        result = joinedWord(index, true);
    }
    announce(result, speech_.All);
}

void SuggestionsPanel::pointLabel(int k)
{
    const auto it = slots_.find(k);
    if (it == slots_.end() || !it->second.label)
        return;
    // Tokens shown as text behave as their pictures would.
    if (isToken(it->second.word)) {
        pointPicture(k);
        return;
    }
    announce(it->second.label->text(), speech_.All);
}

void SuggestionsPanel::clickPicture(int k)
{
    const int index = k + s_.INDXST;
    const QString w = slotWords_.value(index - 1);
    if (w == kQuestionSlot || w == kNothingFoundSlot || w.isEmpty())
        return;
    if (w == kMoreSlot && !moreWords_)
        return;
    QString word = joinedWord(index, true);
    // Chosen from the keyboard: the keyboard goes on to the choices.
    QWidget* focus = QApplication::focusWidget();
    const bool keyboard = focus && isAncestorOf(focus);
    unloadSlots();
    if (w == kMoreSlot) {
        moreWords_ = false;
        s_.MoreWords = false;
        ShowMoreSuggestions();
        if (keyboard && isVisible())
            focusFirstChoice();
        return;
    }
    s_.INDXST = 0;
    if (w == kWhatNowSlot) {
        toWhatNow(keyboard);
        return;
    }
    hide();
    voice_.stopAll();
    // Applies the joined word with the Hom and Moh flags; ShowSuggestions set Moh true and Hom
    // false.
    corrections_.ApplyCorrection(word, false, s_.Hom, s_.Moh);
}

void SuggestionsPanel::toWhatNow(bool keyboard)
{
    s_.INDXST = 0;
    hide();
    if (openWhatNow)
        openWhatNow(panelTop_, keyboard);
}

void SuggestionsPanel::openWhatNowNow()
{
    // Does nothing while the panel is not up.
    if (!isUp())
        return;
    unloadSlots();
    // Asked for from the keyboard: the keyboard goes on to the choices.
    toWhatNow(true);
}

void SuggestionsPanel::keyPressEvent(QKeyEvent* e)
{
    // A slot with the keyboard passes the What Now? key on to the panel.
    if (!(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        keys::isWhatNowKey(e->key(), e->text())) {
        e->accept();
        openWhatNowNow();
        return;
    }
    QFrame::keyPressEvent(e);
}

QLabel* SuggestionsPanel::wordUnderPicture(int k) const
{
    const auto it = slots_.find(k);
    return it == slots_.end() ? nullptr : it->second.under.data();
}

void SuggestionsPanel::pointWordPicture()
{
    // Only a recording of s_.lexo is played, with no speech fallback. KpWord is set either way, so
    // the same picture stays quiet until pointing elsewhere clears it.
    if (speech_.KpWord == s_.lexo)
        return;
    const QString recording = voice_.recordingOf(s_.lexo);
    if (!recording.isEmpty()) {
        voice_.stopAll();
        voice_.play(recording);
        emit announced(s_.lexo);
    }
    speech_.KpWord = s_.lexo;
}

void SuggestionsPanel::clickWordPicture()
{
    if (hideWordPicture)
        hideWordPicture();
}

void SuggestionsPanel::clickLabel(int k)
{
    const auto it = slots_.find(k);
    if (it == slots_.end() || !it->second.label)
        return;
    // The caption is read before the slots are unloaded. It is the whole word, since an ending
    // label is never kept for a text-only slot.
    QString caption = it->second.label->text();
    // The tokens act alike whether they show as a picture or as words.
    if (isToken(it->second.word)) {
        clickPicture(k);
        return;
    }
    speech_.KpWord.clear();
    unloadSlots();
    hide();
    voice_.stopAll();
    // Unlike a picture click, a label click applies its caption with all three flags false.
    corrections_.ApplyCorrection(caption, false, false, false);
    s_.INDXST = 0;
}

} // namespace qm::assistant
