/*
 * Builds small in-memory stores and personal dictionaries for tests. makeStore opens every group
 * with CR LF and appends each word, with a " ." flag and CR LF, to the group that Targ gives for
 * its lower-cased first letter. Empty words and words mapped to group 0 are dropped, and Warn and
 * Half hold only CR LF.
 */
#include "search_test_store.h"

#include "spelling/windows1252.h"

namespace qmtest {

using namespace qm::spelling;

std::shared_ptr<const WordStore> makeStore(const std::vector<std::string>& words) {
    WordStore::Texts texts;
    for (int g = 1; g <= kGroupCount; ++g)
        texts.WordGroups[g] = "\r\n";
    for (const std::string& w : words) {
        const int g = w.empty() ? 0 : Targ(lowerCase1252(w[0]));
        if (g == 0)
            continue;
        texts.WordGroups[g] += w + " .\r\n";
    }
    texts.Warn = "\r\n";
    texts.Half = "\r\n";
    return std::make_shared<const WordStore>(std::move(texts));
}

std::shared_ptr<const WordList> makeUserList(const std::vector<std::string>& words) {
    std::string text = "\r\n";
    for (const std::string& w : words)
        text += w + "\r\n";
    return std::make_shared<const WordList>(std::move(text));
}

} // namespace qmtest
