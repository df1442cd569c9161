/*
 * Builds the respellings to try for a word from its last letter. An added "e" always comes first,
 * even for an empty word, which gives just "e". Then come one or two forms that replace the last
 * letter: "its" gives "itse", "ites" and "it's".
 */
#include "spelling/word_endings.h"

namespace qm::spelling {

std::vector<std::string> endingForms(std::string_view t) {
    std::vector<std::string> forms;
    forms.push_back(std::string(t) + "e");
    if (t.empty())
        return forms;
    const std::string_view stem = t.substr(0, t.size() - 1);
    switch (t.back()) {
    case 'e': forms.emplace_back(stem); break;
    case 's':
        forms.push_back(std::string(stem) + "es");
        forms.push_back(std::string(stem) + "'s");
        break;
    case 'd': forms.push_back(std::string(stem) + "'d"); break;
    case 'm': forms.push_back(std::string(stem) + "'m"); break;
    case 'n': forms.push_back(std::string(stem) + "en"); break;
    case 't': forms.push_back(std::string(stem) + "'t"); break;
    default: break;
    }
    return forms;
}

} // namespace qm::spelling
