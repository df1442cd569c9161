/*
 * Gives one captured word its verdict by trying, in turn, the start-of-document and group checks,
 * the group's lower-case entry, the word as typed when it begins with a capital, the run's kept
 * words and the personal dictionary; the first that answers decides.
 */
#include "spelling/lookup.h"

#include "spelling/windows1252.h"

namespace qm::spelling {

LookupResult LookUpWord(std::string_view word, long caretPosition, const WordStore& store, const WordList& dicTmp,
                        const WordList& user, const LookupContext& context) {
    LookupResult result;
    if (word.empty()) {
        result.verdict = Verdict::NoVerdict;
        return result;
    }
    // A lone character at the very start of the document is not judged.
    if (word.size() == 1 && caretPosition < 2) {
        result.verdict = Verdict::NoVerdict;
        return result;
    }
    const int group = Targ(lowerCase1252(word.front()));
    if (group == 0) {
        result.verdict = Verdict::NoGroup;
        return result;
    }
    result.group = group;

    const std::string lower = toLower1252(word);
    auto found = store.findWord(group, lower);
    if (found) {
        const bool flagged = store.flagAt(group, *found, lower.size()) == '*';
        // A flagged entry found during a whole-document check or a hand fix is not a homophone
        // verdict and falls through to Known.
        if (flagged && context.homophoneHelp && !context.documentCheck && !context.caretInHandFix) {
            result.verdict = Verdict::Homophone;
            result.position = found;
            return result;
        }
    } else if (isUpper1252(word.front())) {
        // Names are stored with their capital and found only when typed with it.
        found = store.findWord(group, word);
    }
    if (found) {
        result.verdict = Verdict::Known;
        result.position = found;
        return result;
    }
    // Kept words and the personal dictionary are searched with the word as typed.
    if (dicTmp.find(word)) {
        result.verdict = Verdict::Kept;
        return result;
    }
    result.verdict = user.find(word) ? Verdict::Known : Verdict::Unknown;
    return result;
}

} // namespace qm::spelling
