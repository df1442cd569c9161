// The run of candidate searches over the queue: the document side of each word's search.
#include "assistant/marking_styles.h"
#include "assistant/spell_checker.h"
#include "assistant/word_before.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/text_codec.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

using qm::platform::DialogButtons;
using qm::platform::DialogIcon;
namespace text_codec = qm::platform::text_codec;

namespace qm::assistant {

using namespace qm::spelling;

namespace {
bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
} // namespace

void SpellChecker::FindCandidates(bool deep)
{
    if (runActive_)
        return; // the running search takes the new words up
    runActive_ = true;
    deep_ = deep;
    s_.Busy = true;
    s_.timeOn = true;
    const auto limit = phoneticTimeLimit(s_.DEPTH, deep);
    deadline_ = runner_.clock().now() + limit;
    if (timerDepth_) {
        timerDepth_->setInterval(static_cast<int>(limit.count()));
        timerDepth_->start();
    }
    firstWordOfRun_ = true;
    nextWord();
    showWaitingMessages();
}

int SpellChecker::FirstVisibleLineStart() const
{
    const int line = std::max(RTB_.FirstVisibleLine() - 1, 0);
    return std::max(RTB_.LineIndex(line), 0);
}

bool SpellChecker::wholeWordAt(int start, const QString& word) const
{
    const auto text = RTB_.textView();
    const int end = start + static_cast<int>(word.size());
    if (start < 0 || end > text.size())
        return false;
    if (text.mid(start, word.size()).compare(word, Qt::CaseInsensitive) != 0)
        return false;
    if (start > 0 && isAsciiLetter(text[start - 1]))
        return false;
    return end == text.size() || !isAsciiLetter(text[end]);
}

bool SpellChecker::acceptableOccurrence(int start, const QString& word) const
{
    if (!wholeWordAt(start, word))
        return false;
    QTextCursor c(RTB_.document());
    c.setPosition(start);
    c.setPosition(start + 1, QTextCursor::KeepAnchor);
    const QTextCharFormat f = c.charFormat();
    return !isFoundMistakeWord(f) && isBeingCheckedWord(f);
}

int SpellChecker::firstWholeWord(const QString& word) const
{
    const QString lower = word.toLower();
    for (int at = RTB_.Find(lower, 0); at >= 0; at = RTB_.Find(lower, at + 1))
        if (wholeWordAt(at, word))
            return at;
    return -1;
}

SpellChecker::Occurrence SpellChecker::locate(const QString& word, const QTextCursor& place)
{
    // Where the word was marked, unless the writer has changed it since.
    if (!place.isNull() && place.hasSelection() &&
        acceptableOccurrence(place.selectionStart(), word))
        return {place.selectionStart(), static_cast<int>(word.size())};

    // Otherwise the first marked occurrence from the line above the view, then from the top.
    const QString lower = word.toLower();
    const int from = FirstVisibleLineStart() + (firstWordOfRun_ ? 1 : 0);
    for (int start : {from, 0}) {
        for (int at = RTB_.Find(lower, start); at >= 0; at = RTB_.Find(lower, at + 1)) {
            if (acceptableOccurrence(at, word))
                return {at, static_cast<int>(word.size())};
        }
    }
    return {};
}

void SpellChecker::reset()
{
    const bool wasSearching = runActive_;
    ++generation_;
    runActive_ = false;
    deep_ = false;
    limitShown_ = false;
    firstWordOfRun_ = false;
    deadline_.reset();
    lastSearched_.clear();
    wordBefore_.clear();
    inSearch_.clear();
    inSearchPlace_ = QTextCursor();
    waiting_.clear();
    queues_.clear();
    s_.Text1 = QStringLiteral("*");
    s_.Busy = false;
    s_.VBusy = false;
    s_.HoldIt = false;
    s_.RedEnd = 0;
    s_.timeOn = false;
    s_.CancelCheck = false;
    if (timerDepth_)
        timerDepth_->stop();
    if (wasSearching)
        emit searchesFinished();
}

void SpellChecker::nextWord()
{
    // A search started before a reset is still out: the next one starts when it is back.
    if (runner_.running())
        return;
    while (true) {
        if (queues_.empty()) {
            if (s_.WKCount > 0) {
                queues_.FlushLateWords();
                continue;
            }
            endRun();
            return;
        }
        if (s_.WordTot > kMaxOpenMistakes) {
            s_.WordTot = kMaxOpenMistakes;
            queues_.popFront();
            endRun();
            tooManyMistakes();
            return;
        }
        const QString word = queues_.front();
        if (!deep_ && word.count(u'\'') >= 2) {
            const Occurrence at = locate(word, queues_.frontPlace());
            if (at.found()) {
                QTextCursor c(RTB_.document());
                c.setPosition(at.start);
                c.setPosition(at.start + at.length, QTextCursor::KeepAnchor);
                c.removeSelectedText();
            }
            queues_.popFront();
            firstWordOfRun_ = false;
            waiting_.append({QString(),
                             {QStringLiteral("This word - ") + word +
                                  QStringLiteral(" - has more than one apostrophe\n") +
                                  QString(21, u' ') + QStringLiteral("It has been deleted"),
                              QString(), DialogButtons::Ok, DialogIcon::Critical, std::nullopt},
                             0});
            continue;
        }
        const Occurrence at = deep_ ? Occurrence{} : locate(word, queues_.frontPlace());
        if (!deep_ && !at.found()) {
            // The writer has changed or removed the word meanwhile.
            queues_.popFront();
            continue;
        }
        CandidateSearchRequest request;
        request.word = text_codec::toCp1252(word);
        request.depth = s_.DEPTH;
        request.deep = deep_;
        // The word before helps the ranking; a deep search of the word goes by the one its
        // first search had, so both orders agree (or, with none, by its first occurrence).
        const int context =
            at.found() || wordBefore_.contains(word) ? at.start : firstWholeWord(word);
        if (context >= 0) {
            const int from = std::max(0, context - kWordBeforeReach);
            wordBefore_[word] =
                text_codec::toCp1252(wordBefore(RTB_.textView().mid(from, context - from)));
        }
        inSearch_ = word;
        inSearchPlace_ = queues_.frontPlace();
        emit wordSearchStarted(word);
        const quint64 generation = generation_;
        runner_.setBestGuess(s_.BestGuess ? s_.bestGuessData : nullptr);
        runner_.setNeverSuggest(wordsNeverOffered(s_));
        runner_.start(request, wordBefore_.value(word), s_.store, s_.User, deadline_,
                      [this, generation](const CandidateSearchResult& r) {
                          if (generation == generation_) {
                              applyResult(r);
                              return;
                          }
                          // Searched in a document that has since been emptied or replaced.
                          if (runActive_) {
                              nextWord();
                              showWaitingMessages();
                          }
                      });
        return;
    }
}

void SpellChecker::applyResult(const CandidateSearchResult& result)
{
    if (!runActive_)
        return;
    // The result belongs to the word that was searched, whatever the queue holds by now (the
    // counts start again when the last pending mistake is dealt with).
    const QString word = inSearch_;
    if (!queues_.empty() && queues_.front() == word)
        queues_.popFront();
    lastSearched_ = word;
    const int caret = RTB_.SelStart();
    const int selection = RTB_.SelLength();
    const Occurrence at = deep_ ? Occurrence{} : locate(word, inSearchPlace_);

    if (!deep_ && !at.found()) {
        // The writer has changed or removed the word meanwhile: its result applies to nothing.
        if (s_.Text1 == QStringLiteral("*"))
            restartCountsFromQueue(s_);
    } else if (result.outcome == SearchOutcome::NotARealWord) {
        if (at.found())
            marks_.apply(at.start, at.length, leftForLaterFormat());
        s_.DicTmp.append(text_codec::toCp1252(word));
        const bool last = queues_.empty() && s_.WKCount == 0;
        waiting_.append({QStringLiteral("This is not a real word! OK."),
                         {word + QStringLiteral(" is not a real word!"), QString(),
                          DialogButtons::Ok, DialogIcon::None, std::nullopt},
                         last ? 2 : 0});
    } else {
        std::string pending = text_codec::toCp1252(s_.Text1);
        appendResultBlock(pending, result.searchedWord, result.suggestions);
        s_.Text1 = text_codec::fromCp1252(pending);
        if (deep_) {
            if (s_.DEPTH != kDeepSearchDepth)
                s_.Deep = false;
        } else if (at.found()) {
            marks_.apply(at.start, at.length, foundMistakeFormat());
        }
    }
    placeCaret(caret, selection, true);
    firstWordOfRun_ = false;
    emit wordSearched(word);
    nextWord();
    showWaitingMessages();
}

void SpellChecker::endRun()
{
    runActive_ = false;
    s_.VBusy = false;
    s_.Busy = false;
    if (s_.Check && !lastSearched_.isEmpty())
        s_.DicTmp.append(text_codec::toCp1252(lastSearched_));
    s_.RedEnd = 0;
    s_.timeOn = false;
    if (s_.DEPTH != kDeepSearchDepth)
        s_.Deep = false;
    deep_ = false;
    if (timerDepth_) {
        timerDepth_->stop();
        timerDepth_->setInterval(s_.DEPTH * 200);
    }
    emit searchesFinished();
}

void SpellChecker::showWaitingMessages()
{
    // Shown after the queue has moved on: a box that waits for the writer holds up no search.
    while (!waiting_.isEmpty()) {
        const Waiting w = waiting_.takeFirst();
        tell(w.spoken, w.shown.text, w.shown.icon);
        for (int i = 0; i < w.beeps; ++i)
            panels_.beep();
    }
}

} // namespace qm::assistant
