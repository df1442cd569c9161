#pragma once

// The verdict on one captured word: is it known, kept for this run, a homophone, unknown?
// Pure function of the word, the store and the two user lists.

#include "spelling/word_list.h"
#include "spelling/word_store.h"

#include <optional>
#include <string_view>

namespace qm::spelling {

enum class Verdict {
    NoVerdict, // a single character at the very start of the document: not checked at all
    NoGroup,   // first letter outside a..z: left alone
    Homophone, // a dictionary word flagged '*' while homophone help applies
    Known,     // in the dictionary or the personal dictionary
    Kept,      // in the run's kept words (DicTmp)
    Unknown,
};

struct LookupContext {
    bool homophoneHelp = false;  // Homo
    bool documentCheck = false;  // Check: a whole-document check is running
    bool caretInHandFix = false; // the text at the caret is dark blue (being corrected by hand)
};

struct LookupResult {
    Verdict verdict = Verdict::Unknown;
    int group = 0;                        // 1..20 once the group is known
    std::optional<std::size_t> position;  // the entry's position in WordGroups(group), dictionary verdicts
};

// `word`: Windows-1252, as written in the document (first byte a letter). `caretPosition`: the
// caret position handed over by the capture (a single character below 2 gets no verdict).
LookupResult LookUpWord(std::string_view word, long caretPosition, const WordStore& store,
                        const WordList& dicTmp, const WordList& user, const LookupContext& context);

} // namespace qm::spelling
