/*
 * Builds the lookup structures over the dictionary texts once, at construction. Each group text
 * gets a DelimitedIndex for its "LF word SP" entries and a list of entry starts for sequential
 * scans. Warn and Half get indexes for their own delimiters. The find methods check the group
 * number and then ask the matching index over the matching text. Group 0 and numbers out of range
 * give nothing or the empty text.
 */
#include "spelling/word_store.h"

namespace qm::spelling {
namespace {

// Each lower-case letter followed by its group's two digits.
constexpr std::string_view kTargTable =
    "s16c03p14a01d04r15m12i09t17b02n13o13q13e05u18f06w19g07h08l11v20x20y20z20j10k10";

} // namespace

std::string_view groupName(int group)
{
    // Example: group 10 skips nine commas and gives "JK", the text up to the tenth comma.
    if (group < 1 || group > kGroupCount)
        return {};
    std::size_t start = 0;
    for (int k = 1; k < group; ++k)
        start = GroupList.find(',', start) + 1;
    return GroupList.substr(start, GroupList.find(',', start) - start);
}

int Targ(char lowerCaseLetter)
{
    // Each letter's group, read once from the table above.
    static constexpr auto groups = [] {
        std::array<std::uint8_t, 26> g{};
        // Reads triples of a letter and two digits. Each of the 26 letters appears once, so every
        // letter gets a group. Example: "a01" sets 'a' to 1, and 'n', 'o' and 'q' all read 13.
        for (std::size_t at = 0; at + 2 < kTargTable.size(); at += 3)
            g[static_cast<std::size_t>(kTargTable[at] - 'a')] = static_cast<std::uint8_t>(
                (kTargTable[at + 1] - '0') * 10 + (kTargTable[at + 2] - '0'));
        return g;
    }();
    // Upper-case letters and all other bytes have no group.
    if (lowerCaseLetter < 'a' || lowerCaseLetter > 'z')
        return 0;
    return groups[static_cast<std::size_t>(lowerCaseLetter - 'a')];
}

WordStore::WordStore() : WordStore(Texts{}) {}

WordStore::WordStore(Texts texts) : texts_(std::move(texts))
{
    // Keeps WordGroups(0) empty whatever the caller passed, because out-of-range groups are
    // answered with it.
    texts_.WordGroups[0].clear();
    for (int g = 1; g <= kGroupCount; ++g) {
        const std::string& text = texts_.WordGroups[g];
        // LF and SP delimit the keys, matching the "LF + word + SP" searches.
        groupIndex_[g] = DelimitedIndex(text, {'\n', ' ', true, true});
        // Entries run from just after the leading CR LF; each is the text up to the next space,
        // and the next one starts four characters after that space.
        std::vector<std::uint32_t>& starts = entryStarts_[g];
        // Example: "\r\ncat -\r\ndog *\r\n" (16 bytes) gives starts 2 and 9, then the closing 16;
        // cat is 9 - 2 - 4 = 3 letters long.
        std::size_t at = 2;
        for (; at < text.size();) {
            const std::size_t space = text.find(' ', at);
            if (space == std::string::npos)
                break;
            starts.push_back(static_cast<std::uint32_t>(at));
            // Steps past the space, flag, CR and LF.
            at = space + 4;
        }
        // The closing place is added only when there is an entry, so an empty group keeps an empty
        // list.
        if (!starts.empty())
            starts.push_back(static_cast<std::uint32_t>(at));
        starts.shrink_to_fit();
    }
    // Warn, inflected forms and base lines each use their own delimiters: SP..SP, LF..CR and
    // #..CR.
    warnIndex_ = DelimitedIndex(texts_.Warn, {' ', ' ', false, false});
    formIndex_ = DelimitedIndex(texts_.Half, {'\n', '\r', false, false});
    baseIndex_ = DelimitedIndex(texts_.Half, {'#', '\r', false, false});
}

const std::string& WordStore::WordGroups(int group) const
{
    if (group < 0 || group > kGroupCount)
        return texts_.WordGroups[0]; // always empty
    return texts_.WordGroups[group];
}

std::optional<std::size_t> WordStore::findWord(int group, std::string_view word) const
{
    // The loop above never builds groupIndex_[0] over a text, so the range check answers first.
    if (group < 1 || group > kGroupCount)
        return std::nullopt;
    return groupIndex_[group].find(texts_.WordGroups[group], word);
}

std::optional<std::size_t> WordStore::findWordIgnoringCase(int group, std::string_view word) const
{
    if (group < 1 || group > kGroupCount)
        return std::nullopt;
    return groupIndex_[group].findIgnoringCase(texts_.WordGroups[group], word);
}

std::optional<std::size_t> WordStore::findPrefixIgnoringCase(int group,
                                                             std::string_view prefix) const
{
    if (group < 1 || group > kGroupCount)
        return std::nullopt;
    return groupIndex_[group].findPrefixIgnoringCase(texts_.WordGroups[group], prefix);
}

bool WordStore::hasPrefixIgnoringCase(int group, std::string_view prefix) const
{
    if (group < 1 || group > kGroupCount)
        return false;
    return groupIndex_[group].hasPrefixIgnoringCase(texts_.WordGroups[group], prefix);
}

const std::vector<std::uint32_t>& WordStore::entryStarts(int group) const
{
    // Slot 0 is never filled, so a bad group number gives an empty list.
    return entryStarts_[group < 1 || group > kGroupCount ? 0 : group];
}

char WordStore::flagAt(int group, std::size_t position, std::size_t wordLength) const
{
    const std::string& text = WordGroups(group);
    // The space sits one past the word and the flag follows it. Example: cat at 2 gives 2 + 3 + 1
    // = 6.
    const std::size_t at = position + wordLength + 1;
    return at < text.size() ? text[at] : '\0';
}

std::optional<std::size_t> WordStore::findInWarn(std::string_view word) const
{
    return warnIndex_.find(texts_.Warn, word);
}

std::optional<std::size_t> WordStore::findInflectedForm(std::string_view word) const
{
    return formIndex_.find(texts_.Half, word);
}

std::optional<std::size_t> WordStore::findBaseLine(std::string_view base) const
{
    return baseIndex_.find(texts_.Half, base);
}

} // namespace qm::spelling
