#pragma once

// The word store: the dictionary texts of the spelling engine, Windows-1252 bytes with CR LF
// line breaks, laid out exactly as the data files hold them.
//
// For other spelling code (candidate search, homophones, checking):
//  - Groups are numbered 1..20 in the order of GroupList ("A,B,...,W,VXYZ,"); Targ(c) gives a
//    lower-case letter's group (0 = no group; only a..z have one). WordGroups(0) is empty.
//  - A group text is CR LF, then entries "word SP flag CR LF", most common words first; the flag
//    is '*' for a word that stands on a line of Warn ('-' otherwise). Warn: lines
//    "LF SP w1 SP w2 SP ... CR". Half: lines of one inflected form, and "#base" lines that open
//    and close each base's block (a reader of a base's forms can stop at the closing line).
//  - Loading: dictionary_loader.h (LoadDictionaries); the file User.dic: personal_dictionary.h.
//  - WordStore is immutable once built; hand it around as std::shared_ptr<const WordStore> (a
//    search on another thread keeps its own reference). Positions are byte indexes into the text
//    returned by the matching accessor; a "position" is the index of the word's first byte (just
//    after the LF), so text.substr(pos, word.size()) is the word as the dictionary spells it and
//    text[pos + word.size() + 1] is its flag.
//  - Every find... answers exactly like the plain substring search in its comment (first match
//    in text order), through indexes built at construction; none of them scans the text.
//  - The user's lists (User, DicTmp) are WordList values (word_list.h); take a
//    std::shared_ptr<const WordList> snapshot of User for a search.
//  - Case folding for "ignoring case" is lowerCase1252 (windows1252.h).

#include "spelling/delimited_index.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::spelling {

inline constexpr int kGroupCount = 20;

// The group names, in order, each followed by a comma; also the data file names.
inline constexpr std::string_view GroupList = "A,B,C,D,E,F,G,H,I,JK,L,M,NO-Q,P,R,S,T,U,W,VXYZ,";

// Name of group 1..20 ("A" .. "VXYZ"); empty for anything else.
std::string_view groupName(int group);

// Group number 1..20 of a lower-case letter a..z; 0 for any other byte (no group).
int Targ(char lowerCaseLetter);

class WordStore {
public:
    struct Texts {
        std::array<std::string, kGroupCount + 1> WordGroups; // [0] stays empty
        std::string Warn;
        std::string Half;
    };

    WordStore(); // all texts empty
    explicit WordStore(Texts texts);

    const std::string&
    WordGroups(int group) const; // group 0..20; anything else gives the empty text
    const std::string& Warn() const { return texts_.Warn; }
    const std::string& Half() const { return texts_.Half; }

    // LF + word + SP in WordGroups(group), exact / ignoring case. Position of the word.
    std::optional<std::size_t> findWord(int group, std::string_view word) const;
    std::optional<std::size_t> findWordIgnoringCase(int group, std::string_view word) const;
    // LF + prefix in WordGroups(group), ignoring case. Position just after the LF.
    std::optional<std::size_t> findPrefixIgnoringCase(int group, std::string_view prefix) const;
    // Whether findPrefixIgnoringCase finds anything (the phonetic search asks only that).
    bool hasPrefixIgnoringCase(int group, std::string_view prefix) const;
    // Where the entries of WordGroups(group) start, in text order, and one more: the place
    // after the last. An entry runs from its start to the space before the next start's CR LF
    // and flag (its word is next - start - 4 letters long). The similarity scan reads these
    // instead of searching the text for the spaces.
    const std::vector<std::uint32_t>& entryStarts(int group) const;
    // The flag byte of a word found at `position` ('\0' when the text ends before it).
    char flagAt(int group, std::size_t position, std::size_t wordLength) const;

    // SP + word + SP in Warn (exact). Position of the word.
    std::optional<std::size_t> findInWarn(std::string_view word) const;
    // LF + word + CR in Half (exact). Position of the word.
    std::optional<std::size_t> findInflectedForm(std::string_view word) const;
    // "#" + base + CR in Half (exact). Position of the base (just after the "#").
    std::optional<std::size_t> findBaseLine(std::string_view base) const;

private:
    Texts texts_;
    std::array<DelimitedIndex, kGroupCount + 1> groupIndex_;
    std::array<std::vector<std::uint32_t>, kGroupCount + 1> entryStarts_;
    DelimitedIndex warnIndex_;
    DelimitedIndex formIndex_;
    DelimitedIndex baseIndex_;
};

} // namespace qm::spelling
