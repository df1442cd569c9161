#pragma once

// The words never put in front of the writer (swear words, sexual words, slurs, crude body
// words): every list the writer is offered passes through this filter after it is ranked. The
// checker still accepts such a word typed as it is; it is only never offered.
//
// The list (UTF-8): one word a line; a line starting with '#' is a comment. Blank lines, CR LF,
// spaces around a word, upper case and duplicates are all fine; words are compared ignoring
// case.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qm::spelling {

class WordStore;

inline constexpr std::string_view kNeverSuggestFile = "never-suggest.txt";

class NeverSuggest {
public:
    NeverSuggest() = default; // keeps nothing out

    static NeverSuggest parse(std::string_view text);
    // The list in `file`; an empty filter (with `error` saying why) when it cannot be read.
    static NeverSuggest load(const std::filesystem::path& file, std::string& error);

    bool empty() const { return words_.empty(); }
    std::size_t size() const { return words_.size(); }

    // Whether `word` (Windows-1252, any case) is on the list.
    bool contains(std::string_view word) const;
    // Whether `word` may not be offered: it is on the list, without a possessive "'s" it is, or
    // (given the store) the base its ending is split from by the store's split list is.
    bool blocks(std::string_view word, const WordStore* store = nullptr) const;
    // Takes every word blocks() refuses out of `words`, the rest keeping their order; returns
    // how many went.
    std::size_t removeFrom(std::vector<std::string>& words, const WordStore* store = nullptr) const;

private:
    std::vector<std::string> words_; // lower case, Windows-1252, sorted, each once
};

} // namespace qm::spelling
