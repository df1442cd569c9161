#pragma once

// The short list "Best guess first" offers: the ranked candidates cut where their scores fall
// well below the best one's, so a writer is not sent through page after page of unlikely words
// before the other choices. A pure function of the ranked list, so the caller may take words
// out of that list (words never to be offered) between ranking and cutting.

#include <cstddef>
#include <string>
#include <vector>

namespace qm::spelling {

// A ranked word and the ranking's score for it (higher is better).
struct RankedWord {
    std::string word;
    double score = 0;
};

// Where the list is cut. The margin was chosen on the tuning lines only (docs/suggestions.md).
struct ShortListRule {
    double margin = 5.5;    // a word scoring more than this below the best one is left out...
    std::size_t fewest = 4; // ...unless the list would be shorter than this (the first page)
    std::size_t most = 12;  // never more words than this (three pages of the panel)
};

// The first words of `ranked` (best first): every word within the margin of the first word's
// score, at least `fewest` (or all there are) and at most `most`.
std::vector<RankedWord> cutToShortList(std::vector<RankedWord> ranked,
                                       const ShortListRule& rule = {});

// The words alone, in order.
std::vector<std::string> wordsOf(std::vector<RankedWord> ranked);

} // namespace qm::spelling
