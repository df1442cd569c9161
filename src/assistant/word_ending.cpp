/*
 * Finds the base and ending of an inflected word from the store's split list, and builds words
 * back from them. SplitIt looks up the word's entry in the store's Half text and reads the base
 * after the entry's '#'. endingCaption turns that split into the caption shown under the base's
 * picture. joinEnding undoes the caption onto a base.
 */
#include "assistant/word_ending.h"

#include "spelling/windows1252.h"

namespace qm::assistant {

SplitResult SplitIt(const qm::spelling::WordStore& store, std::string_view word)
{
    SplitResult out;
    if (word.empty())
        return out;
    std::string lower(word);
    for (char& c : lower)
        c = qm::spelling::lowerCase1252(c);
    const auto found = store.findInflectedForm(lower);
    if (!found)
        return out;
    const std::string& half = store.Half();
    std::size_t i = *found;
    const std::size_t hash = half.find('#', i);
    if (hash == std::string::npos)
        return out;
    std::size_t j = hash + 1;
    std::string base;
    std::string strike;
    // The base is walked beside the inflected form in the entry. With "making#make", the base's e
    // stands where the word has i, so strike is "e".
    while (j < half.size() && half[j] != '\r' && half[j] != '\n') {
        base += half[j];
        if (i >= half.size() || half[j] != half[i])
            strike += half[j];
        ++i;
        ++j;
    }
    out.base = std::move(base);
    out.strike = std::move(strike);
    return out;
}

std::string endingCaption(std::string_view word, const SplitResult& split)
{
    if (split.base.empty())
        return {};
    // The ending's length is word + struck letters - base. For making that is 6 + 1 - 4 = 3, which
    // gives "ing" and the caption "(e)ing".
    const long count = static_cast<long>(word.size()) + static_cast<long>(split.strike.size()) -
                       static_cast<long>(split.base.size());
    std::string ending;
    if (count > 0)
        ending = std::string(word.substr(word.size() - std::min<std::size_t>(count, word.size())));
    if (split.strike.empty())
        return ending;
    return "(" + split.strike + ")" + ending;
}

std::string joinEnding(std::string_view base, std::string_view caption)
{
    const auto open = caption.find('(');
    const auto close = caption.find(')');
    if (open != std::string_view::npos && close != std::string_view::npos && close > open) {
        // The letters in brackets are dropped from the end of the base: "make" keeps "mak", then
        // "ing" follows.
        const std::size_t dropped = close - open - 1;
        const std::size_t keep = base.size() > dropped ? base.size() - dropped : 0;
        return std::string(base.substr(0, keep)) + std::string(caption.substr(close + 1));
    }
    return std::string(base) + std::string(caption);
}

} // namespace qm::assistant
