#pragma once

// 32-bit FNV-1a hashes of words and of their forms, under which the ranking data files its
// words. The indexes that keep the words check every hit; the word pairs, which keep none,
// leave out pairs whose hashes clash.

#include "spelling/windows1252.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qm::spelling {

inline std::uint32_t wordHash(std::string_view s)
{
    std::uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// The hash of the word in lower case (Windows-1252), without making the lower-case copy.
inline std::uint32_t lowerCaseWordHash(std::string_view s)
{
    std::uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= static_cast<unsigned char>(lowerCase1252(c));
        h *= 16777619u;
    }
    return h;
}

// A value filed under a hash, for a list sorted by hash.
inline std::uint64_t filed(std::uint32_t hash, std::uint32_t value)
{
    return static_cast<std::uint64_t>(hash) << 32 | value;
}

// Hands `visit` each value filed under `hash` in a sorted list of filed() entries, in order,
// until it returns false.
template <typename Visit>
void forEachFiled(const std::vector<std::uint64_t>& sorted, std::uint32_t hash, Visit visit)
{
    const std::uint64_t first = filed(hash, 0);
    for (auto it = std::lower_bound(sorted.begin(), sorted.end(), first);
         it != sorted.end() && (*it >> 32) == hash; ++it)
        if (!visit(static_cast<std::uint32_t>(*it)))
            return;
}

} // namespace qm::spelling
