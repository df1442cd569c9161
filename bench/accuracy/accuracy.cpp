// How often the intended word is among the suggestions, on real misspellings.
//
// For each corpus "<name>.tsv" (misspelling TAB correct word) in the corpora folder, and for
// the user's depth 5 and the deep search (no time limit), prints the share of pairs whose
// correct word is first, in the first 5, in the first 10 and anywhere in the list. Pairs whose
// misspelling the lookup accepts (a known word, a homophone, no group) are counted apart and
// left out of the shares; comparisons ignore case.
//
// Run: bench_accuracy [--corpora DIR] [--only NAME ...]

#include "spelling/candidate_search.h"
#include "spelling/data_cipher.h"
#include "spelling/lookup.h"
#include "spelling/windows1252.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace qm::spelling;
namespace fs = std::filesystem;

std::shared_ptr<const WordStore> loadStore() {
    const fs::path files = fs::path(QM_BUILD_SHARE_DIR) / "Files";
    WordStore::Texts texts;
    for (int g = 1; g <= kGroupCount; ++g) {
        std::error_code error;
        if (auto text = readDecipheredFile(files / (std::string(groupName(g)) + ".qms"), error))
            texts.WordGroups[g] = std::move(*text);
        else
            std::cerr << "bench_accuracy: " << groupName(g) << ".qms: " << error.message() << "\n";
    }
    std::error_code error;
    if (auto warn = readDecipheredFile(files / "Warn.qms", error))
        texts.Warn = std::move(*warn);
    return std::make_shared<const WordStore>(std::move(texts));
}

struct Pair {
    std::string misspelling; // Windows-1252, as written
    std::string correct;
};

std::vector<Pair> readCorpus(const fs::path& file) {
    std::vector<Pair> pairs;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0)
            continue;
        pairs.push_back({utf8ToWindows1252(line.substr(0, tab)), utf8ToWindows1252(line.substr(tab + 1))});
    }
    return pairs;
}

struct Tally {
    int pairs = 0, accepted = 0, scored = 0, first = 0, top5 = 0, top10 = 0, any = 0;
    double listLength = 0;
    double seconds = 0;
    int searched = 0;
};

double pct(int n, int d) { return d == 0 ? 0.0 : 100.0 * n / d; }

} // namespace

int main(int argc, char** argv) {
    fs::path corpora = QM_DEFAULT_CORPORA;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--corpora") == 0 && i + 1 < argc)
            corpora = argv[++i];
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only.emplace_back(argv[++i]);
        else {
            std::cerr << "usage: bench_accuracy [--corpora DIR] [--only NAME ...]\n";
            return 2;
        }
    }
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(corpora, error))
        if (entry.path().extension() == ".tsv")
            if (only.empty() || std::find(only.begin(), only.end(), entry.path().stem().string()) != only.end())
                files.push_back(entry.path());
    if (files.empty()) {
        std::cerr << "bench_accuracy: no corpus files in " << corpora << "\n";
        return 1;
    }
    std::sort(files.begin(), files.end());

    const auto store = loadStore();
    const auto user = std::make_shared<const WordList>();
    const WordList kept;
    LookupContext context;
    context.homophoneHelp = true;
    SteadySearchClock clock;

    std::printf("Hit rates in %% of pairs whose misspelling is not accepted (case ignored); acc = accepted pairs;\n"
                "len = mean list length; ms/word = mean search time of a distinct misspelling.\n\n");
    std::printf("| corpus | search | pairs | acc | top-1 | top-5 | top-10 | any | len | ms/word |\n");
    std::printf("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const fs::path& file : files) {
        const std::vector<Pair> pairs = readCorpus(file);
        for (const bool deep : {false, true}) {
            const int depth = deep ? kDeepSearchDepth : 25;
            Tally t;
            std::map<std::string, std::vector<std::string>> cache; // lower-cased suggestions
            for (const Pair& p : pairs) {
                ++t.pairs;
                const Verdict v = LookUpWord(p.misspelling, 1000, *store, kept, *user, context).verdict;
                if (v == Verdict::Known || v == Verdict::Homophone || v == Verdict::NoGroup) {
                    ++t.accepted;
                    continue;
                }
                auto it = cache.find(p.misspelling);
                if (it == cache.end()) {
                    const auto t0 = std::chrono::steady_clock::now();
                    const CandidateSearchResult r =
                        searchCandidates({p.misspelling, depth, deep}, store, user, clock, std::nullopt);
                    t.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                    ++t.searched;
                    std::vector<std::string> lower;
                    for (const std::string& s : r.suggestions)
                        lower.push_back(toLower1252(s));
                    it = cache.emplace(p.misspelling, std::move(lower)).first;
                }
                const std::vector<std::string>& list = it->second;
                ++t.scored;
                t.listLength += static_cast<double>(list.size());
                const auto at = std::find(list.begin(), list.end(), toLower1252(p.correct));
                const std::ptrdiff_t rank = at == list.end() ? -1 : at - list.begin();
                t.first += rank == 0;
                t.top5 += rank >= 0 && rank < 5;
                t.top10 += rank >= 0 && rank < 10;
                t.any += rank >= 0;
            }
            std::printf("| %s | %s | %d | %d | %.1f | %.1f | %.1f | %.1f | %.1f | %.2f |\n",
                        file.stem().string().c_str(), deep ? "deep" : "depth 5", t.pairs, t.accepted,
                        pct(t.first, t.scored), pct(t.top5, t.scored), pct(t.top10, t.scored), pct(t.any, t.scored),
                        t.scored ? t.listLength / t.scored : 0.0, t.searched ? 1e3 * t.seconds / t.searched : 0.0);
            std::fflush(stdout);
        }
    }
    return 0;
}
