#include "assistant/candidate_runner.h"

#include "assistant/assistant_log.h"
#include "assistant/best_guess.h"

#include <exception>
#include <functional>

namespace qm::assistant {

using namespace qm::spelling;

CandidateRunner::CandidateRunner(QObject* parent)
    : QObject(parent), clock_(std::make_shared<SteadySearchClock>())
{
    pool_.setMaxThreadCount(1);
    pool_.setExpiryTimeout(-1);
}

CandidateRunner::~CandidateRunner()
{
    pool_.waitForDone();
}

void CandidateRunner::setClock(std::shared_ptr<SearchClock> clock)
{
    if (clock)
        clock_ = std::move(clock);
}

bool CandidateRunner::start(const CandidateSearchRequest& request, std::string wordBefore,
                            std::shared_ptr<const WordStore> store,
                            std::shared_ptr<const WordList> user,
                            std::optional<SearchClock::time_point> deadline, Done done)
{
    if (running_)
        return false;
    running_ = true;
    std::shared_ptr<SearchClock> clock = clock_;
    pool_.start([this, request, wordBefore = std::move(wordBefore), store = std::move(store),
                 user = std::move(user), clock, deadline, bestGuess = bestGuess_,
                 neverSuggest = neverSuggest_, done = std::move(done)]() mutable {
        CandidateSearchResult result;
        try {
            result = searchCandidates(request, store, user, *clock, deadline);
            // Words never offered go after the ranking, so that what is left keeps its order,
            // and before the cut, so that the short list is never the shorter for them.
            const RankingData* data = nullptr;
            if (bestGuess && result.outcome == SearchOutcome::Searched)
                data = bestGuess->get();
            if (data) {
                std::function<bool(std::string_view)> leftOut;
                if (neverSuggest)
                    leftOut = [&](std::string_view word) {
                        return neverSuggest->blocks(word, store.get());
                    };
                result.suggestions = wordsOf(rankShortList(result.searchedWord, result.suggestions,
                                                           *data, leftOut, {}, wordBefore));
            } else if (neverSuggest) {
                neverSuggest->removeFrom(result.suggestions, store.get());
            }
        } catch (const std::exception& e) {
            // Out of memory in the middle of a search: the word is reported with no suggestions.
            qCWarning(lcAssistant) << "a search ended early:" << e.what();
            result = CandidateSearchResult{};
            result.searchedWord = request.word;
        }
        // Let go of the dictionaries before the result is out: once the UI thread has it, the
        // search holds nothing the writer may replace.
        store.reset();
        user.reset();
        bestGuess.reset();
        neverSuggest.reset();
        // Delivered only while this object lives: a posted call dies with its receiver.
        QMetaObject::invokeMethod(
            this,
            [this, result = std::move(result), done = std::move(done)] {
                running_ = false;
                done(result);
            },
            Qt::QueuedConnection);
    });
    return true;
}

} // namespace qm::assistant
