#pragma once

// 32-bit FNV-1a hashes of words and of their forms, under which the ranking data files its
// words. The indexes that keep the words check every hit; the word pairs, which keep none,
// leave out pairs whose hashes clash.

#include "spelling/windows1252.h"

#include <cstdint>
#include <string_view>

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

} // namespace qm::spelling
