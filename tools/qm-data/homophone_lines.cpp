/*
 * Turns the homophone list into groups of dictionary words and reports every trimmed or skipped
 * line with its file name and line number. A word that has been kept on one line is refused on
 * later lines. homophoneWords flattens the groups into one set, and warnText writes them out as
 * the Warn text.
 */
#include "homophone_lines.h"

#include "spelling/windows1252.h"

#include <sstream>

namespace qmdata {

HomophoneGroups readHomophones(const std::filesystem::path& file, const LeveledWords& dictionary,
                               std::vector<std::string>* skipped) {
    HomophoneGroups groups;
    std::set<std::string> used;
    std::istringstream lines(readTextFile(file));
    // Counts every physical line, comments included, so messages point at the line as it stands in
    // the file.
    int number = 0;
    const auto skip = [&](const std::string& reason) {
        if (skipped)
            skipped->push_back(file.filename().string() + ":" + std::to_string(number) + ": " + reason);
    };
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // Strips the CR that CRLF files leave behind, since the file is read in binary.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '#')
            continue;
        if (line.find_first_not_of(" \t") == std::string::npos) {
            skip("empty line skipped");
            continue;
        }
        // The length is measured in UTF-8 bytes, before conversion.
        if (line.size() > kMaxHomophoneLine) {
            skip("line of " + std::to_string(line.size()) + " characters skipped");
            continue;
        }
        std::istringstream fields(line);
        std::vector<std::string> group;
        std::string dropped;
        for (std::string utf8; fields >> utf8;) {
            bool ok = true;
            std::string word = qm::spelling::utf8ToWindows1252(utf8, '?', &ok);
            // The dictionary test is case-exact, and used only holds words from earlier lines.
            if (!ok || !dictionary.contains(word) || used.contains(word)) {
                dropped += (dropped.empty() ? "" : " ") + utf8;
                continue;
            }
            group.push_back(word);
        }
        if (!dropped.empty())
            skip("not in the dictionary or on an earlier line: " + dropped);
        // A line left with fewer than two words is dropped without marking its words used, so they
        // can still form a group on a later line. No message is added unless a word was dropped.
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
    // For the groups {their, there} and {to, too, two} the text is "\r\n their there \r\n to too
    // two \r\n".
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
