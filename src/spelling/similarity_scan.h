#pragma once

// The similarity scan: a letter-by-letter comparison of the searched word with the dictionary
// entries of its initial's group and of several sound-alike initials, keeping the best eight.

#include "spelling/word_store.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::spelling {

// Score of dictionary entry `d` against variant `v`, or none when the entry is rejected.
// Letters are compared exactly; letter 0 of a word is empty (equal to no letter) and a
// comparison that reaches past either end counts as equal.
std::optional<int> similarityScore(std::string_view d, std::string_view v);
// The same, but also none when the score would be `floor` or less (found without comparing
// every letter when it cannot be more).
std::optional<int> similarityScoreAbove(std::string_view d, std::string_view v, int floor);

// Whether an entry of `entryLength` letters may score above `floor` against a variant of
// `variantLength` letters, whatever its letters: when not, similarityScoreAbove gives none.
bool mayScoreAbove(std::size_t entryLength, std::size_t variantLength, int floor);

struct ScoredWord {
    std::string_view word; // points into the store's group text
    int score = 0;
};

// The eight slots of the best similar words. An entry replaces the lowest-scoring slot (the
// first of equal lowest ones) when it scores higher and does not already stand in a slot up to
// that one; empty slots score 0.
class NearWords {
public:
    static constexpr int kSlots = 8;
    void offer(std::string_view word, int score);
    // The score of the lowest slot (0 while one is empty): an offer must beat it.
    int lowest() const;
    // The filled slots by descending score, equal scores in slot order.
    std::vector<ScoredWord> sorted() const;

private:
    std::array<ScoredWord, kSlots> slots_{};
};

// The variant of `o` to scan after `v`, or none when the scan is finished.
std::optional<std::string> nextVariant(std::string_view o, std::string_view v);

// The most groups one scan reads for a word of `length` letters. The variant rules end sooner
// for every word (at most four new initials, each followed by one pass per "z"); this only
// bounds the work should they not.
constexpr int maxScanPasses(std::size_t length)
{
    return 8 * (static_cast<int>(length) + 4);
}

struct SimilarityScan {
    std::vector<ScoredWord> nearWords; // sorted, at most eight
    int passes = 0;                    // groups scanned (one per variant)
};

// Scans for words like `o` (the searched word): entries whose length differs from o's by at
// most three letters, scored against o and its variants.
SimilarityScan scanSimilarWords(std::string_view o, const WordStore& store);

} // namespace qm::spelling
