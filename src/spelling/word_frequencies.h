#pragma once

// The table of how common each dictionary word is: its SCOWL level (10 = most common) and how
// often it is heard in everyday speech (a count from film and television subtitles). The data
// builder writes it beside the dictionary; the ranking of suggestions reads it.
//
// Layout (Windows-1252 text, LF line breaks): the line kFrequencyTableHeader, then one line per
// word: word TAB level TAB count. Any other layout is refused as a whole.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::spelling {

inline constexpr std::string_view kFrequencyTableHeader = "quillmate word frequencies 1";
inline constexpr std::string_view kFrequencyTableFile = "Frequencies.txt";

struct WordFrequency {
    std::string word; // as the dictionary spells it
    int level = 0;    // SCOWL level 10..95
    std::uint32_t count = 0;
};

class WordFrequencies {
public:
    // The table from its text; none (with `error` saying why) when the text is not a table.
    static std::optional<WordFrequencies> parse(std::string_view text, std::string& error);
    // The table from a file; none when the file is missing, unreadable or not a table.
    static std::optional<WordFrequencies> load(const std::filesystem::path& file,
                                               std::string& error);
    // The text of a table holding `entries`, in their order.
    static std::string text(const std::vector<WordFrequency>& entries);

    const std::vector<WordFrequency>& entries() const { return entries_; }
    // The entry of a word (compared in lower case), or none.
    const WordFrequency* find(std::string_view word) const;
    std::size_t memoryBytes() const;

private:
    std::vector<WordFrequency> entries_;
    // (hash of the word in lower case << 32 | place in entries_), sorted: a fraction of the
    // memory a map of strings takes for the 100,000 words.
    std::vector<std::uint64_t> byLowerCase_;
};

} // namespace qm::spelling
