/*
 * Reads word counts from a JSON text by plain string searches, without a full parser. Each word is
 * converted from UTF-8 to lower-case Windows-1252, and counts for words that match after
 * conversion are added together. frequencyTableText then looks up each levelled word in those
 * counts, uses 0 for absent words, caps counts at the uint32 limit and hands the entries to
 * WordFrequencies::text.
 */
#include "frequency_table.h"

#include "spelling/windows1252.h"
#include "spelling/word_frequencies.h"

#include <charconv>
#include <limits>
#include <stdexcept>

namespace qmdata {

std::map<std::string, unsigned long> readSubtlexCounts(const std::string& json)
{
    std::map<std::string, unsigned long> counts;
    constexpr std::string_view wordKey = "\"word\"";
    constexpr std::string_view countKey = "\"count\"";
    std::size_t at = 0;
    while ((at = json.find(wordKey, at)) != std::string::npos) {
        // The word is the first quoted string after the colon that follows "word".
        const std::size_t open = json.find('"', json.find(':', at + wordKey.size()) + 1);
        const std::size_t close = open == std::string::npos ? open : json.find('"', open + 1);
        const std::size_t countAt = close == std::string::npos ? close : json.find(countKey, close);
        // The scan stops at the first pair it cannot complete.
        if (countAt == std::string::npos)
            break;
        std::size_t digits = json.find_first_of("0123456789", countAt + countKey.size());
        unsigned long count = 0;
        // from_chars fails on a count too large for unsigned long, and that also ends the scan.
        if (digits == std::string::npos ||
            std::from_chars(json.data() + digits, json.data() + json.size(), count).ec !=
                std::errc())
            break;
        bool ok = true;
        // ok turns false when the word cannot be written in Windows-1252; such words are skipped.
        const std::string word = qm::spelling::toLower1252(qm::spelling::utf8ToWindows1252(
            std::string_view(json).substr(open + 1, close - open - 1), '?', &ok));
        if (ok && !word.empty())
            counts[word] += count;
        // The next search starts from this pair's count key.
        at = countAt;
    }
    if (counts.empty())
        throw std::runtime_error("no word counts in the frequency list");
    return counts;
}

std::string frequencyTableText(const LeveledWords& words,
                               const std::map<std::string, unsigned long>& counts)
{
    std::vector<qm::spelling::WordFrequency> entries;
    entries.reserve(words.size());
    for (const auto& [word, level] : words) {
        const auto it = counts.find(qm::spelling::toLower1252(word));
        const unsigned long count = it == counts.end() ? 0 : it->second;
        entries.push_back({word, level,
                           static_cast<std::uint32_t>(std::min<unsigned long>(
                               count, std::numeric_limits<std::uint32_t>::max()))});
    }
    return qm::spelling::WordFrequencies::text(entries);
}

} // namespace qmdata
