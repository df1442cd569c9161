#pragma once

// Inflected words are shown through their base word: the picture of "making" is the picture of
// "make" with "(e)ing" under it. Pure text work on the split list; no Qt.
#include "spelling/word_store.h"

#include <string>
#include <string_view>

namespace qm::assistant {

struct SplitResult {
    std::string base;   // empty: the word has no listed base
    std::string strike; // the base's letters at places where the word has another letter
};

// The base of an inflected word (looked up in lower case) and the letters its ending replaces.
SplitResult SplitIt(const qm::spelling::WordStore& store, std::string_view word);

// The ending shown under the base's picture: the word's last letters that the base lacks,
// preceded by the replaced letters in brackets ("(e)ing" for making, "ped" for stopped).
std::string endingCaption(std::string_view word, const SplitResult& split);

// The whole word back from a base and its ending caption: "make" + "(e)ing" gives "making".
std::string joinEnding(std::string_view base, std::string_view caption);

} // namespace qm::assistant
