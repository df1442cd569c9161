// Speed of the candidate search on real misspellings: every distinct misspelling of a corpus
// (default: Birkbeck, from the shared benchmark corpora) searched once per iteration, at the
// user's depth 5 and as a deep search, without a time limit; and at depth 5 put best guess
// first and cut to the short list, as the suggestions panel gets it (the ranking data is built
// before the clock starts). Besides Google Benchmark's own figures it reports per word: mean,
// median, 95th and 99th percentile (wall clock and thread CPU time), and words per second.
//
// Run: bench_candidate_search [--corpus FILE.tsv] [--sample N] [--lists FILE] [benchmark flags]
//   --sample N: every Nth distinct misspelling only.
//   --lists FILE: no timing; writes each word's lists there, to compare two builds: the
//   engine's depth-5 list, the short list without and with the words never offered, and (for
//   every tenth word) the deep search's list and its short list.

#include "spelling/candidate_search.h"
#include "spelling/data_cipher.h"
#include "spelling/never_suggest.h"
#include "spelling/short_list.h"
#include "spelling/suggestion_ranker.h"
#include "spelling/windows1252.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace qm::spelling;

struct Setup {
    std::string corpus = QM_DEFAULT_CORPUS;
    int sample = 1;
    std::string lists;
};

Setup& setup()
{
    static Setup s;
    return s;
}

std::shared_ptr<const WordStore> loadStore()
{
    const std::filesystem::path files = std::filesystem::path(QM_BUILD_SHARE_DIR) / "Files";
    WordStore::Texts texts;
    for (int g = 1; g <= kGroupCount; ++g) {
        std::error_code error;
        if (auto text = readDecipheredFile(files / (std::string(groupName(g)) + ".qms"), error))
            texts.WordGroups[g] = std::move(*text);
        else
            std::cerr << "bench_candidate_search: " << groupName(g) << ".qms: " << error.message()
                      << "\n";
    }
    std::error_code error;
    if (auto split = readDecipheredFile(files / "Split.qms", error))
        texts.Half = std::move(*split);
    return std::make_shared<const WordStore>(std::move(texts));
}

const std::shared_ptr<const WordStore>& store()
{
    static const std::shared_ptr<const WordStore> s = loadStore();
    return s;
}

// The ranking data as the program reads it: the frequency table and the word pairs.
const RankingData* rankingData()
{
    static const std::unique_ptr<const RankingData> data =
        []() -> std::unique_ptr<const RankingData> {
        const std::filesystem::path files = std::filesystem::path(QM_BUILD_SHARE_DIR) / "Files";
        std::string error;
        auto table = WordFrequencies::load(files / kFrequencyTableFile, error);
        if (!table) {
            std::cerr << "bench_candidate_search: " << error << "\n";
            return nullptr;
        }
        return std::make_unique<const RankingData>(std::move(*table),
                                                   WordPairs::load(files / kWordPairsFile, error));
    }();
    return data.get();
}

// Distinct misspellings (first column), in lower case, in file order of first appearance.
const std::vector<std::string>& words()
{
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        std::set<std::string> seen;
        std::ifstream in(setup().corpus);
        if (!in)
            std::cerr << "bench_candidate_search: cannot read " << setup().corpus << "\n";
        std::string line;
        std::size_t n = 0;
        while (std::getline(in, line)) {
            const std::string word =
                toLower1252(utf8ToWindows1252(line.substr(0, line.find('\t'))));
            if (word.empty() || !seen.insert(word).second)
                continue;
            if (n++ % static_cast<std::size_t>(setup().sample) == 0)
                out.push_back(word);
        }
        return out;
    }();
    return list;
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i =
        std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())));
    return v[i];
}

void searchAll(benchmark::State& state, int depth, bool deep, bool ranked = false)
{
    const auto& list = words();
    const RankingData* ranking = ranked ? rankingData() : nullptr;
    if (ranked && !ranking) {
        state.SkipWithError("no word frequency table");
        return;
    }
    const auto user = std::make_shared<const WordList>();
    SteadySearchClock clock;
    std::vector<double> wall, cpu;
    std::size_t suggestions = 0;
    for (auto _ : state) {
        wall.clear();
        cpu.clear();
        for (const std::string& w : list) {
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = threadCpuSeconds();
            CandidateSearchResult r =
                searchCandidates({w, depth, deep}, store(), user, clock, std::nullopt);
            if (ranking && r.outcome == SearchOutcome::Searched)
                r.suggestions = wordsOf(rankShortList(r.searchedWord, r.suggestions, *ranking));
            cpu.push_back(threadCpuSeconds() - c0);
            wall.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            suggestions += r.suggestions.size();
            benchmark::DoNotOptimize(r);
        }
    }
    double wallSum = 0, cpuSum = 0;
    for (double x : wall)
        wallSum += x;
    for (double x : cpu)
        cpuSum += x;
    const double n = static_cast<double>(list.size());
    state.counters["words"] = n;
    state.counters["mean_ms"] = 1e3 * wallSum / n;
    state.counters["p50_ms"] = 1e3 * percentile(wall, 0.50);
    state.counters["p95_ms"] = 1e3 * percentile(wall, 0.95);
    state.counters["p99_ms"] = 1e3 * percentile(wall, 0.99);
    state.counters["max_ms"] = 1e3 * percentile(wall, 1.0);
    state.counters["cpu_mean_ms"] = 1e3 * cpuSum / n;
    state.counters["cpu_p50_ms"] = 1e3 * percentile(cpu, 0.50);
    state.counters["cpu_p95_ms"] = 1e3 * percentile(cpu, 0.95);
    state.counters["cpu_p99_ms"] = 1e3 * percentile(cpu, 0.99);
    state.counters["cpu_max_ms"] = 1e3 * percentile(cpu, 1.0);
    state.counters["words_per_s"] = n / wallSum;
    state.counters["cpu_words_per_s"] = n / cpuSum;
    state.counters["mean_list"] =
        static_cast<double>(suggestions) / n / static_cast<double>(state.iterations());
}

void BM_SearchDepth5(benchmark::State& state)
{
    searchAll(state, 25, false);
}
void BM_SearchDeep(benchmark::State& state)
{
    searchAll(state, kDeepSearchDepth, true);
}
void BM_SearchDepth5Ranked(benchmark::State& state)
{
    searchAll(state, 25, false, true);
}

BENCHMARK(BM_SearchDepth5)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SearchDepth5Ranked)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SearchDeep)->Unit(benchmark::kMillisecond)->Iterations(1);

void writeList(std::ostream& out, const std::vector<std::string>& list)
{
    out << '\t';
    for (std::size_t i = 0; i < list.size(); ++i)
        out << (i ? " " : "") << list[i];
}

// Every word's lists, for comparing two builds word for word.
int writeLists(const std::string& file)
{
    const RankingData* ranking = rankingData();
    if (!ranking)
        return 1;
    std::string error;
    const NeverSuggest never = NeverSuggest::load(
        std::filesystem::path(QM_BUILD_SHARE_DIR) / "Files" / kNeverSuggestFile, error);
    if (never.empty())
        std::cerr << "bench_candidate_search: " << error << "\n";
    const auto leftOut = [&](std::string_view w) { return never.blocks(w, store().get()); };
    const auto user = std::make_shared<const WordList>();
    SteadySearchClock clock;
    std::ofstream out(file, std::ios::binary);
    std::size_t n = 0;
    for (const std::string& w : words()) {
        out << w;
        for (const bool deep : {false, true}) {
            if (deep && n % 10 != 0)
                break;
            const CandidateSearchResult r = searchCandidates(
                {w, deep ? kDeepSearchDepth : 25, deep}, store(), user, clock, std::nullopt);
            writeList(out, r.suggestions);
            if (r.outcome != SearchOutcome::Searched)
                continue;
            writeList(out, wordsOf(rankShortList(r.searchedWord, r.suggestions, *ranking)));
            writeList(out,
                      wordsOf(rankShortList(r.searchedWord, r.suggestions, *ranking, leftOut)));
        }
        out << '\n';
        ++n;
    }
    return out ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--corpus") == 0 && i + 1 < argc)
            setup().corpus = argv[++i];
        else if (std::strcmp(argv[i], "--sample") == 0 && i + 1 < argc)
            setup().sample = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--lists") == 0 && i + 1 < argc)
            setup().lists = argv[++i];
        else
            rest.push_back(argv[i]);
    }
    if (!setup().lists.empty())
        return writeLists(setup().lists);
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    store();
    rankingData();
    std::cerr << "corpus " << setup().corpus << ": " << words().size()
              << " distinct misspellings\n";
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
