/*
 * Keeps the parsed hint lines whose word belongs to a homophone group, converted to Windows-1252,
 * and reports every dropped line with its file name and line number. Parse problems are reported
 * first. Each remaining line is then checked in order: conversion, group membership of its
 * lower-cased word, and whether that word already has a hint.
 */
#include "hint_lines.h"

#include "spelling/windows1252.h"

#include <set>

namespace qmdata {

std::vector<qm::spelling::HintLine> readHints(const std::filesystem::path& file,
                                              const HomophoneGroups& groups,
                                              std::vector<std::string>& skipped)
{
    const std::string name = file.filename().string();
    const auto skip = [&](int line, const std::string& reason) {
        skipped.push_back(name + ":" + std::to_string(line) + ": " + reason);
    };
    // Lower-cased so that a hint matches its group word whatever its case.
    std::set<std::string> groupWords;
    for (const auto& group : groups)
        for (const auto& word : group)
            groupWords.insert(qm::spelling::toLower1252(word));

    std::vector<qm::spelling::HintProblem> problems;
    std::vector<qm::spelling::HintLine> lines =
        qm::spelling::parseHintLines(readTextFile(file), problems);
    for (const auto& problem : problems)
        skip(problem.line, problem.reason);

    std::vector<qm::spelling::HintLine> kept;
    std::set<std::string> hinted;
    for (auto& line : lines) {
        bool ok = true;
        // One flag serves both conversions, so the line is refused when either the word or the
        // hint has a character Windows-1252 lacks.
        std::string word = qm::spelling::utf8ToWindows1252(line.word, '?', &ok);
        std::string hint = qm::spelling::utf8ToWindows1252(line.hint, '?', &ok);
        const std::string lower = qm::spelling::toLower1252(word);
        if (!ok) {
            skip(line.line, "a character Windows-1252 lacks");
        } else if (!groupWords.contains(lower)) {
            // Messages quote the UTF-8 word as written in the file, not the converted one.
            skip(line.line, "\"" + line.word + "\" is in no homophone group");
        } else if (!hinted.insert(lower).second) {
            skip(line.line, "a second hint for \"" + line.word + "\"");
        } else {
            kept.push_back({line.line, std::move(word), std::move(hint)});
        }
    }
    return kept;
}

} // namespace qmdata
