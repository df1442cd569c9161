#pragma once

// Index over one word-store text that answers the searches "opener + word + closer" (first
// match, exact or ignoring case) and "opener + prefix" (ignoring case) with exactly the results
// of a plain substring search, without scanning the text.
//
// Every opener at position p starts a key: the bytes from p + 1 up to the first closer after it
// (or the end of the text). A word without the closer byte matches at p exactly when the key at p
// equals it and a closer really follows; a prefix without the closer matches at p exactly when
// the key at p begins with it. Words or prefixes that hold the closer byte fall back to the
// literal search, so the answers agree for any text.
//
// The index keeps offsets only; the caller passes the same text to every query.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::spelling {

class DelimitedIndex {
public:
    struct Options {
        char opener = '\n';
        char closer = ' ';
        bool ignoringCase = false; // build the case-folded table too
        bool prefixes = false;     // build the prefix table (ignoring case)
    };

    DelimitedIndex() = default;
    DelimitedIndex(std::string_view text, Options options);

    // Position just after the opener of the first match (the first byte of `word` in the
    // text), or nothing.
    std::optional<std::size_t> find(std::string_view text, std::string_view word) const;
    std::optional<std::size_t> findIgnoringCase(std::string_view text, std::string_view word) const;
    std::optional<std::size_t> findPrefixIgnoringCase(std::string_view text,
                                                      std::string_view prefix) const;
    // Whether findPrefixIgnoringCase finds anything, a little faster.
    bool hasPrefixIgnoringCase(std::string_view text, std::string_view prefix) const;

private:
    struct Entry {
        std::uint32_t keyOffset;
        std::uint32_t keyLength;
    };
    struct HashTable {
        std::vector<Entry> entries;         // first occurrence of each key, in text order
        std::vector<std::uint32_t> buckets; // entry index + 1; 0 = empty
        void build(std::string_view text, char opener, char closer);
        std::optional<std::size_t> find(std::string_view text, std::string_view key) const;
    };

    Options options_;
    HashTable exact_;
    std::string folded_; // the text folded to lower case, when ignoringCase or prefixes
    HashTable foldedTable_;
    // Prefix table: all keys (terminated or not) of the folded text, sorted; with a range-min
    // tree over their positions so the first match in text order comes out of a sorted range.
    struct SortedKey {
        std::uint64_t
            head; // the key's first 8 bytes, big-endian, zero-padded: most comparisons end here
        Entry entry;
    };
    std::vector<SortedKey> sortedKeys_;
    std::vector<std::uint32_t> minTree_;
    // A bit per hash of every prefix of every key (folded): a clear bit proves no key begins
    // with a prefix, which is most of what the phonetic search asks.
    std::vector<std::uint64_t> prefixBits_;
};

// The literal searches the index stands for (also the fallback): first position of
// opener + word + closer (or opener + prefix), returned as the position after the opener.
std::optional<std::size_t> literalFind(std::string_view text, char opener, std::string_view word,
                                       char closer);
std::optional<std::size_t> literalFindIgnoringCase(std::string_view text, char opener,
                                                   std::string_view word, char closer);
std::optional<std::size_t> literalFindPrefixIgnoringCase(std::string_view text, char opener,
                                                         std::string_view prefix);

} // namespace qm::spelling
