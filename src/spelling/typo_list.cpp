/*
 * Looks up a typed word in the fixed "misspelling,correction;" text by walking it entry by entry,
 * and moves any correction found to the front of a candidate list.
 */
#include "spelling/typo_list.h"

#include <algorithm>

namespace qm::spelling {

std::optional<std::string_view> typoCorrection(std::string_view word) {
    if (word.empty())
        return std::nullopt;
    // Each pass reads one entry: `at` is always an entry's start, so only a whole misspelling
    // matches; the walk stops once no full entry remains.
    for (std::size_t at = 0; at < TypoList.size();) {
        const std::size_t comma = TypoList.find(',', at);
        const std::size_t semicolon = TypoList.find(';', at);
        if (comma == std::string_view::npos || semicolon == std::string_view::npos)
            break;
        if (TypoList.substr(at, comma - at) == word)
            return TypoList.substr(comma + 1, semicolon - comma - 1);
        at = semicolon + 1;
    }
    return std::nullopt;
}

void applyTypoList(std::string_view word, std::vector<std::string>& candidates) {
    const std::optional<std::string_view> correction = typoCorrection(word);
    if (!correction)
        return;
    // The first equal entry is erased before the correction is inserted at the front.
    const auto listed = std::find(candidates.begin(), candidates.end(), *correction);
    if (listed != candidates.end())
        candidates.erase(listed);
    candidates.insert(candidates.begin(), std::string(*correction));
}

} // namespace qm::spelling
