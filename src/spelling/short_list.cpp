/*
 * Cuts a ranked list down to a short list by score, and strips the scores from the words.
 */
#include "spelling/short_list.h"

#include <algorithm>

namespace qm::spelling {

std::vector<RankedWord> cutToShortList(std::vector<RankedWord> ranked, const ShortListRule& rule)
{
    if (ranked.empty())
        return ranked;
    const double floor = ranked.front().score - rule.margin;
    // Example with margin 5.5 and fewest 4: scores 20, 16, 14, 13, 12 give a floor of 14.5, the
    // first four stay regardless, and 12 stops the loop.
    std::size_t kept = std::min(ranked.size(), std::max<std::size_t>(rule.fewest, 1));
    while (kept < ranked.size() && ranked[kept].score >= floor)
        ++kept;
    ranked.resize(std::min(kept, std::max(rule.most, std::size_t{1})));
    return ranked;
}

std::vector<std::string> wordsOf(std::vector<RankedWord> ranked)
{
    std::vector<std::string> words;
    words.reserve(ranked.size());
    for (RankedWord& r : ranked)
        words.push_back(std::move(r.word));
    return words;
}

} // namespace qm::spelling
