#pragma once

#include "spelling/candidate_search.h"
#include "spelling/never_suggest.h"
#include "spelling/search_clock.h"

#include <QObject>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

// Runs the candidate search of one word on a worker thread, one search at a time, and hands
// the result back on the thread this object lives in (the UI thread).
namespace qm::assistant {

class BestGuessData;

class CandidateRunner : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const qm::spelling::CandidateSearchResult&)>;

    explicit CandidateRunner(QObject* parent = nullptr);
    // Waits for a search still under way; its result is dropped.
    ~CandidateRunner() override;

    // The clock the time limit is read from; it is read on the worker thread.
    void setClock(std::shared_ptr<qm::spelling::SearchClock> clock);
    qm::spelling::SearchClock& clock() { return *clock_; }

    bool running() const { return running_; }

    // Searches started from now on are put best guess first on the worker, with this data, and
    // cut to the short list (at most three pages); none keeps the engine's order and list.
    void setBestGuess(std::shared_ptr<BestGuessData> data) { bestGuess_ = std::move(data); }
    // Searches started from now on leave these words out of their lists, after the ranking;
    // none offers every word.
    void setNeverSuggest(std::shared_ptr<const qm::spelling::NeverSuggest> filter)
    {
        neverSuggest_ = std::move(filter);
    }

    // Starts the search; `done` runs later on this object's thread. Refused (false) while a
    // search runs. `wordBefore` (Windows-1252, or empty) is the word before the searched one in
    // its sentence: the best-guess ranking goes by it.
    bool start(const qm::spelling::CandidateSearchRequest& request, std::string wordBefore,
               std::shared_ptr<const qm::spelling::WordStore> store,
               std::shared_ptr<const qm::spelling::WordList> user,
               std::optional<qm::spelling::SearchClock::time_point> deadline, Done done);

private:
    QThreadPool pool_;
    std::shared_ptr<qm::spelling::SearchClock> clock_;
    std::shared_ptr<BestGuessData> bestGuess_;
    std::shared_ptr<const qm::spelling::NeverSuggest> neverSuggest_;
    bool running_ = false;
};

} // namespace qm::assistant
