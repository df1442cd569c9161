#pragma once

// The phonetic stage of the candidate search: the cut word is respelled segment by segment,
// level by level, and every respelling passes the gate that admits it to the next level (a
// prefix some word begins with) or, at the last level, turns it into dictionary words with
// their common endings.

#include "spelling/search_clock.h"
#include "spelling/word_list.h"
#include "spelling/word_store.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::spelling {

inline constexpr int kMaxFrontierEntries = 1000;
inline constexpr int kDeepSearchDepth = 100; // DEPTH of a deep search

struct PhoneticSearch {
    std::string_view word; // the searched word w (EXWord)
    int depth = 25;        // DEPTH
    bool deep = false;     // Deep
    const WordStore& store;
    const WordList& user;
    SearchClock& clock;
    std::optional<SearchClock::time_point> deadline; // none: no time limit
};

// What the stage did, for tests: the number of entries each level received (it may pass the
// 1000 stored by a few).
struct PhoneticTrace {
    std::vector<int> received;
};

// The complete respellings that are words, in the order found, each once. The time limit is
// checked before each prefix of the last level only; earlier levels always run to their end.
std::vector<std::string> phoneticCandidates(const PhoneticSearch& search,
                                            const std::vector<std::string_view>& segments,
                                            PhoneticTrace* trace = nullptr);

} // namespace qm::spelling
