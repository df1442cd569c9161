#pragma once

// A user's word list as the spelling engine holds it: the personal dictionary `User` or the
// run's kept words `DicTmp`. Windows-1252 text: CR LF, then one word per line, each ended by
// CR LF. Searches answer exactly like the plain substring searches named in their comments.
//
// A WordList is a value: the UI thread owns the current ones and changes them (append, reset,
// assign); the personal dictionary is held as a std::shared_ptr<const WordList> that searches
// on another thread share, and is replaced whole when it changes.

#include "spelling/delimited_index.h"

#include <optional>
#include <string>
#include <string_view>

namespace qm::spelling {

class WordList {
public:
    // The start value of DicTmp: a single CR LF.
    static constexpr std::string_view kEmptyText = "\r\n";

    WordList(); // kEmptyText
    explicit WordList(std::string text);

    const std::string& text() const { return text_; }

    void assign(std::string text);
    void reset() { assign(std::string(kEmptyText)); }
    // Appends word + CR LF.
    void append(std::string_view word);

    // LF + word + CR, exact / ignoring case. Position of the word.
    std::optional<std::size_t> find(std::string_view word) const;
    std::optional<std::size_t> findIgnoringCase(std::string_view word) const;
    // LF + prefix, ignoring case. Position just after the LF.
    std::optional<std::size_t> findPrefixIgnoringCase(std::string_view prefix) const;
    bool hasPrefixIgnoringCase(std::string_view prefix) const;

private:
    void reindex();

    std::string text_;
    DelimitedIndex index_;
};

} // namespace qm::spelling
