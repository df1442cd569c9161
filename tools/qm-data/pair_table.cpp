/*
 * Builds the word pair table from a list of "first second count" lines. Only pairs where both
 * words are dictionary words are kept, each word lower-cased. The counts of identical lower-cased
 * pairs are added up in a sorted map, which is then handed to WordPairs::text.
 */
#include "pair_table.h"

#include "spelling/read_file.h"
#include "spelling/windows1252.h"
#include "spelling/word_pairs.h"

#include <map>
#include <set>
#include <stdexcept>

namespace qmdata {

std::string pairTableText(const std::string& list, const LeveledWords& words)
{
    // The transparent comparator lets count() look words up without building a second key type.
    std::set<std::string, std::less<>> dictionary;
    for (const auto& [word, level] : words)
        dictionary.insert(qm::spelling::toLower1252(word));

    std::map<std::pair<std::string, std::string>, std::uint64_t> counts;
    qm::spelling::forEachLine(list, [&](std::string_view line, std::size_t) {
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // For "of the 123", space1 is 2 and space2 is 6, so the count is read from "123". A line
        // with fewer than two spaces, a count that does not read as a whole number, or a count of
        // 0 is passed over.
        const std::size_t space1 = line.find(' ');
        const std::size_t space2 =
            space1 == std::string_view::npos ? space1 : line.find(' ', space1 + 1);
        std::uint64_t count = 0;
        if (space2 == std::string_view::npos ||
            !qm::spelling::readWholeNumber(line.substr(space2 + 1), count) || count == 0)
            return true; // not two words and a count: left out
        // One flag covers both conversions, so the pair is dropped when either word cannot be
        // converted.
        bool ok = true;
        std::string first = qm::spelling::toLower1252(
            qm::spelling::utf8ToWindows1252(line.substr(0, space1), '?', &ok));
        std::string second = qm::spelling::toLower1252(qm::spelling::utf8ToWindows1252(
            line.substr(space1 + 1, space2 - space1 - 1), '?', &ok));
        // "The cat 5" and "the cat 3" both land on ("the", "cat"), which then holds 8.
        if (ok && dictionary.count(first) && dictionary.count(second))
            counts[{std::move(first), std::move(second)}] += count;
        return true;
    });
    if (counts.empty())
        throw std::runtime_error("no pair of dictionary words in the word pair list");
    std::vector<qm::spelling::WordPair> pairs;
    pairs.reserve(counts.size());
    // The map's ordering hands the pairs over sorted by first word, then by second word.
    for (auto& [words2, count] : counts)
        pairs.push_back({words2.first, words2.second, count});
    return qm::spelling::WordPairs::text(pairs);
}

} // namespace qmdata
