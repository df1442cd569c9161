/*
 * Reads, writes and searches the word frequency table. parse checks the header, splits each line
 * at its two tabs and keeps the entries in file order. It files each entry under the hash of its
 * lower-case word, and the sorted list of these hashes lets find reach a word's entries without a
 * string map. text writes the same layout that parse reads.
 */
#include "spelling/word_frequencies.h"

#include "spelling/read_file.h"
#include "spelling/windows1252.h"
#include "spelling/word_hash.h"

#include <algorithm>

namespace qm::spelling {

std::optional<WordFrequencies> WordFrequencies::parse(std::string_view text, std::string& error)
{
    WordFrequencies table;
    const bool read = forEachLine(text, [&](std::string_view line, std::size_t lineNumber) {
        // The header must be the first line; any other first line refuses the whole text.
        if (lineNumber == 1) {
            if (line != kFrequencyTableHeader)
                error = "not a word frequency table";
            return line == kFrequencyTableHeader;
        }
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        WordFrequency entry;
        // Refused lines: an empty word (tab at 0), fewer than two tabs, a level or count that is
        // not a whole number, or a level outside 0..100. Example: "colour\t35\t120" gives word
        // colour, level 35, count 120.
        if (tab1 == 0 || tab2 == std::string_view::npos ||
            !readWholeNumber(line.substr(tab1 + 1, tab2 - tab1 - 1), entry.level) ||
            !readWholeNumber(line.substr(tab2 + 1), entry.count) || entry.level < 0 ||
            entry.level > 100) {
            error = "line " + std::to_string(lineNumber) + " is not word, level and count";
            return false;
        }
        entry.word = std::string(line.substr(0, tab1));
        // Filed before entries_ grows, so entries_.size() is the place this entry is about to
        // take.
        table.byLowerCase_.push_back(filed(lowerCaseWordHash(entry.word),
                                           static_cast<std::uint32_t>(table.entries_.size())));
        table.entries_.push_back(std::move(entry));
        return true;
    });
    if (!read)
        return std::nullopt;
    // A header with no word lines after it is refused as well.
    if (table.entries_.empty()) {
        error = "the table holds no words";
        return std::nullopt;
    }
    table.entries_.shrink_to_fit();
    // Sorting by the whole 64-bit value puts the entries of one hash in order of place, so find
    // meets them in file order.
    std::sort(table.byLowerCase_.begin(), table.byLowerCase_.end());
    table.byLowerCase_.shrink_to_fit();
    return table;
}

std::optional<WordFrequencies> WordFrequencies::load(const std::filesystem::path& file,
                                                     std::string& error)
{
    return parseFile(file, error, &WordFrequencies::parse);
}

std::string WordFrequencies::text(const std::vector<WordFrequency>& entries)
{
    // Level and count are written as decimal numbers, the form parse reads back.
    std::string out(kFrequencyTableHeader);
    out.push_back('\n');
    for (const WordFrequency& e : entries) {
        out += e.word;
        out.push_back('\t');
        out += std::to_string(e.level);
        out.push_back('\t');
        out += std::to_string(e.count);
        out.push_back('\n');
    }
    return out;
}

const WordFrequency* WordFrequencies::find(std::string_view word) const
{
    // Of spellings that differ only in case, the first in the table answers.
    const WordFrequency* found = nullptr;
    // Visits each entry filed under the word's hash. Hashes can clash, so length and folded bytes
    // are compared, and the first match ends the visit.
    forEachFiled(byLowerCase_, lowerCaseWordHash(word), [&](std::uint32_t place) {
        const WordFrequency& e = entries_[place];
        if (e.word.size() == word.size() &&
            std::equal(e.word.begin(), e.word.end(), word.begin(),
                       [](char a, char b) { return lowerCase1252(a) == lowerCase1252(b); }))
            found = &e;
        return found == nullptr;
    });
    return found;
}

std::size_t WordFrequencies::memoryBytes() const
{
    std::size_t bytes = byLowerCase_.capacity() * sizeof(std::uint64_t) +
                        entries_.capacity() * sizeof(WordFrequency);
    for (const WordFrequency& e : entries_)
        bytes += e.word.size() > 15 ? e.word.capacity() + 1 : 0;
    return bytes;
}

} // namespace qm::spelling
