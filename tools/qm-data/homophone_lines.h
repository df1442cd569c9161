#pragma once

// The homophone list (Warn): groups of words that sound alike, one group a line.

#include "word_sources.h"

#include <set>
#include <string>
#include <vector>

namespace qmdata {

using HomophoneGroups = std::vector<std::vector<std::string>>;

// Longer lines are not a group of sound-alikes but a damaged file.
inline constexpr std::size_t kMaxHomophoneLine = 200;

// Reads our list (one group a line, words separated by spaces). Words that are not dictionary
// entries and words already on an earlier line are dropped; a line left with fewer than two
// words is dropped, and so are empty and over-long lines. Each line with something dropped adds
// one message to `skipped`.
HomophoneGroups readHomophones(const std::filesystem::path& file, const LeveledWords& dictionary,
                               std::vector<std::string>* skipped = nullptr);

std::set<std::string> homophoneWords(const HomophoneGroups& groups);

// CR LF, then " w1 w2 ... " CR LF for each group.
std::string warnText(const HomophoneGroups& groups);

} // namespace qmdata
