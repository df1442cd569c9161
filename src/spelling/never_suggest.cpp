/*
 * Builds the never-suggest filter as a sorted, duplicate-free list of lower-case Windows-1252
 * words taken from UTF-8 text, and answers whether a word may be offered. parse() does the
 * building and load() reads the file for it. blocks() checks the word itself, the word without a
 * possessive ending, and the base the store's split list files an inflected form under;
 * removeFrom() applies blocks() to a whole list.
 */
#include "spelling/never_suggest.h"

#include "spelling/read_file.h"
#include "spelling/windows1252.h"
#include "spelling/word_store.h"

#include <algorithm>

namespace qm::spelling {

namespace {

std::string_view trimmed(std::string_view s)
{
    constexpr std::string_view kSpace = " \t\r\f\v";
    const std::size_t first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return {};
    // Once a non-space is found, find_last_not_of cannot fail, so the length is never negative.
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// The base word an inflected form is filed under in the split list: the form's line, then
// the "#base" line that closes its block. Empty when the form is not listed.
std::string baseOf(const WordStore& store, const std::string& lowerForm)
{
    // Example: if Half() held "runs\r\n#run\r\n" and the form's line began at 0, the first '#'
    // after it sits at 6 and the base is "run", ending at the CR.
    const auto found = store.findInflectedForm(lowerForm);
    if (!found)
        return {};
    const std::string& half = store.Half();
    const std::size_t hash = half.find('#', *found);
    if (hash == std::string::npos)
        return {};
    const std::size_t end = half.find_first_of("\r\n", hash + 1);
    return half.substr(hash + 1, (end == std::string::npos ? half.size() : end) - hash - 1);
}

} // namespace

NeverSuggest NeverSuggest::parse(std::string_view text)
{
    NeverSuggest out;
    // A UTF-8 byte order mark is dropped so it does not stick to the first word.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    forEachLine(text, [&out](std::string_view line, std::size_t) {
        const std::string_view word = trimmed(line);
        // The line is trimmed before the '#' test, so an indented comment is still a comment; text
        // is converted to Windows-1252 before it is lowered.
        if (!word.empty() && word.front() != '#')
            out.words_.push_back(toLower1252(utf8ToWindows1252(word)));
        return true;
    });
    // Sorting and removing repeats is what lets contains() and blocks() use binary_search.
    std::sort(out.words_.begin(), out.words_.end());
    out.words_.erase(std::unique(out.words_.begin(), out.words_.end()), out.words_.end());
    return out;
}

NeverSuggest NeverSuggest::load(const std::filesystem::path& file, std::string& error)
{
    std::error_code readError;
    const std::optional<std::string> text = readFileBytes(file, readError);
    if (!text) {
        error = file.string() + ": " + readError.message();
        // A file that cannot be read yields an empty filter, which blocks nothing.
        return {};
    }
    return parse(*text);
}

bool NeverSuggest::contains(std::string_view word) const
{
    if (words_.empty() || word.empty())
        return false;
    const std::string lower = toLower1252(word);
    return std::binary_search(words_.begin(), words_.end(), lower);
}

bool NeverSuggest::blocks(std::string_view word, const WordStore* store) const
{
    if (words_.empty() || word.empty())
        return false;
    std::string lower = toLower1252(word);
    if (std::binary_search(words_.begin(), words_.end(), lower))
        return true;
    // "'s" is tried before "'": "dog's" is checked as "dog", while "dogs'" is checked as "dogs";
    // the strict length test keeps a bare "'s" from becoming an empty word.
    for (const std::string_view possessive : {"'s", "'"}) {
        if (lower.size() > possessive.size() && lower.ends_with(possessive) &&
            contains(std::string_view(lower).substr(0, lower.size() - possessive.size())))
            return true;
    }
    if (store) {
        const std::string base = baseOf(*store, lower);
        // A form that is its own base was already checked above; the base gets no possessive
        // stripping.
        if (!base.empty() && base != lower && contains(base))
            return true;
    }
    return false;
}

std::size_t NeverSuggest::removeFrom(std::vector<std::string>& words, const WordStore* store) const
{
    if (words_.empty())
        return 0;
    // remove_if keeps the relative order of the words that stay.
    const auto kept =
        std::remove_if(words.begin(), words.end(),
                       [this, store](const std::string& w) { return blocks(w, store); });
    const std::size_t removed = static_cast<std::size_t>(words.end() - kept);
    words.erase(kept, words.end());
    return removed;
}

} // namespace qm::spelling
