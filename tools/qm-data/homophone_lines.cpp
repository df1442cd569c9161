#include "homophone_lines.h"

#include "spelling/windows1252.h"

#include <sstream>

namespace qmdata {

HomophoneGroups readHomophones(const std::filesystem::path& file, const LeveledWords& dictionary) {
    HomophoneGroups groups;
    std::set<std::string> used;
    std::istringstream lines(readTextFile(file));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::vector<std::string> group;
        for (std::string utf8; fields >> utf8;) {
            bool ok = true;
            std::string word = qm::spelling::utf8ToWindows1252(utf8, '?', &ok);
            if (!ok || !dictionary.contains(word) || used.contains(word))
                continue;
            group.push_back(word);
        }
        if (group.size() < 2)
            continue;
        used.insert(group.begin(), group.end());
        groups.push_back(std::move(group));
    }
    return groups;
}

std::set<std::string> homophoneWords(const HomophoneGroups& groups) {
    std::set<std::string> words;
    for (const auto& group : groups)
        words.insert(group.begin(), group.end());
    return words;
}

std::string warnText(const HomophoneGroups& groups) {
    std::string text = "\r\n";
    for (const auto& group : groups) {
        text += ' ';
        for (const auto& word : group) {
            text += word;
            text += ' ';
        }
        text += "\r\n";
    }
    return text;
}

} // namespace qmdata
