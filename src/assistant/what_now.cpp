/*
 * Builds and runs the What Now? frame, five rows of caption and picture: leave the word, add it to
 * own words, go back to the suggestions, delete it, or search deeper. open shrinks the rows to fit
 * the screen room, places the frame at the suggestions panel's height, and records the word at the
 * caret as a text cursor selection plus the caret's offset inside it. Each choice first calls
 * backToWord to put the caret back into that word. It then acts through AssistantState,
 * Corrections, the personal word list or the suggestions panel.
 */
#include "assistant/what_now.h"

#include "assistant/assistant_log.h"
#include "assistant/apply_correction.h"
#include "assistant/panel_pictures.h"
#include "assistant/pending_list.h"
#include "assistant/slot_label.h"
#include "assistant/suggestions_panel.h"
#include "assistant/word_spot.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/room_keeper.h"
#include "platform/text_codec.h"
#include "platform/spoken_prompts.h"
#include "spelling/personal_dictionary.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace text_codec = qm::platform::text_codec;

namespace qm::assistant {

namespace {
// DeepSearch raises DEPTH to this for one word; a DEPTH above 99 already counts as the deepest.
constexpr int kDeepSearchDepth = 100;
// The frame's size and rows, twips.
constexpr int kFrameWidth = 4800;
constexpr int kFrameHeight = 4200;
constexpr int kRowTop = 500;
constexpr int kRowHeight = 720;
constexpr int kPictureSize = 600;
constexpr int kRows = 5;
constexpr double kCaptionPoints = 14;
constexpr double kSmallestPoints = 6;
} // namespace

WhatNowFrame::WhatNowFrame(const WhatNowParts& parts)
    : QFrame(&parts.form), s_(parts.state), speech_(parts.speech), screen_(parts.screen),
      RTB_(parts.RTB), form_(parts.form), fraText_(parts.fraText), corrections_(parts.corrections),
      panel_(parts.panel), pictures_(parts.pictures), prompts_(parts.prompts), voice_(parts.voice),
      userDictionary_(parts.userDictionary)
{
    setObjectName(QStringLiteral("fraWtNw"));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QFrame#fraWtNw { background: rgb(128,128,255); border: 2px solid rgb(64,64,160); }"));
    caption_ = new QLabel(QStringLiteral("What Now?"), this);
    caption_->setObjectName(QStringLiteral("fraWtNwCaption"));

    // Copies the label and picture made by addChoice into that row's member pointers.
    const auto row = [](SlotLabel*& label, SlotLabel*& picture, const Choice& made) {
        label = made.label;
        picture = made.picture;
    };
    row(labWtLv_, imgWhat1_,
        addChoice(QStringLiteral("labWtLv"), QStringLiteral("Leave it"),
                  QStringLiteral("background: yellow; color: black;"), QStringLiteral("imgWhat1"),
                  QStringLiteral("What1"), 0));
    row(labLkAd_, imgWhat3_,
        addChoice(QStringLiteral("labLkAd"), QStringLiteral("Add to own words"),
                  QStringLiteral("background: black; color: white;"), QStringLiteral("imgWhat3"),
                  QStringLiteral("What3"), 1));
    row(labLkBack_, Image1_,
        addChoice(QStringLiteral("labLkBack"), QStringLiteral("<< Go back <<"),
                  QStringLiteral("background: rgb(0,255,0); color: black;"),
                  QStringLiteral("Image1"), QStringLiteral("WhatBack"), 2));
    row(labLkDel_, Image2_,
        addChoice(QStringLiteral("labLkDel"), QStringLiteral("Delete wrong word"),
                  QStringLiteral("background: rgb(255,128,0); color: black;"),
                  QStringLiteral("Image2"), QStringLiteral("WhatDel"), 3));
    row(labLkLevel_, Image5_,
        addChoice(QStringLiteral("labLkLevel"), QStringLiteral("Deep search"),
                  QStringLiteral("background: cyan; color: black;"), QStringLiteral("Image5"),
                  QStringLiteral("WhatDeep"), 4));

    layOut(1.0);
    // Disabled until the switch allows adding.
    setAddingAllowed(false);

    // The caption passes true, so LeaveIt also re-enables the text frame and stops the voice; the
    // picture does not.
    connect(labWtLv_, &SlotLabel::clicked, this, [this] { LeaveIt(true); });
    connect(imgWhat1_, &SlotLabel::clicked, this, [this] { LeaveIt(false); });
    for (SlotLabel* l : {labLkAd_, imgWhat3_})
        connect(l, &SlotLabel::clicked, this, [this] { AddOwnWord(); });
    for (SlotLabel* l : {labLkBack_, Image1_})
        connect(l, &SlotLabel::clicked, this, [this] { GoBack(); });
    for (SlotLabel* l : {labLkDel_, Image2_})
        connect(l, &SlotLabel::clicked, this, [this] { DeleteWrongWord(); });
    for (SlotLabel* l : {labLkLevel_, Image5_})
        connect(l, &SlotLabel::clicked, this, [this] { DeepSearch(); });

    // Pointing: labels speak their captions; pictures forward to their labels, but the deep
    // search picture speaks every time.
    for (SlotLabel* l : {labWtLv_, labLkAd_, labLkBack_, labLkDel_, labLkLevel_})
        connect(l, &SlotLabel::pointed, this, [this, l] { pointChoice(l); });
    // These four pictures speak through their row's label, so the rule against repeating the last
    // word said applies to them too.
    const std::pair<SlotLabel*, SlotLabel*> forwards[] = {
        {imgWhat1_, labWtLv_}, {imgWhat3_, labLkAd_}, {Image1_, labLkBack_}, {Image2_, labLkDel_}};
    for (const auto& [picture, label] : forwards) {
        SlotLabel* to = label;
        connect(picture, &SlotLabel::pointed, this, [this, to] { pointChoice(to); });
    }
    // Unlike pointChoice, this skips the KpWord check, so it speaks on every pointing, and it
    // stops speech only through stopSpeech when that is set.
    connect(Image5_, &SlotLabel::pointed, this, [this] {
        if (!speech_.All)
            return;
        if (voice_.stopSpeech)
            voice_.stopSpeech();
        voice_.say(labLkLevel_->text());
        speech_.KpWord = labLkLevel_->text();
        emit announced(labLkLevel_->text());
    });
    hide();
}

WhatNowFrame::Choice WhatNowFrame::addChoice(const QString& labelName, const QString& caption,
                                             const QString& colours, const QString& pictureName,
                                             const QString& pictureFile, int row)
{
    auto* picture = new SlotLabel(this);
    picture->setObjectName(pictureName);
    picture->setFocusPolicy(Qt::NoFocus); // the keyboard goes from caption to caption
    picture->setScaledContents(true);
    picture->setPixmap(pictures_.load(pictureFile));
    picture->setAccessibleName(QString(caption).simplified());

    auto* label = new SlotLabel(this);
    label->setObjectName(labelName);
    label->setText(caption);
    label->setAlignment(Qt::AlignCenter);
    // Kept by row, so layOut can rebuild each label's style sheet with a new font size.
    colours_[row] = colours;
    return {label, picture};
}

void WhatNowFrame::layOut(double scale)
{
    scale_ = scale;
    const double px = screen_.px();
    const auto toPx = [px, scale](double twips) {
        // No size falls below one pixel, however small the scale.
        return std::max(1, static_cast<int>(twips * scale / px));
    };
    resize(toPx(kFrameWidth), toPx(kFrameHeight));
    // At scale 0.3, 14 × 0.3 = 4.2 points is raised to the 6-point floor.
    const double points = std::max(kSmallestPoints, kCaptionPoints * scale);
    caption_->setStyleSheet(QStringLiteral("color: white; font: bold %1pt 'Arial';").arg(points));
    caption_->move(std::max(2, static_cast<int>(10 * scale)),
                   std::max(1, static_cast<int>(4 * scale)));
    caption_->adjustSize();
    const Choice rows[] = {{labWtLv_, imgWhat1_},
                           {labLkAd_, imgWhat3_},
                           {labLkBack_, Image1_},
                           {labLkDel_, Image2_},
                           {labLkLevel_, Image5_}};
    for (int row = 0; row < kRows; ++row) {
        // At full scale the fifth row starts at 500 + 4 × 720 = 3380 twips and ends at 3980,
        // inside the 4200-twip frame.
        const int top = toPx(kRowTop + row * kRowHeight);
        const int side = toPx(kPictureSize);
        rows[row].picture->setGeometry(toPx(200), top, side, side);
        rows[row].label->setStyleSheet(
            QStringLiteral("QLabel { ") + colours_[row] +
            QStringLiteral(" font: bold %1pt 'Arial'; border: 1px solid gray; }"
                           " QLabel:disabled { color: gray; }")
                .arg(points));
        // 1000 + 3600 twips leaves a 200-twip right margin, matching the picture's left one.
        rows[row].label->setGeometry(toPx(1000), top, toPx(kFrameWidth - 1200), side);
    }
}

SlotLabel* WhatNowFrame::choice(const QString& objectName) const
{
    // Captions first, then pictures; an unknown name gives nullptr.
    for (SlotLabel* l : {labWtLv_, labLkAd_, labLkBack_, labLkDel_, labLkLevel_, imgWhat1_,
                         imgWhat3_, Image1_, Image2_, Image5_}) {
        if (l->objectName() == objectName)
            return l;
    }
    return nullptr;
}

// The caption stands for both widgets, because setAddingAllowed always switches them together.
bool WhatNowFrame::addingAllowed() const { return labLkAd_->isEnabled(); }

void WhatNowFrame::setAddingAllowed(bool on)
{
    labLkAd_->setEnabled(on);
    imgWhat3_->setEnabled(on);
}

void WhatNowFrame::open(int panelTopTwips, bool keyboard)
{
    // On a small screen the rows shrink together until the whole frame fits the window's part
    // of it, the last choice included.
    const QRect room = qm::platform::roomFor(*this);
    const double px = screen_.px();
    // Example: at 15 twips per pixel, a room 200 pixels high gives 3000 / 4200, about 0.71, unless
    // the width ratio is smaller.
    const double full =
        std::min({1.0, room.width() * px / kFrameWidth, room.height() * px / kFrameHeight});
    if (full != scale_)
        layOut(full);
    const int left = (fraText_.width() - width()) / 2 + fraText_.x();
    int top = static_cast<int>(std::lround(panelTopTwips / px)) + fraText_.y();
    // When the frame would run past the window's bottom, it moves up to the top of the rich text
    // control.
    if (top + height() > form_.height())
        top = RTB_.mapTo(&form_, QPoint(0, 0)).y();
    move(std::max(left, 0), std::max(top, 0));
    qm::platform::keepInRoom(*this);

    const WordBounds b = WordSpotBounds(RTB_);
    // As a QTextCursor selection, the word's bounds follow edits made to the document while the
    // frame is open.
    word_ = QTextCursor(RTB_.document());
    word_.setPosition(b.start);
    word_.setPosition(b.start + b.length, QTextCursor::KeepAnchor);
    // Clamped to 0..length, so a caret just outside the word maps to its nearest end.
    caretInWord_ = std::clamp(RTB_.SelStart() - b.start, 0, b.length);
    raise();
    show();
    if (keyboard)
        labWtLv_->setFocus(Qt::OtherFocusReason);
}

void WhatNowFrame::hideEvent(QHideEvent* e)
{
    // The keyboard goes back to the page rather than into a hidden frame.
    QWidget* focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus))
        RTB_.setFocus(Qt::OtherFocusReason);
    QFrame::hideEvent(e);
}

bool WhatNowFrame::backToWord()
{
    // Fails when no word was recorded or the word has since gone, leaving an empty selection; the
    // callers then only hide the frame.
    if (word_.isNull() || !word_.hasSelection())
        return false;
    const int start = word_.selectionStart();
    // Offset cut to the word's present length: offset 5 in a word now 3 letters long lands at its
    // end.
    RTB_.SetSelStart(start + std::min(caretInWord_, word_.selectionEnd() - start));
    return true;
}

void WhatNowFrame::pointChoice(SlotLabel* label)
{
    if (!speech_.All || !label->isEnabled())
        return;
    QString caption = label->text();
    // Go back is spoken without its arrows, and that shorter form is what KpWord remembers.
    if (label == labLkBack_)
        caption = QStringLiteral("Go back");
    // The last word said is not repeated, so moving over the same choice stays quiet.
    if (caption == speech_.KpWord)
        return;
    voice_.stopAll();
    voice_.say(caption);
    speech_.KpWord = caption;
    emit announced(caption);
}

void WhatNowFrame::leaveWord()
{
    QString w = WordSpot(RTB_);
    s_.DicTmp.append(text_codec::toCp1252(w));
    s_.markCol = kMarkColBlue;
    hide();
    const bool keep = s_.CancelCheck;
    // CancelCheck is forced on for this one correction and then set back to its earlier value.
    s_.CancelCheck = true;
    corrections_.ApplyCorrection(w, true, false, false);
    s_.CancelCheck = keep;
}

void WhatNowFrame::LeaveIt(bool fromLabel)
{
    if (!backToWord()) {
        hide();
        return;
    }
    if (fromLabel) {
        fraText_.setEnabled(true);
        voice_.stopAll();
    }
    leaveWord();
}

void WhatNowFrame::addWordAtCaret()
{
    QString w = WordSpot(RTB_);
    const std::string word = text_codec::toCp1252(w);
    const std::string file = QFile::encodeName(userDictionary_).toStdString();
    std::error_code error;
    const bool written = qm::spelling::appendPersonalWord(file, word, error);
    // Applied whether or not the file write worked.
    corrections_.ApplyCorrection(w, false, false, false);
    std::optional<std::string> text;
    // On success the list in memory is rebuilt from the whole file as read back; a failed write or
    // read falls through, with error holding the reason.
    if (written)
        text = qm::spelling::readPersonalDictionary(file, error);
    if (text) {
        s_.User = std::make_shared<const qm::spelling::WordList>(*text);
        return;
    }
    // The list in memory takes the word for this run whatever happened to the file, and the
    // writer is told it will not be there next time.
    qCInfo(lcAssistant) << "personal word list not written:" << error.message().c_str();
    // Copies the current list, or starts an empty one when there is none, then adds the word.
    auto user =
        std::make_shared<qm::spelling::WordList>(s_.User ? *s_.User : qm::spelling::WordList());
    user->append(word);
    s_.User = std::move(user);
    prompts_.tell(QStringLiteral("Your word could not be kept in your word list. OK."),
                  QStringLiteral("Your word could not be kept in your word list for next time.\n") +
                      QString::fromStdString(error.message()));
}

void WhatNowFrame::AddOwnWord()
{
    // Both the caption and the picture route here, and they are always enabled together.
    if (!labLkAd_->isEnabled())
        return;
    if (!backToWord()) {
        hide();
        return;
    }
    fraText_.setEnabled(true);
    voice_.stopAll();
    addWordAtCaret();
    hide();
}

void WhatNowFrame::GoBack()
{
    voice_.stopAll();
    hide();
    // The suggestions reopen only when the word is still there to go back to.
    if (!backToWord())
        return;
    panel_.ShowSuggestions();
}

void WhatNowFrame::DeleteWrongWord()
{
    fraText_.setEnabled(true);
    voice_.stopAll();
    hide();
    if (!backToWord())
        return;
    QString token = kDeleteToken;
    corrections_.ApplyCorrection(token, true, false, false);
}

void WhatNowFrame::DeepSearch()
{
    if (!backToWord()) {
        hide();
        return;
    }
    s_.Busy = true;
    s_.Deep = true;
    // Both flags are dropped again and nothing else changes.
    if (s_.DEPTH > 99) {
        prompts_.tell(QStringLiteral("You are already searching at the deepest level. OK."),
                      QStringLiteral("You are already searching at the deepest level"));
        if (voice_.stopSpeech)
            voice_.stopSpeech();
        s_.Busy = false;
        s_.Deep = false;
        return;
    }
    // The earlier depth comes back after the search, so the deeper level lasts for this word only.
    const int keptDepth = s_.DEPTH;
    s_.DEPTH = kDeepSearchDepth;
    const int caret = RTB_.SelStart();
    const QString w = WordSpot(RTB_);
    removePendingEntry(s_.Text1, w);
    hide();
    showDeepNotice(w);

    // The caret goes back to its place before the callback and again after it, so ShowSuggestions
    // opens at the same spot.
    RTB_.SetSelStart(caret);
    // Busy stays set until the callback returns; with no callback set, the search is skipped but
    // the suggestions still reopen.
    if (runDeepSearch)
        runDeepSearch(w);
    s_.Busy = false;

    s_.DEPTH = keptDepth;
    hideDeepNotice();
    RTB_.SetSelStart(caret);
    panel_.ShowSuggestions();
    hide();
    s_.Deep = false;
}

void WhatNowFrame::showDeepNotice(const QString& word)
{
    // Made once, as a child of the main window, and then reused.
    if (!notice_) {
        notice_ = new QLabel(&form_);
        notice_->setObjectName(QStringLiteral("labDeepSearching"));
        notice_->setAlignment(Qt::AlignCenter);
        notice_->setAutoFillBackground(true);
    }
    notice_->setText(QStringLiteral("\n\n  Deep  \n  searching  \n  ") + word +
                     QStringLiteral("  \n\n  - please WAIT!  \n\n"));
    // In the margin left of the text frame, shrunk until it fits there.
    const int room = std::max((form_.width() - fraText_.width()) / 2, 40);
    int points = 10;
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(points);
    notice_->setFont(f);
    notice_->setStyleSheet(QStringLiteral("background: white; color: black;"));
    notice_->adjustSize();
    // Steps down one point at a time from 10 until the notice fits or reaches 1 point.
    while (notice_->width() > room && points > 1) {
        f.setPointSize(--points);
        notice_->setFont(f);
        notice_->adjustSize();
    }
    // Centred in the space left of the text frame, never past the window's left edge, and centred
    // vertically.
    notice_->move(std::max((fraText_.x() - notice_->width()) / 2, 0), (form_.height() - notice_->height()) / 2);
    notice_->raise();
    notice_->show();
}

void WhatNowFrame::hideDeepNotice()
{
    if (notice_)
        notice_->hide();
}

} // namespace qm::assistant
