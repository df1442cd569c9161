#pragma once

// Best guess first: puts the word a weak speller most likely meant at the top of the engine's
// suggestions. The engine's list is widened by the dictionary words within two edits of what
// was typed and by the words that sound the same (or nearly), and every candidate is scored by
// how cheaply it turns into what was typed, how common it is, where the engine placed it and
// whether it sounds like what was typed. Every word of the engine's list stays in the result,
// so nothing the engine offered is lost.
//
// RankingData is built once from the word frequency table (a fraction of a second: build it
// on the search worker, not on the UI thread) and is read-only afterwards, so searches on any
// thread may share it.

#include "spelling/near_word_index.h"
#include "spelling/word_frequencies.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm::spelling {

struct RankingWeights {
    double editCost = -2.2;    // per unit of the weighted edit cost from the word to what was typed
    double logCount = 0.3;     // per unit of ln(1 + count in speech)
    double levelBand = -0.5;   // per band of ten SCOWL levels
    double engineListed = 1.3; // the engine listed the word
    double enginePlace = -0.3; // per unit of ln(1 + its place in the engine's list, from 1)
    double equalKey = 1.7;     // the word's sound key equals the typed word's
    int nearKept = 30;         // words within two edits kept, nearest first, then commonest
    int soundKept = 20;        // words of an equal or a one-edit sound key kept, commonest first
    std::size_t longest = 41;  // the longest list given (the engine's own words always stay)
};

class RankingData {
public:
    explicit RankingData(WordFrequencies table);

    const WordFrequencies& table() const { return table_; }
    const NearWordIndex& nearWords() const { return near_; }
    // Numbers (places in the table) of the words whose sound key hashes like `key`.
    void wordsWithKey(std::string_view key, std::vector<std::uint32_t>& out) const;
    std::size_t memoryBytes() const;

private:
    WordFrequencies table_;
    NearWordIndex near_;
    std::vector<std::uint64_t> byKey_; // (hash of the sound key << 32 | word), sorted
};

// The engine's list put in best-guess order and widened. `typed` is the searched word as the
// engine had it (Windows-1252). The result holds each word once and every word of `engineList`.
std::vector<std::string> rankSuggestions(std::string_view typed,
                                         const std::vector<std::string>& engineList,
                                         const RankingData& data,
                                         const RankingWeights& weights = {});

} // namespace qm::spelling
