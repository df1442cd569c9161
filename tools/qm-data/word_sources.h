#pragma once

// The dictionary's words with their frequency level, gathered from the SCOWL lists and our own
// additions. Words are Windows-1252; a word that has no Windows-1252 form is left out.

#include <filesystem>
#include <map>
#include <string>

namespace qmdata {

// word -> lowest SCOWL level it appears at (10 = most common).
using LeveledWords = std::map<std::string, int>;

// The words, upper, proper-names and contractions lists of the english, british and british_z
// sets, levels up to `maxLevel`.
LeveledWords readScowlWords(const std::filesystem::path& scowlFolder, int maxLevel);

// Our own list: "word [level]" lines, "#" comments; the level defaults to `defaultLevel`.
void addExtraWords(LeveledWords& words, const std::filesystem::path& file, int defaultLevel);

// Reads a UTF-8 text file whole; throws std::runtime_error when it cannot.
std::string readTextFile(const std::filesystem::path& file);

} // namespace qmdata
