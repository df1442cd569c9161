/*
 * Files each dictionary word under the group that its lower-cased first letter gives, then writes
 * each group as CR LF lines holding the word, a space and a homophone flag. Within a group the
 * words are sorted by level, then by lower-cased spelling, then by exact spelling. Words whose
 * letter gives group 0 are only counted in skipped.
 */
#include "group_texts.h"

#include "spelling/windows1252.h"
#include "spelling/word_store.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace qmdata {

GroupTexts buildGroupTexts(const LeveledWords& words, const std::set<std::string>& homophones) {
    using qm::spelling::toLower1252;
    struct Entry {
        int level;
        std::string folded;
        const std::string* word;
    };
    // Slots 1 to 20 hold the groups; slot 0 never receives an entry, since group-0 words are
    // counted and left out.
    std::array<std::vector<Entry>, 21> groups;
    GroupTexts result;
    for (const auto& [word, level] : words) {
        const int group = qm::spelling::Targ(qm::spelling::lowerCase1252(word.front()));
        if (group == 0) {
            ++result.skipped;
            continue;
        }
        groups[group].push_back({level, toLower1252(word), &word});
    }
    for (int g = 1; g <= 20; ++g) {
        auto& entries = groups[g];
        // Common words first: the searches take the first match and the similarity scan
        // prefers earlier entries.
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            // The exact spelling breaks ties between case variants, so the order never depends on
            // the input: at one level "Apple" sorts before "apple", because upper-case bytes come
            // first.
            return std::tie(a.level, a.folded, *a.word) < std::tie(b.level, b.folded, *b.word);
        });
        std::string& text = result.texts[g];
        // Each text opens with an empty CR LF line, so an empty group is just "\r\n" and a full
        // one reads "\r\nthe -\r\ntheir *\r\n".
        text = "\r\n";
        for (const Entry& e : entries) {
            text += *e.word;
            text += ' ';
            text += homophones.contains(*e.word) ? kHomophoneFlag : kPlainFlag;
            text += "\r\n";
        }
        result.wordCounts[g] = static_cast<int>(entries.size());
    }
    return result;
}

} // namespace qmdata
