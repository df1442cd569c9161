#include "spelling/word_frequencies.h"

#include "spelling/read_file.h"
#include "spelling/windows1252.h"
#include "spelling/word_hash.h"

#include <algorithm>
#include <charconv>

namespace qm::spelling {

namespace {

template <typename T> bool readNumber(std::string_view text, T& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

} // namespace

std::optional<WordFrequencies> WordFrequencies::parse(std::string_view text, std::string& error)
{
    WordFrequencies table;
    const bool read = forEachLine(text, [&](std::string_view line, std::size_t lineNumber) {
        if (lineNumber == 1) {
            if (line != kFrequencyTableHeader)
                error = "not a word frequency table";
            return line == kFrequencyTableHeader;
        }
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        WordFrequency entry;
        if (tab1 == 0 || tab2 == std::string_view::npos ||
            !readNumber(line.substr(tab1 + 1, tab2 - tab1 - 1), entry.level) ||
            !readNumber(line.substr(tab2 + 1), entry.count) || entry.level < 0 ||
            entry.level > 100) {
            error = "line " + std::to_string(lineNumber) + " is not word, level and count";
            return false;
        }
        entry.word = std::string(line.substr(0, tab1));
        table.byLowerCase_.push_back(static_cast<std::uint64_t>(lowerCaseWordHash(entry.word))
                                         << 32 |
                                     table.entries_.size());
        table.entries_.push_back(std::move(entry));
        return true;
    });
    if (!read)
        return std::nullopt;
    if (table.entries_.empty()) {
        error = "the table holds no words";
        return std::nullopt;
    }
    table.entries_.shrink_to_fit();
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
    const std::uint64_t hash = static_cast<std::uint64_t>(lowerCaseWordHash(word)) << 32;
    for (auto it = std::lower_bound(byLowerCase_.begin(), byLowerCase_.end(), hash);
         it != byLowerCase_.end() && (*it & ~0xFFFFFFFFull) == hash; ++it) {
        const WordFrequency& e = entries_[static_cast<std::uint32_t>(*it)];
        if (e.word.size() == word.size() &&
            std::equal(e.word.begin(), e.word.end(), word.begin(),
                       [](char a, char b) { return lowerCase1252(a) == lowerCase1252(b); }))
            return &e;
    }
    return nullptr;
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
