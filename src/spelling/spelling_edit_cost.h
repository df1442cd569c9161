#pragma once

// How far a dictionary word is from what a weak speller typed, in edits weighted by how likely
// each one is: a vowel for a vowel, a letter of the same sound, a doubled or undoubled letter
// and swapped neighbours are cheap; so are the spellings of one sound a weak speller writes by
// ear (f for ph, shun for tion, i for igh, ei for ie, ible for able, ...). Edits at the first
// letter cost more: a weak speller usually gets the start of a word right.

#include <string>
#include <string_view>
#include <vector>

namespace qm::spelling {

// The prices of the edits; every other edit costs 1.
struct EditPrices {
    double vowelForVowel = 0.65;
    double soundGroup = 0.6;     // c/k/q/s, s/z, g/j, m/n, i/y, d/t, b/p, f/v, u/w
    double doubledLetter = 0.45; // a letter doubled or undoubled
    double vowelGap = 0.7;       // a vowel left out or added
    double silentGap = 0.6;      // an h or an e left out or added
    double swap = 0.6;           // neighbours swapped
    double firstLetter = 1.6;    // times the price of an edit at the first letter
    double respelling = 1.0;     // times the table's price of a spelling by ear
};

// The cost of turning `typed` into `word`; both are taken in lower case (Windows-1252).
// 0 for equal words; each plain edit costs 1.
double spellingEditCost(std::string_view typed, std::string_view word);

// The same cost from one typed word to many words: what depends on the typed word alone is
// worked out once.
class SpellingEditCost {
public:
    explicit SpellingEditCost(std::string_view typed, const EditPrices& prices = {});
    double to(std::string_view word) const;
    // The same, but once the cost is sure to be more than `limit` it stops: `exact` then turns
    // false and the result is a lower bound on the cost above `limit`.
    double to(std::string_view word, double limit, bool& exact) const;
    // A cheap lower bound on to(word): no more than it for any word, 0 only for an equal word.
    double lowerBound(std::string_view word) const;

private:
    std::string typed_;
    EditPrices prices_;
    std::vector<std::vector<int>> respellingsAt_; // table entries whose typed side starts at i
    std::vector<double> typedGaps_;               // the price of each typed letter left out
    std::vector<std::size_t> reach_; // the last row an edit from row i or before can reach
    double cheapestEdit_ = 0;        // the least any one edit costs
    double cheapestPerLetter_ = 0;   // the least an edit costs per letter it adds or takes away
    // Working space: one object per thread.
    mutable std::vector<double> cells_;
    mutable std::vector<double> wordGaps_;
    mutable std::string word_;
};

// The words a weak speller may have meant by `typed` (lower case) if one spelling by ear in it
// stands for another: one rewrite at a time, each once.
std::vector<std::string> respellingsOf(std::string_view typed);

// The restricted Damerau-Levenshtein distance (insertions, deletions, substitutions and swaps
// of neighbours, each 1; no letter edited twice), or limit + 1 when it is more than `limit`.
int restrictedEditDistance(std::string_view a, std::string_view b, int limit);

} // namespace qm::spelling
