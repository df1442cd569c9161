#pragma once

// How often one word follows another in printed English: lets the word before a mistake help
// choose among the suggestions ("to wach" -> "watch" before "wash"). The data builder writes
// the table beside the dictionary from a list of the commonest word pairs; only pairs of
// dictionary words are kept.
//
// Layout (Windows-1252 text, LF line breaks): the line kWordPairsHeader, then one line per
// pair: first word TAB second word TAB count, in lower case. Any other layout is refused as a
// whole.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::spelling {

inline constexpr std::string_view kWordPairsHeader = "quillmate word pairs 1";
inline constexpr std::string_view kWordPairsFile = "Pairs.txt";

struct WordPair {
    std::string first, second; // lower case
    std::uint64_t count = 0;
};

class WordPairs {
public:
    static std::optional<WordPairs> parse(std::string_view text, std::string& error);
    static std::optional<WordPairs> load(const std::filesystem::path& file, std::string& error);
    static std::string text(const std::vector<WordPair>& pairs);

    // How much more often `second` follows `previous` than it would by chance, as
    // ln(1 + observed / expected), the expectation taken from how often each word starts and
    // ends a listed pair. 0 when the pair is not listed (the list holds only common pairs, so
    // an unlisted pair says little); case is ignored.
    double association(std::string_view previous, std::string_view second) const;
    std::size_t pairCount() const { return keys_.size(); }
    std::size_t memoryBytes() const;

private:
    struct Margin {
        std::uint32_t hash;
        float lnCount;
    };
    static float lnMargin(const std::vector<Margin>& margins, std::uint32_t hash);

    std::vector<std::uint64_t> keys_; // (hash of first << 32 | hash of second), sorted
    std::vector<float> lnCounts_;     // ln(count) of keys_[i]
    std::vector<Margin> firsts_;      // ln of the counts of the pairs each word starts
    std::vector<Margin> seconds_;     // ln of the counts of the pairs each word ends
    double lnTotal_ = 0;              // ln of the counts of all pairs
};

} // namespace qm::spelling
