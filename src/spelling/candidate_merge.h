#pragma once

// Sort and merge: the phonetic and typo candidates with the similar words of the scan into
// the final list of suggestions.

#include "spelling/similarity_scan.h"

#include <string>
#include <vector>

namespace qm::spelling {

inline constexpr std::size_t kMaxSuggestions = 41;

// `candidates`: the ordered phonetic and typo candidates (no repeats). `nearWords`: the similar
// words, sorted by descending score. The first similar word not among the candidates goes
// fourth (third with two candidates) when there are at least two candidates and no fewer
// than similar words; every similar word not among the candidates follows the candidates.
// Each word appears once, and the list stops at 41 words.
std::vector<std::string> mergeSuggestions(const std::vector<std::string>& candidates,
                                          const std::vector<ScoredWord>& nearWords);

} // namespace qm::spelling
