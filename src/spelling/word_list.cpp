/*
 * Keeps a word list as one text with a DelimitedIndex over it. Every change replaces or extends
 * the text and then rebuilds the whole index, so the index always describes the current text. Each
 * search passes text_ to the index along with the word.
 */
#include "spelling/word_list.h"

namespace qm::spelling {

WordList::WordList() : WordList(std::string(kEmptyText)) {}

WordList::WordList(std::string text) : text_(std::move(text))
{
    reindex();
}

void WordList::assign(std::string text)
{
    text_ = std::move(text);
    reindex();
}

void WordList::append(std::string_view word)
{
    text_.append(word);
    // Because the text starts as CR LF, each word lands between an LF and a CR: appending "colour"
    // to kEmptyText gives "\r\ncolour\r\n".
    text_.append("\r\n");
    reindex();
}

void WordList::reindex()
{
    // LF and CR delimit the keys, matching the "LF + word + CR" searches.
    index_ = DelimitedIndex(text_, {'\n', '\r', true, true});
}

std::optional<std::size_t> WordList::find(std::string_view word) const
{
    return index_.find(text_, word);
}

std::optional<std::size_t> WordList::findIgnoringCase(std::string_view word) const
{
    return index_.findIgnoringCase(text_, word);
}

std::optional<std::size_t> WordList::findPrefixIgnoringCase(std::string_view prefix) const
{
    return index_.findPrefixIgnoringCase(text_, prefix);
}

bool WordList::hasPrefixIgnoringCase(std::string_view prefix) const
{
    // No words of the writer's own (the usual case): only the empty prefix begins a key.
    if (text_ == kEmptyText)
        return prefix.empty();
    // In the CR LF text checked above, the one LF has nothing after it, so only the empty prefix
    // follows it; that case is answered without the index.
    return index_.hasPrefixIgnoringCase(text_, prefix);
}

} // namespace qm::spelling
