#pragma once

// The candidate search for one unknown word: the phonetic respelling search level by level,
// the typo list, and the similarity scan, giving the ordered list of suggestions.
//
// A pure function of its inputs: it reads an immutable word store and a snapshot of the
// personal dictionary, holds all its working state itself, and may run on a worker thread
// while the UI thread reads the same store. The document side (finding and marking the word,
// the queues, messages) belongs to the caller, which acts on the outcome.

#include "spelling/phonetic_search.h"
#include "spelling/search_clock.h"
#include "spelling/word_list.h"
#include "spelling/word_store.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::spelling {

inline constexpr std::size_t kMaxCandidates = 300;

struct CandidateSearchRequest {
    std::string word;  // the queued word, Windows-1252
    int depth = 25;    // DEPTH: 5 x the user's setting 0..19, or 100 for a deep search
    bool deep = false; // Deep: no length limits, no time limit (with depth 100, no scan either)
};

enum class SearchOutcome {
    Searched,          // `suggestions` is the final list (possibly empty)
    TwoApostrophes,    // the word has two or more apostrophes: delete it from the document
    NotARealWord,      // a grapheme at letter 21 or later: keep it blue, say it is not a real word
};

struct CandidateSearchResult {
    SearchOutcome outcome = SearchOutcome::Searched;
    std::string searchedWord;             // w: the word in lower case (as queued for a deep search)
    std::vector<std::string> suggestions; // in order, each once
};

// Time allowed for the phonetic stage of a run: DEPTH x 200 ms (20 s for a deep search, whose
// levels all run to their end whatever the time).
std::chrono::milliseconds phoneticTimeLimit(int depth, bool deep);

// Searches one word. `deadline`: when the run's time is up (the time limit only cuts the last
// level short); none means no limit. `clock` is read at the points where the time is checked.
CandidateSearchResult searchCandidates(const CandidateSearchRequest& request,
                                       std::shared_ptr<const WordStore> store,
                                       std::shared_ptr<const WordList> user, SearchClock& clock,
                                       std::optional<SearchClock::time_point> deadline);

// Appends the result block of a searched word to the pending list: "*" first when the list
// is empty, then the word and a space, each suggestion followed by a space, and "*".
void appendResultBlock(std::string& pending, std::string_view searchedWord,
                       const std::vector<std::string>& suggestions);

} // namespace qm::spelling
