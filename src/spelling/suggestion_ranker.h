#pragma once

// Best guess first: puts the word a weak speller most likely meant at the top of the engine's
// suggestions. The engine's list is widened by the dictionary words within two edits of what
// was typed and by the words that sound the same (or nearly), and every candidate is scored by
// how cheaply it turns into what was typed, how common it is, where the engine placed it and
// whether it sounds like what was typed. Every word of the engine's list stays in the result,
// so nothing the engine offered is lost.
//
// With the word pair table, the word before the mistake counts too: a word that often follows
// it gains, by how much more often than chance.
//
// RankingData is built once from the word frequency table (a fraction of a second: build it
// on the search worker, not on the UI thread) and is read-only afterwards, so searches on any
// thread may share it.

#include "spelling/near_word_index.h"
#include "spelling/short_list.h"
#include "spelling/spelling_edit_cost.h"
#include "spelling/word_frequencies.h"
#include "spelling/word_pairs.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::spelling {

// Tuned on the odd lines of the Birkbeck misspellings only; docs/suggestions.md has the figures.
struct RankingWeights {
    double editCost = -1.742;  // per unit of the weighted edit cost from the word to what was typed
    double logCount = 0.32;    // per unit of ln(1 + count in speech)
    double levelBand = -0.428; // per band of ten SCOWL levels
    double engineListed = 1.266;      // the engine listed the word
    double enginePlace = -0.221;      // per unit of ln(1 + its place in the engine's list, from 1)
    double equalKey = 0.561;          // the word's sound key equals the typed word's
    double lengthGap = 0.171;         // per letter more or fewer than typed
    double otherFirstLetter = -0.024; // the word starts with another letter
    double keyDistance = -0.963;      // per edit between the sound keys (up to 3)
    double otherLastLetter = -0.457;  // the word ends with another letter
    double sharedStart = 0.35;        // per letter the word starts with as typed (up to 4)
    double sharedEnd = 0.15;          // per letter the word ends with as typed (up to 4)
    double holdsTyped = 1.55;         // what was typed is the word with letters left out
    double withinTyped = -0.85;       // the word is what was typed with letters left out
    double letterPairs = 0.95;        // the share of letter pairs the two have in common (Dice)
    // The word is what was typed with two neighbours swapped. Not weighted: 1.5, the best on
    // the tuning lines, put one held-out set's right word out of the first five more often
    // than it brought one in (docs/suggestions.md), so the feature is kept for tuning only.
    double swapped = 0;
    // Per unit of the word's association with the word before (WordPairs::association). Not
    // tuned: no tuning line has a word before it. It equals logCount, so the word before
    // turns how common the word is into how common it is after that word.
    double context = 0.32;
    int nearKept = 30;     // words within two edits kept, nearest first, then commonest
    int soundKept = 40;    // words of an equal or a one-edit sound key kept, commonest first
    int farSoundKept = 40; // words whose sound key is two edits away (same first code) kept
    int respeltKept = 20;  // words one edit from what was typed respelt by ear, commonest first
    EditPrices prices;
    std::size_t longest = 41; // the longest list given (the engine's own words always stay)
};

class RankingData {
public:
    explicit RankingData(WordFrequencies table, std::optional<WordPairs> pairs = std::nullopt);

    const WordFrequencies& table() const { return table_; }
    const NearWordIndex& nearWords() const { return near_; }
    // The word pair table, or null when there is none.
    const WordPairs* pairs() const { return pairs_ ? &*pairs_ : nullptr; }
    // The number of a sound key among the distinct keys of the table's words, or none when
    // no word has it.
    std::optional<std::uint32_t> keyNumber(std::string_view key) const;
    // A word of a sound key: its number (place in the table), its count and its length.
    struct KeyedWord {
        std::uint32_t word;
        std::uint32_t count;
        std::uint32_t length;
    };
    // The words of key number `k`, commonest first (then by number), side by side in memory
    // so that the commonest words of many keys are found without reading the rest.
    std::pair<const KeyedWord*, const KeyedWord*> wordsOfKey(std::uint32_t k) const
    {
        return {wordsByKey_.data() + keyStart_[k], wordsByKey_.data() + keyStart_[k + 1]};
    }
    // The sound keys of the table's words that start like `key` and are within two edits of
    // it, with their distances (keys of one code are not reached). None for a key longer than
    // the longest word the engine searches.
    std::vector<std::pair<std::string, int>> keysNear(std::string_view key) const;
    // The same keys by number.
    std::vector<std::pair<std::uint32_t, int>> keyNumbersNear(std::string_view key) const;
    // The sound key of the table's word number `w`, worked out once when the data is built.
    const std::string& keyOf(std::uint32_t w) const { return keys_[keyOfWord_[w]]; }
    // What the table's find gives for its word number `w`, looked up once.
    const WordFrequency* tableEntryOf(std::uint32_t w) const
    {
        return &table_.entries()[firstOfCase_[w]];
    }

    std::size_t memoryBytes() const;

private:
    WordFrequencies table_;
    std::optional<WordPairs> pairs_;
    NearWordIndex near_;
    std::vector<std::string> keys_;          // the distinct sound keys, sorted
    std::vector<std::uint64_t> keyHashes_;   // (hash of a key << 32 | its number), sorted
    std::vector<std::uint64_t> keyBits_;     // a bit per key hash: most keys asked for are none
    std::vector<KeyedWord> wordsByKey_;      // each key's words, commonest first
    std::vector<std::uint32_t> keyStart_;    // where each key's words start, and the end
    std::vector<std::uint32_t> firstOfCase_; // what the table's find gives for each word
    std::vector<std::uint32_t> keyOfWord_;   // each word's place in keys_
    // (hash of a key with up to two codes after its first dropped << 32 | number in keys_)
    std::vector<std::uint64_t> keyForms_;
};

// What a candidate is scored on; the score is the sum of these times their weights.
struct CandidateFeatures {
    double editCost = 0;     // the weighted edit cost from the word to what was typed
    double logCount = 0;     // ln(1 + count)
    double levelBand = 0;    // SCOWL level / 10 (7 for a word the table lacks)
    double engineListed = 0; // 1 when the engine listed it
    double enginePlace = 0;  // ln(1 + place), from 1; 0 when not listed
    double equalKey = 0;     // 1 when its sound key equals the typed word's
    double lengthGap = 0;
    double otherFirstLetter = 0;
    double keyDistance = 0;
    double otherLastLetter = 0;
    double sharedStart = 0; // letters alike at the start, up to 4
    double sharedEnd = 0;   // letters alike at the end, up to 4
    double holdsTyped = 0;  // 1 when every typed letter is in the word, in order
    double withinTyped = 0; // 1 when every letter of the word is in what was typed, in order
    double letterPairs = 0; // Dice coefficient of the two sets of letter pairs
    double swapped = 0;     // 1 when two neighbouring letters typed swapped give the word
    double context = 0;     // association with the word before (0 without one)
};

struct ScoredCandidate {
    std::string word;
    int enginePlace = 0; // from 1; 0 = not listed by the engine
    CandidateFeatures features;
    double score = 0;
};

// Every candidate, scored, best first (for tuning and inspection; rankSuggestions cuts it).
// `previous`: the word before the mistake in its sentence, or empty.
std::vector<ScoredCandidate> scoreCandidates(std::string_view typed,
                                             const std::vector<std::string>& engineList,
                                             const RankingData& data,
                                             const RankingWeights& weights = {},
                                             std::string_view previous = {});

// The engine's list put in best-guess order and widened. `typed` is the searched word as the
// engine had it (Windows-1252); `previous` the word before it in its sentence, or empty. The
// result holds each word once and every word of `engineList`. A word longer than the engine
// searches (kMaxWordLetters) is not widened: its list is the engine's, reordered.
std::vector<std::string> rankSuggestions(std::string_view typed,
                                         const std::vector<std::string>& engineList,
                                         const RankingData& data,
                                         const RankingWeights& weights = {},
                                         std::string_view previous = {});

// The same list with each word's score, for the short list (cutToShortList).
std::vector<RankedWord> rankScored(std::string_view typed,
                                   const std::vector<std::string>& engineList,
                                   const RankingData& data, const RankingWeights& weights = {},
                                   std::string_view previous = {});

// The short list the suggestions panel offers: rankScored's list without the words `leftOut`
// refuses (none when it is empty), cut by `rule`. The same list as cutToShortList of that
// filtered list.
std::vector<RankedWord>
rankShortList(std::string_view typed, const std::vector<std::string>& engineList,
              const RankingData& data, const std::function<bool(std::string_view)>& leftOut = {},
              const RankingWeights& weights = {}, std::string_view previous = {},
              const ShortListRule& rule = {});

} // namespace qm::spelling
