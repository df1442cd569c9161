/*
 * Builds and queries the delimited index. HashTable gives the first offset of each distinct key by
 * linear probing. The constructor fills an exact table and, when asked, a case-folded copy of the
 * text with its own table and a sorted prefix table. Queries the tables cannot answer, because the
 * word or prefix holds the closer or the needed table was not built, go to the literal searches at
 * the end. Those fold and scan the whole text on each call.
 */
#include "spelling/delimited_index.h"

#include "spelling/windows1252.h"

#include <algorithm>
#include <array>
#include <bit>

namespace qm::spelling {
namespace {

std::uint64_t hashKey(std::string_view key)
{
    // Plain FNV-1a; the final xor-shift folds high bits into the low ones, which are all the
    // bucket mask keeps.
    std::uint64_t h = 0xcbf29ce484222325ULL; // FNV-1a
    for (char c : key) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return h ^ (h >> 29);
}

// The bit of a prefix's FNV-1a hash in a filter of `bits` bits (a power of two).
std::size_t prefixBit(std::uint64_t hash, std::size_t bits)
{
    // Multiplicative (Fibonacci) hashing: the multiply spreads the FNV bits, and the shift takes
    // bits from the middle, masked to the filter size.
    return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ULL) >> 32) & (bits - 1);
}

// A chain of fnvStep calls from this start gives the same prefix hash in the constructor and in
// hasPrefixIgnoringCase, without hashKey's final mix.
constexpr std::uint64_t kFnvStart = 0xcbf29ce484222325ULL;

std::uint64_t fnvStep(std::uint64_t h, char c)
{
    return (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
}

std::string_view keyAt(std::string_view text, std::uint32_t offset, std::uint32_t length)
{
    return text.substr(offset, length);
}

std::uint64_t headOf(std::string_view key)
{
    // Example: 'ab' gives 0x6162000000000000, so comparing heads as integers compares the first
    // eight bytes in order.
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i)
        head = (head << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    return head;
}

// A query folded to lower case; short ones (every real word) stay off the heap, since the
// candidate search asks tens of thousands of them.
class FoldedQuery {
public:
    // view_ points into this object's own storage, so a copy or move would still view the
    // original's buffer; use it only where it is made.
    explicit FoldedQuery(std::string_view text)
    {
        if (text.size() <= small_.size()) {
            for (std::size_t i = 0; i < text.size(); ++i)
                small_[i] = lowerCase1252(text[i]);
            view_ = std::string_view(small_.data(), text.size());
        } else {
            large_ = toLower1252(text);
            view_ = large_;
        }
    }
    std::string_view view() const { return view_; }

private:
    std::array<char, 64> small_;
    std::string large_;
    std::string_view view_;
};

} // namespace

void DelimitedIndex::HashTable::build(std::string_view text, char opener, char closer)
{
    entries.clear();
    // A first pass counts openers to size the table at twice the count or more, rounded up to a
    // power of two, with a minimum of 8. Example: 5 openers give 16 buckets. The table is at most
    // half full, so probing always reaches an empty slot.
    std::size_t count = 0;
    for (std::size_t p = text.find(opener); p != std::string_view::npos;
         p = text.find(opener, p + 1))
        ++count;
    buckets.assign(std::bit_ceil(std::max<std::size_t>(count * 2, 8)), 0);
    entries.reserve(count);
    const std::size_t mask = buckets.size() - 1;
    for (std::size_t p = text.find(opener); p != std::string_view::npos;
         p = text.find(opener, p + 1)) {
        const std::size_t start = p + 1;
        const std::size_t end = text.find(closer, start);
        if (end == std::string_view::npos)
            break; // no closer follows this opener, nor any later one
        const std::string_view key = text.substr(start, end - start);
        // A later opener whose key is already present is skipped, so each key keeps its first
        // offset, the one a left-to-right literal search finds first.
        std::size_t slot = hashKey(key) & mask;
        bool seen = false;
        while (buckets[slot] != 0) {
            const Entry& e = entries[buckets[slot] - 1];
            if (keyAt(text, e.keyOffset, e.keyLength) == key) {
                seen = true; // an earlier opener already gives this key
                break;
            }
            slot = (slot + 1) & mask;
        }
        if (seen)
            continue;
        entries.push_back(
            {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(key.size())});
        buckets[slot] = static_cast<std::uint32_t>(entries.size());
    }
}

std::optional<std::size_t> DelimitedIndex::HashTable::find(std::string_view text,
                                                           std::string_view key) const
{
    // A default-constructed index has no buckets.
    if (buckets.empty())
        return std::nullopt;
    const std::size_t mask = buckets.size() - 1;
    std::size_t slot = hashKey(key) & mask;
    while (buckets[slot] != 0) {
        const Entry& e = entries[buckets[slot] - 1];
        // The length test is a cheap filter before the bytes are compared.
        if (e.keyLength == key.size() && keyAt(text, e.keyOffset, e.keyLength) == key)
            return e.keyOffset;
        slot = (slot + 1) & mask;
    }
    return std::nullopt;
}

DelimitedIndex::DelimitedIndex(std::string_view text, Options options) : options_(options)
{
    exact_.build(text, options.opener, options.closer);
    // Without either option no folded copy is made, and the case-ignoring and prefix queries fall
    // back to the literal searches.
    if (!options.ignoringCase && !options.prefixes)
        return;
    folded_ = toLower1252(text);
    // Folded as well, to match how these bytes appear in the folded text.
    const char opener = lowerCase1252(options.opener);
    const char closer = lowerCase1252(options.closer);
    if (options.ignoringCase)
        foldedTable_.build(folded_, opener, closer);
    if (!options.prefixes)
        return;
    const std::string_view folded = folded_;
    for (std::size_t p = folded.find(opener); p != std::string_view::npos;
         p = folded.find(opener, p + 1)) {
        const std::size_t start = p + 1;
        std::size_t end = folded.find(closer, start);
        // Unlike in the hash tables, a key with no closer after it runs to the end of the text and
        // is kept, since a prefix match needs no closer.
        if (end == std::string_view::npos)
            end = folded.size();
        const std::string_view key = folded.substr(start, end - start);
        // Every opener gets an entry, repeated keys included; the range-min tree later picks the
        // earliest.
        sortedKeys_.push_back(
            {headOf(key),
             {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(key.size())}});
    }
    // Heads order like the keys whenever they differ (zero padding sorts a shorter key first).
    std::sort(sortedKeys_.begin(), sortedKeys_.end(),
              [folded](const SortedKey& a, const SortedKey& b) {
                  if (a.head != b.head)
                      return a.head < b.head;
                  const auto ka = keyAt(folded, a.entry.keyOffset, a.entry.keyLength);
                  const auto kb = keyAt(folded, b.entry.keyOffset, b.entry.keyLength);
                  // Equal keys are ordered by offset, which makes the order total.
                  return ka != kb ? ka < kb : a.entry.keyOffset < b.entry.keyOffset;
              });
    // Range-min tree (leaves at n..2n-1) over the key positions in sorted order.
    const std::size_t n = sortedKeys_.size();
    minTree_.assign(2 * n, 0);
    for (std::size_t i = 0; i < n; ++i)
        minTree_[n + i] = sortedKeys_[i].entry.keyOffset;
    // Built bottom-up: node i holds the smaller offset of nodes 2i and 2i+1, and node 0 is unused.
    // With no keys the tree is empty.
    for (std::size_t i = n; i-- > 1;)
        minTree_[i] = std::min(minTree_[2 * i], minTree_[2 * i + 1]);
    std::size_t prefixes = 0;
    for (const SortedKey& k : sortedKeys_)
        prefixes += k.entry.keyLength;
    // About eight bits are kept per stored prefix, since each byte of each key adds one prefix.
    // Example: keys totalling 100 bytes give 800, rounded up to 1024 bits, which is 16 words.
    const std::size_t bits = std::bit_ceil(std::max<std::size_t>(8 * prefixes, 64));
    prefixBits_.assign(bits / 64, 0);
    for (const SortedKey& k : sortedKeys_) {
        std::uint64_t h = kFnvStart;
        for (char c : keyAt(folded, k.entry.keyOffset, k.entry.keyLength)) {
            h = fnvStep(h, c);
            const std::size_t bit = prefixBit(h, bits);
            prefixBits_[bit / 64] |= std::uint64_t{1} << (bit % 64);
        }
    }
}

std::optional<std::size_t> DelimitedIndex::find(std::string_view text, std::string_view word) const
{
    // A key never holds the closer, so such a word can only be answered literally.
    if (word.find(options_.closer) != std::string_view::npos)
        return literalFind(text, options_.opener, word, options_.closer);
    return exact_.find(text, word);
}

std::optional<std::size_t> DelimitedIndex::findIgnoringCase(std::string_view text,
                                                            std::string_view word) const
{
    const FoldedQuery foldedWord(word);
    // The folded closer is tested because it is the byte that ends keys in the folded text.
    if (!options_.ignoringCase ||
        foldedWord.view().find(lowerCase1252(options_.closer)) != std::string_view::npos)
        return literalFindIgnoringCase(text, options_.opener, word, options_.closer);
    return foldedTable_.find(folded_, foldedWord.view());
}

std::optional<std::size_t> DelimitedIndex::findPrefixIgnoringCase(std::string_view text,
                                                                  std::string_view prefix) const
{
    const FoldedQuery folded(prefix);
    const std::string_view p = folded.view();
    if (!options_.prefixes || p.find(lowerCase1252(options_.closer)) != std::string_view::npos)
        return literalFindPrefixIgnoringCase(text, options_.opener, prefix);
    const std::string_view f = folded_;
    auto keyOf = [f](const SortedKey& k) { return keyAt(f, k.entry.keyOffset, k.entry.keyLength); };
    const std::uint64_t head = headOf(p);
    // Uses the same order as the sort, heads first and then full keys, so lower_bound lands on the
    // first key not below p.
    const auto first = std::lower_bound(sortedKeys_.begin(), sortedKeys_.end(), p,
                                        [&](const SortedKey& k, std::string_view v) {
                                            return k.head != head ? k.head < head : keyOf(k) < v;
                                        });
    // The keys that begin with p follow on from the first one not below p. Within the first
    // eight bytes a differing head settles it.
    const std::size_t headBytes = std::min<std::size_t>(p.size(), 8);
    // Keeps the first headBytes bytes of a head. Example: p = 'ab' keeps the top two bytes,
    // 0xFFFF000000000000. An empty p keeps none, so every key matches and the answer is the first
    // opener in the text.
    const std::uint64_t headMask = headBytes == 0 ? 0 : ~std::uint64_t(0) << (8 * (8 - headBytes));
    const auto last = std::partition_point(first, sortedKeys_.end(), [&](const SortedKey& k) {
        if ((k.head & headMask) != (head & headMask))
            return false;
        // Within the range, keys beginning with p come first and the rest after them, which
        // partition_point relies on.
        return keyOf(k).substr(0, p.size()) == p;
    });
    if (first == last)
        return std::nullopt;
    const std::size_t n = sortedKeys_.size();
    // Range-min query over leaves [lo, hi): an odd lo or hi is taken on its own before both climb
    // a level. The range is not empty here, so best ends at the earliest matching opener's offset.
    std::size_t lo = static_cast<std::size_t>(first - sortedKeys_.begin()) + n;
    std::size_t hi = static_cast<std::size_t>(last - sortedKeys_.begin()) + n;
    std::uint32_t best = UINT32_MAX;
    while (lo < hi) {
        if (lo & 1)
            best = std::min(best, minTree_[lo++]);
        if (hi & 1)
            best = std::min(best, minTree_[--hi]);
        lo >>= 1;
        hi >>= 1;
    }
    return best;
}

bool DelimitedIndex::hasPrefixIgnoringCase(std::string_view text, std::string_view prefix) const
{
    const FoldedQuery folded(prefix);
    const std::string_view p = folded.view();
    if (!options_.prefixes || p.find(lowerCase1252(options_.closer)) != std::string_view::npos)
        return literalFindPrefixIgnoringCase(text, options_.opener, prefix).has_value();
    // Every prefix of every key set its bit, so a clear bit proves no key begins with p. A set bit
    // may come from a collision and goes on to the sorted check. An empty p skips the filter,
    // since any key begins with it.
    if (!p.empty() && !prefixBits_.empty()) {
        std::uint64_t h = kFnvStart;
        for (char c : p)
            h = fnvStep(h, c);
        const std::size_t bit = prefixBit(h, prefixBits_.size() * 64);
        if ((prefixBits_[bit / 64] >> (bit % 64) & 1) == 0)
            return false;
    }
    // The first key not below p begins with p when any key does: no need to find which of
    // them comes first in the text.
    const std::string_view f = folded_;
    auto keyOf = [f](const SortedKey& k) { return keyAt(f, k.entry.keyOffset, k.entry.keyLength); };
    const std::uint64_t head = headOf(p);
    const auto first = std::lower_bound(sortedKeys_.begin(), sortedKeys_.end(), p,
                                        [&](const SortedKey& k, std::string_view v) {
                                            return k.head != head ? k.head < head : keyOf(k) < v;
                                        });
    return first != sortedKeys_.end() && keyOf(*first).substr(0, p.size()) == p;
}

std::optional<std::size_t> literalFind(std::string_view text, char opener, std::string_view word,
                                       char closer)
{
    std::string pattern;
    pattern.reserve(word.size() + 2);
    pattern.push_back(opener);
    pattern.append(word);
    pattern.push_back(closer);
    const std::size_t at = text.find(pattern);
    if (at == std::string_view::npos)
        return std::nullopt;
    return at + 1;
}

std::optional<std::size_t> literalFindIgnoringCase(std::string_view text, char opener,
                                                   std::string_view word, char closer)
{
    // Folds both the text and the word on every call, copying the whole text each time.
    return literalFind(toLower1252(text), lowerCase1252(opener), toLower1252(word),
                       lowerCase1252(closer));
}

std::optional<std::size_t> literalFindPrefixIgnoringCase(std::string_view text, char opener,
                                                         std::string_view prefix)
{
    const std::string folded = toLower1252(text);
    std::string pattern(1, lowerCase1252(opener));
    pattern.append(toLower1252(prefix));
    // No closer is appended, so the prefix may be followed by anything, including the end of the
    // text.
    const std::size_t at = folded.find(pattern);
    if (at == std::string::npos)
        return std::nullopt;
    return at + 1;
}

} // namespace qm::spelling
