/*
 * Gathers the SCOWL lists and the extra list into one word-to-level map through addWord. addWord
 * converts each UTF-8 word to Windows-1252, drops words that fail to convert or are empty, and
 * keeps the lowest level seen for a word. readTextFile hands every reader the whole file as raw
 * bytes.
 */
#include "word_sources.h"

#include "spelling/windows1252.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qmdata {

std::string readTextFile(const std::filesystem::path& file) {
    // Binary mode keeps CR bytes, so each line reader must strip or skip them itself.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

void addWord(LeveledWords& words, std::string_view utf8, int level) {
    bool ok = true;
    const std::string word = qm::spelling::utf8ToWindows1252(utf8, '?', &ok);
    if (!ok || word.empty())
        return;
    auto [it, inserted] = words.emplace(word, level);
    // A word met again keeps the lower of its levels, so an extra entry can make a word count as
    // more common but never less common.
    if (!inserted && level < it->second)
        it->second = level;
}

} // namespace

LeveledWords readScowlWords(const std::filesystem::path& scowlFolder, int maxLevel) {
    static constexpr const char* kSets[] = {"english", "british", "british_z"};
    static constexpr const char* kKinds[] = {"words", "upper", "proper-names", "contractions"};
    LeveledWords words;
    int filesRead = 0;
    // Levels are read in rising order, so a word's first level is already its lowest. File names
    // look like "english-words.10". Missing files are passed over, and only a folder holding none
    // of them throws.
    for (int level = 0; level <= maxLevel; ++level) {
        for (const char* set : kSets) {
            for (const char* kind : kKinds) {
                const auto file = scowlFolder / (std::string(set) + "-" + kind + "." + std::to_string(level));
                if (!std::filesystem::exists(file))
                    continue;
                ++filesRead;
                std::istringstream lines(readTextFile(file));
                for (std::string line; std::getline(lines, line);) {
                    // Trailing CRs and spaces are cut, so an empty line becomes an empty word,
                    // which addWord drops.
                    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
                        line.pop_back();
                    addWord(words, line, level);
                }
            }
        }
    }
    if (filesRead == 0)
        throw std::runtime_error("no SCOWL word lists in " + scowlFolder.string());
    return words;
}

void addExtraWords(LeveledWords& words, const std::filesystem::path& file, int defaultLevel) {
    std::istringstream lines(readTextFile(file));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string word;
        int level = defaultLevel;
        // Whitespace ends the word, so the CR of a CRLF line never becomes part of it.
        fields >> word;
        if (word.empty())
            continue;
        // A failed extraction stores 0 in level, so level is set back to the default when the
        // field is missing or not a number.
        if (!(fields >> level))
            level = defaultLevel;
        addWord(words, word, level);
    }
}

} // namespace qmdata
