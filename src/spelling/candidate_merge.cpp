/*
 * Merges the ordered candidates with the scored similar words into one suggestion list. Similar
 * words already among the candidates are dropped, and the first one left may be slotted in after
 * the third candidate. The rest follow all candidates, and repeats and anything past
 * kMaxSuggestions are cut. Working lists are views into the two arguments, copied into strings
 * only at the end.
 */
#include "spelling/candidate_merge.h"

#include <algorithm>
#include <unordered_set>

namespace qm::spelling {

std::vector<std::string> mergeSuggestions(const std::vector<std::string>& candidates,
                                          const std::vector<ScoredWord>& nearWords) {
    const std::size_t n = candidates.size();
    const std::size_t filled = nearWords.size();
    std::vector<std::string_view> similar;
    for (const ScoredWord& w : nearWords)
        if (std::find(candidates.begin(), candidates.end(), w.word) == candidates.end())
            similar.push_back(w.word);

    std::vector<std::string_view> order;
    std::size_t nextSimilar = 0;
    // filled counts all near words, including those already among the candidates. Example: five
    // candidates a..e and similar words x, y give a b c x e d y.
    if (n >= 2 && n >= filled && !similar.empty()) {
        const std::string_view first = similar[nextSimilar++];
        for (std::size_t i = 0; i < std::min<std::size_t>(n, 3); ++i)
            order.push_back(candidates[i]);
        if (n == 2) {
            order.push_back(first);
        } else {
            order.push_back(first);
            if (n == 4) {
                order.push_back(candidates[3]);
            } else if (n >= 5) {
                order.push_back(candidates[4]);
                order.push_back(candidates[3]);
                for (std::size_t i = 5; i < n; ++i)
                    order.push_back(candidates[i]);
            }
        }
    } else {
        for (const std::string& c : candidates)
            order.push_back(c);
    }
    for (; nextSimilar < similar.size(); ++nextSimilar)
        order.push_back(similar[nextSimilar]);

    // The best-eight rule can keep one word in two slots: show it once.
    std::vector<std::string> list;
    std::unordered_set<std::string_view> seen;
    for (std::string_view word : order) {
        // The limit is checked before each insertion, and a skipped repeat never takes a slot.
        if (list.size() >= kMaxSuggestions)
            break;
        if (seen.insert(word).second)
            list.emplace_back(word);
    }
    return list;
}

} // namespace qm::spelling
