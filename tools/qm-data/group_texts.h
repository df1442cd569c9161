#pragma once

// The twenty dictionary group texts: each word filed under its first letter's group, most
// common first, flagged "*" when it stands on a homophone line.

#include "word_sources.h"

#include <array>
#include <set>
#include <string>

namespace qmdata {

inline constexpr char kHomophoneFlag = '*';
inline constexpr char kPlainFlag = '-';

struct GroupTexts {
    std::array<std::string, 21> texts; // [0] unused
    std::array<int, 21> wordCounts{};
    int skipped = 0; // words whose first letter has no group
};

GroupTexts buildGroupTexts(const LeveledWords& words, const std::set<std::string>& homophones);

} // namespace qmdata
