#pragma once

// Finds the dictionary words within two edits of a typed word (restricted Damerau-Levenshtein:
// a letter added, dropped or changed, or two neighbours swapped) without scanning the list.
//
// Each word is filed under itself and under every form with one letter dropped. Two words are
// within one edit exactly when such forms of the two meet; for two edits the typed word is also
// varied (letters dropped, added, changed, swapped) so that it meets one of the word's forms.
// Forms are kept as 32-bit hashes, so every hit is checked.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm::spelling {

class NearWordIndex {
public:
    // `words` in lower case; a word's number is its place in the list.
    explicit NearWordIndex(std::vector<std::string> words);

    const std::string& word(std::uint32_t number) const { return words_[number]; }
    std::size_t size() const { return words_.size(); }

    struct Near {
        std::uint32_t word; // place in the list
        int distance;       // 0, 1 or 2
    };
    // Every word within `maxDistance` (0..2) edits of `typed` (lower case), each once, in no
    // particular order. Nothing for a word longer than the engine searches (kMaxWordLetters)
    // by more than `maxDistance`.
    std::vector<Near> find(std::string_view typed, int maxDistance = 2) const;

    std::size_t memoryBytes() const;

private:
    // The words filed under any of these hashes of forms (with repeats).
    void lookUpAll(const std::vector<std::uint32_t>& hashes,
                   std::vector<std::uint32_t>& hits) const;

    std::vector<std::string> words_;
    std::size_t longest_ = 0;
    // (hash << 32 | word), sorted; bucketStart_ indexes it by the hash's top bits.
    std::vector<std::uint64_t> entries_;
    std::vector<std::uint32_t> bucketStart_;
    std::vector<std::uint64_t> filter_; // bits of the hashes present
};

} // namespace qm::spelling
