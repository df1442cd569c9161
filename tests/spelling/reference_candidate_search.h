#pragma once

// A literal implementation of the candidate search for the tests: plain substring searches on
// the store's texts, 1-based slot arrays and the steps in the order they are described, with
// no index and no shortcut. The indexed engine must give the same lists.

#include "spelling/word_list.h"
#include "spelling/word_store.h"

#include <array>
#include <string>
#include <vector>

namespace qmtest {

struct ReferenceResult {
    bool searched = true; // false: two apostrophes or too long
    std::vector<std::string> suggestions;
};

// The store's and the user's texts folded to lower case once, so that every "search ignoring
// case" is a plain find on them.
struct FoldedTexts {
    std::array<std::string, qm::spelling::kGroupCount + 1> groups;
    std::string user;
};
FoldedTexts foldTexts(const qm::spelling::WordStore& store, const qm::spelling::WordList& user);

// No time limit: every level runs to its end.
ReferenceResult referenceSearch(const std::string& queuedWord, int depth, bool deep,
                                const qm::spelling::WordStore& store, const qm::spelling::WordList& user,
                                const FoldedTexts& folded);

} // namespace qmtest
