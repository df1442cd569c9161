#pragma once

// The Split list (Half): regular inflected forms and their base words, laid out as one block
// per base that opens and closes with the line "#" + base, the forms in between. A reader that
// finds a form's line and takes the next "#" line gets the base; a reader that finds the base's
// "#" line finds its forms on the lines that follow.

#include "word_sources.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qmdata {

// base -> its inflected forms
using SplitPairs = std::map<std::string, std::set<std::string>>;

// Adjectives (single words) of WordNet's index.adj.
std::set<std::string> readAdjectives(const std::filesystem::path& wordnetFolder);

// Pairs "base form" that the rules produce but are not inflections (see, seed), one a line.
std::set<std::pair<std::string, std::string>> readSplitExceptions(const std::filesystem::path& file);

// Regular forms (-s/-es, -ed, -ing, and for adjectives -er/-est; with e-drop, y to i, ie to y,
// consonant doubling and -c to -ck-) of every lower-case word, kept when the form is a word too.
// A form that several bases could give goes to the most direct rule's base.
SplitPairs buildSplitPairs(const LeveledWords& words, const std::set<std::string>& adjectives,
                           const std::set<std::pair<std::string, std::string>>& exceptions);

// A homophone is shown through its base's homophone line. Drops the split of each homophone whose
// own line that would not cover: when its base has no line, or a word of its own line is not a
// form of a word on the base's line (knows/nose goes by its own line; bears/bares by bear/bare).
void keepHomophonesOnTheirLines(SplitPairs& pairs, const std::vector<std::vector<std::string>>& homophoneLines);

std::size_t pairCount(const SplitPairs& pairs);

std::string halfText(const SplitPairs& pairs);

} // namespace qmdata
