// Start-up load of the whole word store, and the lookups the checker and the candidate search
// make. Run: bench_word_store (the build's program folder must hold the dictionary files).

#include "spelling/dictionary_loader.h"
#include "spelling/lookup.h"
#include "spelling/personal_dictionary.h"
#include "spelling/windows1252.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace qm::spelling;

fs::path filesFolder() { return fs::path(QM_BUILD_SHARE_DIR) / "Files"; }

fs::path userFile() {
    const fs::path file = fs::temp_directory_path() / "quillmate-bench-User.dic";
    std::error_code error;
    ensurePersonalDictionary(file, error);
    return file;
}

const LoadedDictionaries& shipped() {
    // A function-local static, so the dictionaries are loaded once, on first use, and shared by
    // every lookup benchmark; that load is never inside their timed loops.
    static const LoadedDictionaries loaded = LoadDictionaries(filesFolder(), userFile());
    return loaded;
}

// Words as typed: every 11th dictionary entry, each also with a letter changed (mostly unknown),
// so half the lookups hit and half miss.
std::vector<std::string> typedWords() {
    std::vector<std::string> words;
    const WordStore& store = *shipped().store;
    for (int g = 1; g <= kGroupCount; ++g) {
        const std::string& text = store.WordGroups(g);
        std::size_t entry = 0;
        // lf walks the line feeds and entry counts them, the step running even after continue, so
        // entries 0, 11, 22 and so on are taken; each word runs from just after the line feed up
        // to the next space.
        for (std::size_t lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', lf + 1), ++entry) {
            const std::size_t space = text.find(' ', lf);
            if (space == std::string::npos || entry % 11 != 0)
                continue;
            std::string word = text.substr(lf + 1, space - lf - 1);
            words.push_back(word);
            // The middle letter becomes 'e', or 'a' if it already was 'e', so the copy always
            // differs from the entry: "dog" (index 1) becomes "deg", and "den" becomes "dan".
            word[word.size() / 2] = word[word.size() / 2] == 'e' ? 'a' : 'e';
            words.push_back(word);
        }
    }
    // The fixed seed interleaves hits and misses in the same order on every run.
    std::shuffle(words.begin(), words.end(), std::mt19937(7));
    return words;
}

void BM_LoadDictionaries(benchmark::State& state) {
    // The personal dictionary is made before the timed loop, so only the load is measured.
    const fs::path user = userFile();
    for (auto _ : state) {
        auto loaded = LoadDictionaries(filesFolder(), user);
        benchmark::DoNotOptimize(loaded.store);
    }
}
// Each load takes milliseconds, so at least two seconds of runs give enough iterations for a
// steady average.
BENCHMARK(BM_LoadDictionaries)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LookUpWord(benchmark::State& state) {
    const auto words = typedWords();
    const WordStore& store = *shipped().store;
    const WordList dicTmp;
    const LookupContext context{true, false, false};
    std::size_t i = 0;
    for (auto _ : state) {
        const auto result = LookUpWord(words[i], 9, store, dicTmp, shipped().user, context);
        benchmark::DoNotOptimize(result);
        // The index wraps to the first word after the last, cycling through the list for as many
        // iterations as the benchmark runs.
        if (++i == words.size())
            i = 0;
    }
}
BENCHMARK(BM_LookUpWord);

void BM_FindWordIgnoringCase(benchmark::State& state) {
    const auto words = typedWords();
    const WordStore& store = *shipped().store;
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& w = words[i];
        benchmark::DoNotOptimize(store.findWordIgnoringCase(Targ(lowerCase1252(w[0])), w));
        if (++i == words.size())
            i = 0;
    }
}
BENCHMARK(BM_FindWordIgnoringCase);

void BM_FindPrefixIgnoringCase(benchmark::State& state) {
    auto words = typedWords();
    // Keeps the first half, rounded up: "dogs" and "dog" both become "do", "a" stays "a".
    for (auto& w : words)
        w.resize((w.size() + 1) / 2);
    const WordStore& store = *shipped().store;
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& w = words[i];
        benchmark::DoNotOptimize(store.findPrefixIgnoringCase(Targ(lowerCase1252(w[0])), w));
        if (++i == words.size())
            i = 0;
    }
}
BENCHMARK(BM_FindPrefixIgnoringCase);

} // namespace

// Supplies main, which reads the benchmark flags and runs every benchmark registered above.
BENCHMARK_MAIN();
