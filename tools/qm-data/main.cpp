// qm-data: writes the program folder's dictionary files (Files/<group>.qms, Warn.qms, Split.qms)
// from the SCOWL word lists, WordNet's adjectives and our own lists, enciphered with the
// program's data key; with --frequencies (the SUBTLEX index.json) also the plain word frequency
// table that orders the suggestions best guess first; with --pairs (a list of common word pairs
// with their counts) also the word pair table that lets the word before a mistake help; with
// --hints also the homophone hints.

#include "frequency_table.h"
#include "group_texts.h"
#include "hint_lines.h"
#include "pair_table.h"
#include "homophone_lines.h"
#include "split_list.h"
#include "word_sources.h"

#include "spelling/data_cipher.h"
#include "spelling/word_frequencies.h"
#include "spelling/word_pairs.h"
#include "spelling/word_store.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace {

constexpr int kMaxLevel = 50;

struct Arguments {
    std::filesystem::path scowl, wordnet, extra, homophones, splitExceptions, out, figures,
        frequencies, pairs, hints;
};

Arguments parseArguments(int argc, char** argv) {
    Arguments args;
    std::map<std::string, std::filesystem::path*> options = {
        {"--scowl", &args.scowl},
        {"--wordnet", &args.wordnet},
        {"--extra", &args.extra},
        {"--homophones", &args.homophones},
        {"--split-exceptions", &args.splitExceptions},
        {"--out", &args.out},
        {"--figures", &args.figures},
        {"--frequencies", &args.frequencies},
        {"--pairs", &args.pairs},
        {"--hints", &args.hints}};
    for (int i = 1; i < argc; ++i) {
        const auto it = options.find(argv[i]);
        if (it == options.end() || i + 1 >= argc)
            throw std::runtime_error(std::string("unknown or incomplete option: ") + argv[i]);
        *it->second = argv[++i];
    }
    for (const auto& [name, path] : options)
        if (path->empty() && name != "--figures" && name != "--frequencies" &&
            name != "--pairs" && name != "--hints")
            throw std::runtime_error("missing option " + name);
    return args;
}

void writeData(const std::filesystem::path& file, std::string plain) {
    if (!qm::spelling::writeEncipheredFile(file, std::move(plain)))
        throw std::runtime_error("cannot write " + file.string());
}

// The plain tables beside the dictionary (frequencies, pairs, hints).
void writePlain(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out.flush())
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace

int main(int argc, char** argv) {
    try {
        const Arguments args = parseArguments(argc, argv);
        qmdata::LeveledWords words = qmdata::readScowlWords(args.scowl, kMaxLevel);
        qmdata::addExtraWords(words, args.extra, kMaxLevel);

        // Each line of our lists left out is told once, so a slip in them shows in the build.
        std::vector<std::string> skipped;
        const auto homophones = qmdata::readHomophones(args.homophones, words, &skipped);
        const auto homophoneWords = qmdata::homophoneWords(homophones);

        auto pairs = qmdata::buildSplitPairs(words, qmdata::readAdjectives(args.wordnet),
                                             qmdata::readSplitExceptions(args.splitExceptions));
        qmdata::keepHomophonesOnTheirLines(pairs, homophones);

        const auto groups = qmdata::buildGroupTexts(words, homophoneWords);

        std::filesystem::create_directories(args.out);
        for (int g = 1; g <= qm::spelling::kGroupCount; ++g)
            writeData(args.out / (std::string(qm::spelling::groupName(g)) + ".qms"), groups.texts[g]);
        writeData(args.out / "Warn.qms", qmdata::warnText(homophones));
        writeData(args.out / "Split.qms", qmdata::halfText(pairs));
        const auto frequencyFile = args.out / qm::spelling::kFrequencyTableFile;
        if (args.frequencies.empty()) {
            // Without the list the program orders suggestions as the engine does.
            std::filesystem::remove(frequencyFile);
        } else {
            const auto counts = qmdata::readSubtlexCounts(qmdata::readTextFile(args.frequencies));
            writePlain(frequencyFile, qmdata::frequencyTableText(words, counts));
        }

        const auto pairsFile = args.out / qm::spelling::kWordPairsFile;
        if (args.pairs.empty())
            std::filesystem::remove(pairsFile); // ranked without the word before
        else
            writePlain(pairsFile, qmdata::pairTableText(qmdata::readTextFile(args.pairs), words));

        const auto hintsFile = args.out / qm::spelling::kHomophoneHintsFile;
        std::size_t hintCount = 0;
        if (args.hints.empty()) {
            std::filesystem::remove(hintsFile);
        } else {
            const auto hints = qmdata::readHints(args.hints, homophones, skipped);
            hintCount = hints.size();
            writePlain(hintsFile, qm::spelling::HomophoneHints::text(hints));
        }
        for (const auto& line : skipped)
            std::cerr << "qm-data: " << line << '\n';

        std::ostringstream figures;
        int total = 0;
        for (int g = 1; g <= qm::spelling::kGroupCount; ++g) {
            figures << qm::spelling::groupName(g) << ' ' << groups.wordCounts[g] << '\n';
            total += groups.wordCounts[g];
        }
        figures << "words " << total << " (without a group: " << groups.skipped << ")\n";
        figures << "homophone groups " << homophones.size() << " (" << homophoneWords.size() << " words)\n";
        figures << "homophone hints " << hintCount << '\n';
        figures << "lines left out of our lists " << skipped.size() << '\n';
        figures << "split pairs " << qmdata::pairCount(pairs) << " (bases " << pairs.size() << ")\n";
        if (!args.figures.empty()) {
            std::ofstream out(args.figures);
            out << figures.str();
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "qm-data: " << e.what() << '\n';
        return 1;
    }
}
