/*
 * Builds and queries the word pair table; the words themselves are not kept. parse reduces each
 * line to a 64-bit key of the two lower-case word hashes plus ln of its count. It also adds the
 * count to the first word's margin, the second word's margin and the total. Pairs are sorted by
 * key and margins by hash. association finds a pair by binary search and combines its count with
 * the two margins and the total, all held as logarithms.
 */
#include "spelling/word_pairs.h"

#include "spelling/read_file.h"
#include "spelling/windows1252.h"
#include "spelling/word_hash.h"

#include <algorithm>
#include <cmath>

namespace qm::spelling {

namespace {

std::uint64_t pairKey(std::string_view first, std::string_view second)
{
    // The first word's hash goes in the high half and the second's in the low half, so key >> 32
    // and the truncated key give each back.
    return filed(lowerCaseWordHash(first), lowerCaseWordHash(second));
}

} // namespace

std::optional<WordPairs> WordPairs::parse(std::string_view text, std::string& error)
{
    std::vector<std::pair<std::uint64_t, std::uint64_t>> pairs;    // key, count
    std::vector<std::pair<std::uint32_t, double>> firsts, seconds; // word hash, count
    double total = 0;
    const bool read = forEachLine(text, [&](std::string_view line, std::size_t lineNumber) {
        if (lineNumber == 1) {
            if (line != kWordPairsHeader)
                error = "not a word pair table";
            return line == kWordPairsHeader;
        }
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        std::uint64_t count = 0;
        // Refused lines: an empty first or second word, fewer than two tabs, or a count that is
        // not a whole number above 0, since its logarithm is taken later.
        if (tab1 == 0 || tab2 == std::string_view::npos || tab2 == tab1 + 1 ||
            !readWholeNumber(line.substr(tab2 + 1), count) || count == 0) {
            error = "line " + std::to_string(lineNumber) + " is not two words and a count";
            return false;
        }
        const std::string_view first = line.substr(0, tab1);
        const std::string_view second = line.substr(tab1 + 1, tab2 - tab1 - 1);
        pairs.emplace_back(pairKey(first, second), count);
        const double c = static_cast<double>(count);
        firsts.emplace_back(lowerCaseWordHash(first), c);
        seconds.emplace_back(lowerCaseWordHash(second), c);
        total += c;
        return true;
    });
    if (!read)
        return std::nullopt;
    if (pairs.empty()) {
        error = "the table holds no pairs";
        return std::nullopt;
    }
    std::sort(pairs.begin(), pairs.end());
    WordPairs table;
    table.keys_.reserve(pairs.size());
    table.lnCounts_.reserve(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // Two pairs that hash alike would lend one the other's count: both are left out.
        const bool clash = (i > 0 && pairs[i - 1].first == pairs[i].first) ||
                           (i + 1 < pairs.size() && pairs[i + 1].first == pairs[i].first);
        if (clash)
            continue;
        table.keys_.push_back(pairs[i].first);
        table.lnCounts_.push_back(
            static_cast<float>(std::log(static_cast<double>(pairs[i].second))));
    }
    // Each word's counts added up, in the order of its hash.
    for (auto [margins, out] : {std::pair{&firsts, &table.firsts_}, {&seconds, &table.seconds_}}) {
        // After sorting, equal hashes sit together, and each run is summed and stored once as
        // ln(sum). Example: "of the 10" and "in the 5" give "the" a second-word margin of ln 15.
        std::sort(margins->begin(), margins->end());
        for (std::size_t i = 0; i < margins->size();) {
            double sum = 0;
            std::size_t j = i;
            for (; j < margins->size() && (*margins)[j].first == (*margins)[i].first; ++j)
                sum += (*margins)[j].second;
            out->push_back({(*margins)[i].first, static_cast<float>(std::log(sum))});
            i = j;
        }
        out->shrink_to_fit();
    }
    // The total is above 0 here, because each accepted line adds a count of at least 1.
    table.lnTotal_ = std::log(total);
    return table;
}

std::optional<WordPairs> WordPairs::load(const std::filesystem::path& file, std::string& error)
{
    return parseFile(file, error, &WordPairs::parse);
}

// Words are written as given. parse hashes them in lower case anyway, so their case does not
// change a lookup.
std::string WordPairs::text(const std::vector<WordPair>& pairs)
{
    std::string out(kWordPairsHeader);
    out.push_back('\n');
    for (const WordPair& p : pairs) {
        out += p.first;
        out.push_back('\t');
        out += p.second;
        out.push_back('\t');
        out += std::to_string(p.count);
        out.push_back('\n');
    }
    return out;
}

// The first margin not below the hash is the word's own.
float WordPairs::lnMargin(const std::vector<Margin>& margins, std::uint32_t hash)
{
    // Every word of a listed pair has its margin: they are added up from the same lines.
    return std::lower_bound(margins.begin(), margins.end(), hash,
                            [](const Margin& m, std::uint32_t h) { return m.hash < h; })
        ->lnCount;
}

double WordPairs::association(std::string_view previous, std::string_view second) const
{
    // Empty words are answered before any hashing.
    if (previous.empty() || second.empty())
        return 0.0;
    const std::uint64_t key = pairKey(previous, second);
    const auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
    if (it == keys_.end() || *it != key)
        return 0.0;
    // ln(count) + ln(total) - ln(first margin) - ln(second margin) is ln(observed / expected),
    // where expected is first margin x second margin / total. Example: count 50, total 1000 and
    // margins 100 and 200 give expected 20, a ratio of 2.5 and an answer of ln 3.5, about 1.25.
    // Above 30, ln(1 + e^x) and x differ by less than e^-30, so x is returned.
    const double lnRatio = lnCounts_[static_cast<std::size_t>(it - keys_.begin())] + lnTotal_ -
                           lnMargin(firsts_, static_cast<std::uint32_t>(key >> 32)) -
                           lnMargin(seconds_, static_cast<std::uint32_t>(key));
    // ln(1 + e^x) without overflow for a large ratio.
    return lnRatio > 30 ? lnRatio : std::log1p(std::exp(lnRatio));
}

std::size_t WordPairs::memoryBytes() const
{
    // Counts vector capacities only, because the table holds no strings.
    return keys_.capacity() * sizeof(std::uint64_t) + lnCounts_.capacity() * sizeof(float) +
           (firsts_.capacity() + seconds_.capacity()) * sizeof(Margin);
}

} // namespace qm::spelling
