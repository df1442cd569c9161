#include "assistant/check_all.h"

#include "assistant/spell_checker.h"
#include "assistant/word_queues.h"
#include "platform/rich_text/rich_text_control.h"

#include <QApplication>
#include <QLabel>

using qm::platform::DialogButtons;
using qm::platform::DialogIcon;
using qm::platform::MessageRequest;

namespace qm::assistant {

namespace {

bool isLetterOrApostrophe(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'\'';
}

} // namespace

CheckAll::CheckAll(const CheckAllParts& parts, QObject* parent)
    : QObject(parent), s_(parts.state), speech_(parts.speech), RTB_(parts.RTB),
      checker_(parts.checker), panels_(parts.panels), notice_(parts.notice),
      choicesUp_(parts.choicesUp)
{
    setObjectName(QStringLiteral("CheckAll"));
    look_.setInterval(20);
    connect(&look_, &QTimer::timeout, this, &CheckAll::reviewWait);
}

void CheckAll::tell(const QString& spoken, const QString& shown)
{
    speech_.Hhide = true;
    panels_.tell(spoken, MessageRequest{shown, QString(), DialogButtons::Ok, DialogIcon::None,
                                        std::nullopt});
    speech_.Hhide = false;
}

void CheckAll::Click()
{
    if (running())
        return;
    keptDicTmp_ = s_.DicTmp;
    panels_.closeEditPanel();
    if (s_.CancelCheck) {
        tell(QStringLiteral("Please correct all your mistakes before rechecking. OK."),
             QStringLiteral("Please correct all your mistakes before rechecking."));
        return;
    }

    const int selStart = RTB_.SelStart();
    const int selLength = RTB_.SelLength();
    if (selLength == 0)
        RTB_.SetSelStart(0);
    RTB_.setEnabled(false);

    const QString prefix =
        selLength > 0 ? QStringLiteral("Checking SELECTED text only\n") : QString();
    tell(prefix + QStringLiteral("Click OK to start. Press Escape to cancel check. OK."),
         prefix + QStringLiteral("Click OK to start.\nPress Esc to cancel check."));

    s_.CancelCheck = false;
    showNotice();
    const QString text = RTB_.Text();
    if (text.isEmpty()) {
        cleanUp(true);
        emit finished();
        return;
    }

    // The words' last letters, found now: the pass only marks words, it never changes the text.
    tokens_.clear();
    nextToken_ = 0;
    const int from = selLength > 0 ? selStart : 0;
    const int to = selLength > 0 ? selStart + selLength : static_cast<int>(text.size());
    for (int i = from; i < to; ++i) {
        if (text[i].unicode() <= 32)
            continue;
        int end = i;
        while (end < to && text[end].unicode() > 32)
            ++end;
        for (int k = end - 1; k >= i; --k) {
            if (isLetterOrApostrophe(text[k])) {
                tokens_.push_back(k + 1);
                break;
            }
        }
        i = end;
    }
    phase_ = Phase::Walking;
    QTimer::singleShot(0, this, &CheckAll::walkNext);
}

void CheckAll::whenSearchesEnd(void (CheckAll::*next)())
{
    disconnect(waitForSearches_);
    if (!checker_.searching()) {
        QTimer::singleShot(0, this, next);
        return;
    }
    waitForSearches_ = connect(&checker_, &SpellChecker::searchesFinished, this, [this, next] {
        disconnect(waitForSearches_);
        QTimer::singleShot(0, this, next);
    });
}

// One word per turn of the event loop, each after the search of the one before has ended.
void CheckAll::walkNext()
{
    if (phase_ != Phase::Walking)
        return;
    if (checker_.searching()) {
        whenSearchesEnd(&CheckAll::walkNext);
        return;
    }
    if (s_.CancelCheck && s_.WordTot >= kMaxOpenMistakes) {
        // The checker has said "Too many mistakes" and set the cancel flag; the words found
        // so far stay pending for the writer to correct, and a new pass waits until then.
        phase_ = Phase::Idle;
        s_.Check = false;
        cleanUp(false);
        emit finished();
        return;
    }
    if (s_.CancelCheck || nextToken_ >= tokens_.size()) {
        endWalk();
        return;
    }
    s_.Check = true;
    RTB_.SetSelStart(tokens_[nextToken_] - 1);
    // Check stays set until the walk ends: the searches it starts end after this turn, and
    // what they searched joins DicTmp so later copies are not searched again.
    checker_.CatchWord(tokens_[nextToken_], true);
    ++nextToken_;
    QTimer::singleShot(0, this, &CheckAll::walkNext);
}

void CheckAll::endWalk()
{
    // No new word is taken while the last searches finish.
    s_.CancelCheck = true;
    phase_ = Phase::Draining;
    whenSearchesEnd(&CheckAll::reviewNext);
}

void CheckAll::reviewNext()
{
    if (phase_ == Phase::Draining) {
        s_.HoldIt = false;
        s_.Check = false;
        s_.CancelCheck = false;
        panels_.beep();
        RTB_.SetSelStart(0);
        s_.Awl = true;
        reviewAt_ = 0;
        phase_ = Phase::Reviewing;
    }
    if (phase_ != Phase::Reviewing)
        return;
    const QString& list = s_.Text1;
    if (reviewAt_ < 0 || reviewAt_ >= list.size() - 1 || list[reviewAt_] != u'*') {
        endReview();
        return;
    }
    const int space = list.indexOf(u' ', reviewAt_ + 1);
    if (space < 0) {
        endReview();
        return;
    }
    const QString word = list.mid(reviewAt_ + 1, space - reviewAt_ - 1);
    const int at = RTB_.Find(word, RTB_.SelStart(), -1, platform::RichTextControl::FindWholeWord);
    if (word.isEmpty() || at < 0) {
        // The word has gone from the document: the rest of the list goes with it.
        endReview();
        return;
    }
    RTB_.Select(at, static_cast<int>(word.size()));
    listBefore_ = list;
    panels_.ShowSuggestions();
    emit reviewing(word);
    look_.start();
}

void CheckAll::reviewWait()
{
    if (choicesUp_ && choicesUp_())
        return;
    look_.stop();
    // A choice that removed the entry leaves the next one at the same "*".
    if (s_.Text1 == listBefore_)
        reviewAt_ = s_.Text1.indexOf(u'*', reviewAt_ + 1);
    reviewNext();
}

void CheckAll::endReview()
{
    look_.stop();
    phase_ = Phase::Idle;
    RTB_.SetSelStart(0);
    s_.markCol = 0;
    s_.Text1 = QStringLiteral("*");
    s_.Awl = false;
    cleanUp(true);
    panels_.refreshToolbar();
    emit finished();
}

void CheckAll::cleanUp(bool restoreDicTmp)
{
    s_.Check = false;
    hideNotice();
    RTB_.setEnabled(true);
    RTB_.setFocus(Qt::OtherFocusReason);
    if (restoreDicTmp)
        s_.DicTmp = keptDicTmp_;
}

void CheckAll::showNotice()
{
    if (!notice_)
        return;
    notice_->setText(QStringLiteral("Checking..."));
    notice_->show();
    notice_->raise();
}

void CheckAll::hideNotice()
{
    if (notice_)
        notice_->hide();
}

} // namespace qm::assistant
