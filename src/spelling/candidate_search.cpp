/*
 * Runs the suggestion search for one word. It screens out words with two apostrophes and folds
 * case unless the search is deep. It gathers phonetic candidates when a depth is set and the word
 * cuts fully into graphemes, applies the typo list and caps the candidates at kMaxCandidates.
 * Except at the deep search depth, it then merges them with the similarity scan's near words.
 * appendResultBlock writes the searched word and its suggestions into the caller's pending text.
 */
#include "spelling/candidate_search.h"

#include "spelling/candidate_merge.h"
#include "spelling/graphemes.h"
#include "spelling/phonetic_search.h"
#include "spelling/similarity_scan.h"
#include "spelling/typo_list.h"
#include "spelling/windows1252.h"

#include <algorithm>

namespace qm::spelling {

std::chrono::milliseconds phoneticTimeLimit(int depth, bool deep) {
    // Example: depth 25 gives 5000 ms; a deep search gets 20000 ms whatever its depth.
    return std::chrono::milliseconds(deep ? 20000 : depth * 200);
}

CandidateSearchResult searchCandidates(const CandidateSearchRequest& request,
                                       std::shared_ptr<const WordStore> store,
                                       std::shared_ptr<const WordList> user, SearchClock& clock,
                                       std::optional<SearchClock::time_point> deadline) {
    CandidateSearchResult result;
    // Counted on the word as queued, before folding; a deep search never takes this exit.
    if (!request.deep && std::count(request.word.begin(), request.word.end(), '\'') >= 2) {
        result.outcome = SearchOutcome::TwoApostrophes;
        result.searchedWord = toLower1252(request.word);
        return result;
    }
    const std::string w = request.deep ? request.word : toLower1252(request.word);
    result.searchedWord = w;
    // Declared in this scope so the references below stay valid for the whole search when a
    // pointer is null.
    std::optional<WordList> noWords;
    std::optional<WordStore> noStore;
    const WordList& userList = user ? *user : noWords.emplace();
    const WordStore& words = store ? *store : noStore.emplace();

    std::vector<std::string> candidates;
    if (request.depth != 0) {
        const GraphemeCut cut = cutIntoGraphemes(w);
        if (cut.outcome == GraphemeCut::Outcome::TooLong) {
            result.outcome = SearchOutcome::NotARealWord;
            return result;
        }
        // Any other cut outcome leaves candidates empty, and the typo list still runs on the word.
        if (cut.outcome == GraphemeCut::Outcome::Complete) {
            const PhoneticSearch search{w, request.depth, request.deep, words, userList, clock, deadline};
            candidates = phoneticCandidates(search, cut.segments);
        }
    }
    applyTypoList(w, candidates);
    if (candidates.size() > kMaxCandidates)
        candidates.resize(kMaxCandidates);

    // At the deep search depth the capped candidates are the whole answer, with no similarity scan
    // and no merge.
    if (request.depth == kDeepSearchDepth) {
        result.suggestions = std::move(candidates);
        return result;
    }
    const SimilarityScan scan = scanSimilarWords(w, words);
    result.suggestions = mergeSuggestions(candidates, scan.nearWords);
    return result;
}

void appendResultBlock(std::string& pending, std::string_view searchedWord,
                       const std::vector<std::string>& suggestions) {
    // Only an empty list gets an opening '*', and each block's closing '*' opens the next.
    // Example: 'teh' with 'the' and 'ten' turns an empty pending list into '*teh the ten *'.
    if (pending.empty())
        pending.push_back('*');
    pending.append(searchedWord);
    pending.push_back(' ');
    for (const std::string& s : suggestions) {
        pending.append(s);
        pending.push_back(' ');
    }
    pending.push_back('*');
}

} // namespace qm::spelling
