#include "spelling/near_word_index.h"

#include "spelling/graphemes.h"
#include "spelling/spelling_edit_cost.h"
#include "spelling/word_hash.h"

#include <algorithm>

namespace qm::spelling {

namespace {

constexpr int kBucketBits = 18;
constexpr int kFilterBits = 22; // a bit per hash value's low bits: most typed forms are no form

template <typename F> void forEachDropped(std::string_view s, F&& f)
{
    std::string form;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i > 0 && s[i] == s[i - 1])
            continue; // dropping either of a doubled letter gives the same form
        form.assign(s.substr(0, i));
        form.append(s.substr(i + 1));
        f(std::string_view(form));
    }
}

} // namespace

NearWordIndex::NearWordIndex(std::vector<std::string> words) : words_(std::move(words))
{
    for (std::uint32_t w = 0; w < words_.size(); ++w) {
        const std::string& word = words_[w];
        longest_ = std::max(longest_, word.size());
        auto add = [&](std::string_view form) { entries_.push_back(filed(wordHash(form), w)); };
        add(word);
        forEachDropped(word, add);
    }
    filter_.assign((1u << kFilterBits) / 64, 0);
    for (std::uint64_t e : entries_) {
        const std::uint32_t bit = static_cast<std::uint32_t>(e >> 32) & ((1u << kFilterBits) - 1);
        filter_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
    std::sort(entries_.begin(), entries_.end());
    entries_.erase(std::unique(entries_.begin(), entries_.end()), entries_.end());
    entries_.shrink_to_fit();
    bucketStart_.assign((1u << kBucketBits) + 1, 0);
    std::size_t e = 0;
    for (std::uint32_t b = 0; b <= (1u << kBucketBits); ++b) {
        while (e < entries_.size() && (entries_[e] >> (64 - kBucketBits)) < b)
            ++e;
        bucketStart_[b] = static_cast<std::uint32_t>(e);
    }
}

void NearWordIndex::lookUpAll(const std::vector<std::uint32_t>& hashes,
                              std::vector<std::uint32_t>& hits) const
{
    constexpr std::size_t kAhead = 16;
    std::vector<std::uint32_t> present; // hashes whose filter bit is set
    for (std::size_t i = 0; i < hashes.size(); ++i) {
        if (i + kAhead < hashes.size()) {
            const std::uint32_t ahead = hashes[i + kAhead] & ((1u << kFilterBits) - 1);
            __builtin_prefetch(&filter_[ahead / 64]);
        }
        const std::uint32_t bit = hashes[i] & ((1u << kFilterBits) - 1);
        if (filter_[bit / 64] >> (bit % 64) & 1)
            present.push_back(hashes[i]);
    }
    for (std::size_t i = 0; i < present.size(); ++i) {
        if (i + kAhead / 2 < present.size())
            __builtin_prefetch(&bucketStart_[present[i + kAhead / 2] >> (32 - kBucketBits)]);
        const std::uint32_t h = present[i];
        const std::uint32_t bucket = h >> (32 - kBucketBits);
        for (std::uint32_t e = bucketStart_[bucket]; e < bucketStart_[bucket + 1]; ++e)
            if (static_cast<std::uint32_t>(entries_[e] >> 32) == h)
                hits.push_back(static_cast<std::uint32_t>(entries_[e]));
    }
}

std::vector<NearWordIndex::Near> NearWordIndex::find(std::string_view typed, int maxDistance) const
{
    std::vector<Near> found;
    // The forms tried grow with the square of the length: no word longer than the engine
    // searches is looked up.
    const std::size_t reach = static_cast<std::size_t>(maxDistance);
    if (typed.empty() || typed.size() > longest_ + reach ||
        typed.size() > static_cast<std::size_t>(kMaxWordLetters) + reach)
        return found;
    // The forms are hashed first and looked up after, so that the lookups (each a miss of
    // the cache, mostly) can be fetched ahead of their turn.
    std::vector<std::uint32_t> hashes;
    hashes.reserve(64 * typed.size() * typed.size() + 64);
    auto ask = [&](std::string_view form) { hashes.push_back(wordHash(form)); };
    std::vector<std::uint32_t> hits;
    // Within one edit: the typed word or a form with one letter dropped meets a word's form.
    ask(typed);
    std::vector<std::string> dropped;
    forEachDropped(typed, [&](std::string_view form) {
        ask(form);
        dropped.emplace_back(form);
    });
    if (maxDistance >= 2) {
        // Two edits. Two extra letters typed, or one extra and one changed or swapped: two
        // letters dropped.
        for (const std::string& form : dropped)
            forEachDropped(form, [&](std::string_view twice) { ask(twice); });
        std::string variant;
        for (std::size_t i = 0; i <= typed.size(); ++i) {
            // Two letters left out, or one left out and another changed or swapped: the typed
            // word with a letter added, changed or swapped is one of the word's forms.
            for (char c = 'a'; c <= 'z'; ++c) {
                if (i > 0 && typed[i - 1] == c)
                    continue; // the same as adding it after that letter
                variant.assign(typed.substr(0, i));
                variant.push_back(c);
                variant.append(typed.substr(i));
                ask(variant);
                if (i < typed.size() && typed[i] != c) {
                    variant.assign(typed);
                    variant[i] = c;
                    ask(variant);
                }
            }
            if (i + 1 < typed.size() && typed[i] != typed[i + 1]) {
                // A swap and a letter left out, or two swaps.
                variant.assign(typed);
                std::swap(variant[i], variant[i + 1]);
                ask(variant);
                forEachDropped(variant, [&](std::string_view form) { ask(form); });
            }
        }
        // Two letters changed: a form with one letter dropped, with another letter changed.
        for (const std::string& form : dropped) {
            for (std::size_t i = 0; i < form.size(); ++i) {
                variant.assign(form);
                for (char c = 'a'; c <= 'z'; ++c) {
                    if (form[i] == c)
                        continue;
                    variant[i] = c;
                    ask(variant);
                }
            }
        }
    }
    lookUpAll(hashes, hits);
    std::sort(hits.begin(), hits.end());
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    for (std::uint32_t w : hits) {
        const int d = restrictedEditDistance(typed, words_[w], maxDistance);
        if (d <= maxDistance)
            found.push_back({w, d});
    }
    return found;
}

std::size_t NearWordIndex::memoryBytes() const
{
    std::size_t bytes = entries_.capacity() * sizeof(std::uint64_t) +
                        bucketStart_.capacity() * sizeof(std::uint32_t) +
                        filter_.capacity() * sizeof(std::uint64_t);
    for (const std::string& w : words_)
        bytes += sizeof(std::string) + (w.size() > 15 ? w.capacity() : 0);
    return bytes;
}

} // namespace qm::spelling
