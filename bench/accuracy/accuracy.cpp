// How often the intended word is among the suggestions, on real misspellings.
//
// For each corpus "<name>.tsv" (misspelling TAB correct word) in the corpora folder, and for
// the user's depth 5 and the deep search (no time limit), prints the share of pairs whose
// correct word is first, in the first 5, in the first 10 and anywhere in the list. Pairs whose
// misspelling the lookup accepts (a known word, a homophone, no group) are counted apart and
// left out of the shares; comparisons ignore case.
//
// With --rank: for depth 5 only, the engine's list, the list ordered best guess first and that
// list cut to the short list the panel offers, side by side, with the CPU time the ranking
// layer adds per distinct misspelling (mean and p99), and top-1 on the pairs one edit apart.
// Birkbeck is split: its odd lines are the only pairs the layer's weights were tuned on, its
// even lines are held out like every other corpus. --weights a,b,... sets the first 6, 10, 15 or
// all 16 score weights in the order of RankingWeights; --kept a,b,c,d the numbers of near,
// sound-alike, far sound-alike and respelt words kept; --prices a,b,...,h the edit prices
// (spelling_edit_cost.h);
// --margins m,... the short list's margins measured (default: the program's one);
// --cache DIR keeps the engine's lists there between runs; --tuning scores Birkbeck's odd lines
// only, and with --features FILE writes every candidate's features there (a "P typed correct"
// line per pair, then a line per candidate: is it the correct word, its 16
// features in the order of RankingWeights, the word) for bench/accuracy/tune_weights.py;
// --misses FILE writes the pairs whose word the ranked list lacks (corpus, typed, word, their
// distance, their sound keys, whether the word is in the frequency table).
//
// With --context: the mistakes of Holbrook's running text (holbrook-tagged.dat), each with the
// word before it in its line as the writer meant it, ranked without and with that word (the
// word pair table); nothing of this set was used for tuning.
//
// Run: bench_accuracy [--corpora DIR] [--only NAME ...]
//                     [--rank [--weights W] [--cache DIR] [--tuning [--features FILE]]]
//                     [--context [--weights W] [--cache DIR]]

#include "spelling/candidate_search.h"
#include "spelling/data_cipher.h"
#include "spelling/lookup.h"
#include "spelling/short_list.h"
#include "spelling/sound_key.h"
#include "spelling/suggestion_ranker.h"
#include "spelling/windows1252.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace qm::spelling;
namespace fs = std::filesystem;

// Builds the word store from each group file numbered 1 through kGroupCount and from Warn.qms. A
// group file that cannot be read is reported on stderr and left out, but the store is still built,
// so the run goes on with fewer words.
std::shared_ptr<const WordStore> loadStore()
{
    const fs::path files = fs::path(QM_BUILD_SHARE_DIR) / "Files";
    WordStore::Texts texts;
    for (int g = 1; g <= kGroupCount; ++g) {
        std::error_code error;
        // readDecipheredFile gives an empty optional on failure and fills `error`, which is used
        // only for the message.
        if (auto text = readDecipheredFile(files / (std::string(groupName(g)) + ".qms"), error))
            texts.WordGroups[g] = std::move(*text);
        else
            std::cerr << "bench_accuracy: " << groupName(g) << ".qms: " << error.message() << "\n";
    }
    std::error_code error;
    // A Warn.qms that cannot be read is passed over without a message, and texts.Warn keeps its
    // default.
    if (auto warn = readDecipheredFile(files / "Warn.qms", error))
        texts.Warn = std::move(*warn);
    return std::make_shared<const WordStore>(std::move(texts));
}

// The shipped dictionaries as the checker searches them: no words of the writer's own, the
// homophone help on.
struct Dictionaries {
    // Each Dictionaries object loads the whole store when it is constructed; each run mode in this
    // program makes one.
    std::shared_ptr<const WordStore> store = loadStore();
    // An empty user list stands for a writer with no words of their own; the same pointer is
    // passed to every candidate search.
    std::shared_ptr<const WordList> user = std::make_shared<const WordList>();
    WordList kept;
    // An immediately invoked lambda lets the one changed option be set in the member's
    // initializer.
    LookupContext context = [] {
        LookupContext c;
        c.homophoneHelp = true;
        return c;
    }();
    // The same clock object is handed to every searchCandidates call in the run.
    SteadySearchClock clock;

    // Whether the lookup lets the word stand (a known word, a homophone, a word of no group):
    // such pairs are counted apart.
    bool accepts(const std::string& word) const
    {
        // Only the verdict of the lookup result is used; the other fields are dropped.
        const Verdict v = LookUpWord(word, 1000, *store, kept, *user, context).verdict;
        return v == Verdict::Known || v == Verdict::Homophone || v == Verdict::NoGroup;
    }
};

struct Pair {
    std::string misspelling; // Windows-1252, as written
    std::string correct;
};

// Turns "<misspelling> TAB <correct>" lines into pairs converted from UTF-8 to Windows-1252.
// Everything after the first tab, including any later tabs, becomes the correct word. A file that
// cannot be opened gives an empty vector.
std::vector<Pair> readCorpus(const fs::path& file)
{
    std::vector<Pair> pairs;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // Drops the carriage return of CRLF files, which would otherwise end up in the correct
        // word.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t tab = line.find('\t');
        // Lines with no tab, or with an empty misspelling (tab at position 0), are skipped.
        if (tab == std::string::npos || tab == 0)
            continue;
        pairs.push_back(
            {utf8ToWindows1252(line.substr(0, tab)), utf8ToWindows1252(line.substr(tab + 1))});
    }
    return pairs;
}

// Counts for the plain mode. `scored` is pairs minus accepted, and the hit rates use it as their
// denominator. `listLength` and `seconds` are sums that are later divided by scored and searched.
struct Tally {
    int pairs = 0, accepted = 0, scored = 0, first = 0, top5 = 0, top10 = 0, any = 0;
    double listLength = 0;
    double seconds = 0;
    int searched = 0;
};

// Returns 0 on a zero denominator, so a part with no scored pairs prints 0.0 instead of NaN.
double pct(int n, int d)
{
    return d == 0 ? 0.0 : 100.0 * n / d;
}

// CPU time of this thread: the layer's cost on one core, whatever else the machine runs.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Seconds and nanoseconds are combined into milliseconds, the unit used for the layer cost
    // columns.
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The mean and the 99th percentile of some times.
std::pair<double, double> meanAndP99(std::vector<double> times)
{
    if (times.empty())
        return {0.0, 0.0};
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times)
        sum += t;
    // The p99 index is size*99/100, capped at the last index. With 50 times it is 49 (the
    // maximum); with 200 times it is 198.
    return {sum / static_cast<double>(times.size()),
            times[std::min(times.size() - 1, times.size() * 99 / 100)]};
}

// Splits "a,b,..." into numbers; none when a part is not a number.
std::optional<std::vector<double>> numbers(const std::string& text)
{
    // Each part goes through std::stod, which reads a leading number and ignores the rest, so "2x"
    // gives 2. An empty part makes stod throw: for example an empty text or a trailing comma.
    std::vector<double> v;
    std::size_t at = 0;
    // Using <= lets the last part (after the final comma) be read. For "1,2": at 0 reads "1"; at 2
    // the comma is npos, capped to 3, and reads "2"; then at becomes 4 and the loop stops.
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        try {
            v.push_back(std::stod(text.substr(at, comma - at)));
        } catch (const std::exception&) {
            return std::nullopt;
        }
        at = comma + 1;
    }
    return v;
}

// The score weights, in the order of RankingWeights: the first 6, 10, 15 or all 16.
bool parseWeights(const std::string& text, RankingWeights& w)
{
    const auto v = numbers(text);
    // Any other count is rejected with `w` untouched, and main then prints the usage line.
    if (!v || (v->size() != 6 && v->size() != 10 && v->size() != 15 && v->size() != 16))
        return false;
    // Pointers to the fields in RankingWeights order. Only the first v->size() are overwritten;
    // the rest keep their current values.
    double* const fields[] = {
        &w.editCost,    &w.logCount,        &w.levelBand,   &w.engineListed,
        &w.enginePlace, &w.equalKey,        &w.lengthGap,   &w.otherFirstLetter,
        &w.keyDistance, &w.otherLastLetter, &w.sharedStart, &w.sharedEnd,
        &w.holdsTyped,  &w.withinTyped,     &w.letterPairs, &w.swapped};
    for (std::size_t i = 0; i < v->size(); ++i)
        *fields[i] = (*v)[i];
    return true;
}

// How many words each source keeps: near, sound-alike, far sound-alike, respelt.
bool parseKept(const std::string& text, RankingWeights& w)
{
    const auto v = numbers(text);
    if (!v || v->size() != 4)
        return false;
    // The values are truncated toward zero, so 2.7 keeps 2 words.
    w.nearKept = static_cast<int>((*v)[0]);
    w.soundKept = static_cast<int>((*v)[1]);
    w.farSoundKept = static_cast<int>((*v)[2]);
    w.respeltKept = static_cast<int>((*v)[3]);
    return true;
}

// Hit counters for one kind of list. count() is called once per pair, so a misspelling that
// repeats in a corpus counts each time.
struct Hits {
    int scored = 0, first = 0, top5 = 0, top10 = 0, any = 0;
    double length = 0;                 // of all the lists counted
    int oneEdit = 0, oneEditFirst = 0; // pairs one edit apart, and those with the word first
    void count(const std::vector<std::string>& list, const std::string& correct,
               const std::string& typed = {})
    {
        ++scored;
        length += static_cast<double>(list.size());
        const std::string want = toLower1252(correct);
        // The rank is the first case-insensitive match, or -1 when the correct word is missing.
        // Because lists are searched in order, a later duplicate never changes the rank.
        std::ptrdiff_t rank = -1;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (toLower1252(list[i]) == want) {
                rank = static_cast<std::ptrdiff_t>(i);
                break;
            }
        // Each bool adds 0 or 1. A word at rank 3 counts toward top5, top10 and any, but not
        // toward first.
        first += rank == 0;
        top5 += rank >= 0 && rank < 5;
        top10 += rank >= 0 && rank < 10;
        any += rank >= 0;
        // A distance limit of 1 and a test for exactly 1 count only pairs that are one edit apart,
        // never identical ones. With `typed` left empty, as in runContext, oneEdit stays 0.
        if (!typed.empty() && restrictedEditDistance(toLower1252(typed), want, 1) == 1) {
            ++oneEdit;
            oneEditFirst += rank == 0;
        }
    }
};

// The engine's depth-5 lists of the distinct misspellings, read from `cacheFile` when it holds
// them, else searched (and written there when a cache is used).
std::map<std::string, std::vector<std::string>>
engineLists(const std::vector<Pair>& pairs, const fs::path& cacheFile,
            const std::shared_ptr<const WordStore>& store,
            const std::shared_ptr<const WordList>& user, SearchClock& clock)
{
    // Reads the cache file (or nothing when the file is missing), then searches only the
    // misspellings it lacks. Every list is returned, both cached and new.
    std::map<std::string, std::vector<std::string>> lists;
    if (!cacheFile.empty()) {
        std::ifstream in(cacheFile, std::ios::binary);
        std::string line;
        // Cache lines are "word TAB words separated by spaces". A line without a tab is skipped,
        // and a tab at the end of a line gives an empty list.
        while (std::getline(in, line)) {
            const std::size_t tab = line.find('\t');
            if (tab == std::string::npos)
                continue;
            std::vector<std::string> list;
            std::size_t at = tab + 1;
            while (at < line.size()) {
                const std::size_t space = std::min(line.find(' ', at), line.size());
                list.push_back(line.substr(at, space - at));
                at = space + 1;
            }
            // When a word appears on more than one line, the last line wins.
            lists[line.substr(0, tab)] = std::move(list);
        }
    }
    // The cache is rewritten only when something new was searched, so a run fully served from the
    // cache leaves the file as it is.
    bool added = false;
    for (const Pair& p : pairs) {
        // Skips cached words and repeated misspellings, so each distinct misspelling is searched
        // at most once.
        if (lists.count(p.misspelling))
            continue;
        // These are the same search arguments as the plain mode's depth-5 row, so cached lists
        // match that row's engine lists.
        const CandidateSearchResult r =
            searchCandidates({p.misspelling, 25, false}, store, user, clock, std::nullopt);
        lists[p.misspelling] = r.suggestions;
        added = true;
    }
    // Writes every entry back in map order, including entries read from the file that the current
    // pairs do not use.
    if (!cacheFile.empty() && added) {
        std::ofstream out(cacheFile, std::ios::binary);
        for (const auto& [word, list] : lists) {
            out << word << '\t';
            for (std::size_t i = 0; i < list.size(); ++i)
                out << (i ? " " : "") << list[i];
            out << '\n';
        }
    }
    return lists;
}

// A mistake in running text: what was written, what was meant and the word before it.
struct InContext {
    Pair pair;
    std::string before; // empty at the start of a line or after a mark
};

// Only ASCII letters and apostrophes, and never empty. Accented letters, digits, hyphens and
// attached punctuation make the token non-plain.
bool isPlainWord(const std::string& w)
{
    return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'';
    });
}

// The one-word mistakes of a text tagged "<ERR targ=meant> written </ERR>", one sentence a
// line; the word before is taken as it was meant.
std::vector<InContext> readTaggedText(const fs::path& file)
{
    // Scans each line token by token. `before` carries the meant form of the previous token and is
    // reset at each new line, so a line's first word has none.
    std::vector<InContext> mistakes;
    std::ifstream in(file);
    std::string line;
    // Trims spaces only, not tabs.
    auto trim = [](std::string s) {
        const std::size_t a = s.find_first_not_of(' ');
        const std::size_t b = s.find_last_not_of(' ');
        return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    };
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string before;
        std::size_t at = 0;
        while (at < line.size()) {
            if (line[at] == ' ' || line[at] == '\t') {
                ++at;
                continue;
            }
            std::string meant;
            // An error tag is recognised only where a token starts. Otherwise the tag text is read
            // as ordinary tokens.
            if (line.compare(at, 10, "<ERR targ=") == 0) {
                const std::size_t close = line.find('>', at);
                const std::size_t end = line.find("</ERR>", at);
                // A tag with no '>' or no closing "</ERR>", or with them in the wrong order, ends
                // the scan of this line. Mistakes found earlier in the line are kept.
                if (close == std::string::npos || end == std::string::npos || end < close)
                    break;
                meant = trim(line.substr(at + 10, close - at - 10));
                const std::string written = trim(line.substr(close + 1, end - close - 1));
                // Multi-word or punctuated mistakes are not recorded, but their meant form still
                // becomes the next token's `before`.
                if (isPlainWord(written) && isPlainWord(meant))
                    mistakes.push_back(
                        {{utf8ToWindows1252(written), utf8ToWindows1252(meant)}, before});
                // Skips past the six characters of "</ERR>".
                at = end + 6;
            } else {
                const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
                meant = line.substr(at, end - at);
                at = end;
            }
            // Traced on "the <ERR targ=cat> kat </ERR> sat": the pair (kat, cat) gets before
            // "the", and "sat" would get before "cat". A token such as "said," clears `before`,
            // because the comma makes it non-plain.
            before = isPlainWord(meant) ? utf8ToWindows1252(meant) : std::string();
        }
    }
    return mistakes;
}

// Needs both the frequency table and the word pair table; it returns 1 when either fails to load.
// Only mistakes the lookup does not accept are ranked. Each one is scored on the engine list, on
// the ranking without the word before, and on the ranking with it.
int runContext(const fs::path& corpora, const RankingWeights& weights, const fs::path& cache)
{
    std::string error;
    auto table =
        WordFrequencies::load(fs::path(QM_BUILD_SHARE_DIR) / "Files" / kFrequencyTableFile, error);
    // Only the word pair table's load time is measured, and it is reported as "read in".
    const auto started = std::chrono::steady_clock::now();
    auto pairs = WordPairs::load(fs::path(QM_BUILD_SHARE_DIR) / "Files" / kWordPairsFile, error);
    const double loadMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    if (!table || !pairs) {
        std::cerr << "bench_accuracy: " << error << "\n";
        return 1;
    }
    // The count and size are taken before `pairs` is moved into RankingData.
    const std::size_t pairCount = pairs->pairCount();
    const double pairMegabytes = static_cast<double>(pairs->memoryBytes()) / 1e6;
    const RankingData data(std::move(*table), std::move(pairs));
    Dictionaries dictionaries;
    // Structured bindings give references to the five members of Dictionaries, in their
    // declaration order; a change to those members must keep this binding valid.
    auto& [store, user, kept, context, clock] = dictionaries;

    const std::vector<InContext> all = readTaggedText(corpora / "holbrook-tagged.dat");
    std::vector<InContext> mistakes;
    std::vector<Pair> unknown;
    for (const InContext& m : all) {
        if (dictionaries.accepts(m.pair.misspelling))
            continue;
        mistakes.push_back(m);
        unknown.push_back(m.pair);
    }
    // The file name does not depend on the weights, because only the engine lists are cached and
    // the ranking is redone on every run.
    const auto lists = engineLists(
        unknown, cache.empty() ? fs::path() : cache / "holbrook-tagged.lists", store, user, clock);
    Hits engine, without, with, withBefore, withoutBefore;
    std::vector<double> times;
    for (const InContext& m : mistakes) {
        const auto it = lists.find(m.pair.misspelling);
        if (it == lists.end())
            continue;
        // The typed word is lower-cased before ranking, while the engine lists are used as the
        // search gave them.
        const std::string typed = toLower1252(m.pair.misspelling);
        engine.count(it->second, m.pair.correct);
        // Only the ranking with the word before is timed; this plain ranking is left out of the
        // times.
        const std::vector<std::string> plain = rankSuggestions(typed, it->second, data, weights);
        const double t0 = threadCpuMs();
        const std::vector<std::string> ranked =
            rankSuggestions(typed, it->second, data, weights, m.before);
        times.push_back(threadCpuMs() - t0);
        without.count(plain, m.pair.correct);
        with.count(ranked, m.pair.correct);
        // The two "with a word before" rows score the same lists as the "all" rows, restricted to
        // mistakes whose `before` is not empty.
        if (!m.before.empty()) {
            withoutBefore.count(plain, m.pair.correct);
            withBefore.count(ranked, m.pair.correct);
        }
    }
    const auto [mean, p99] = meanAndP99(times);
    std::printf(
        "Holbrook's running text: %zu one-word mistakes the lookup does not accept, %d with\n"
        "a word before them; word pair table of %zu pairs (read in %.0f ms, %.1f MB). Ranked\n"
        "with the word before: %.3f ms mean, %.3f ms p99 CPU per mistake.\n\n",
        mistakes.size(), withBefore.scored, pairCount, loadMs, pairMegabytes, mean, p99);
    std::printf("| mistakes | list | count | top-1 | top-5 | top-10 | any "
                "|\n|---|---|---:|---:|---:|---:|---:|\n");
    // References to the Hits objects avoid copies; the tuple order sets the table's row order.
    for (const auto& [set, label, h] :
         {std::tuple<const char*, const char*, const Hits&>{"all", "engine", engine},
          {"all", "ranked", without},
          {"all", "ranked, word before", with},
          {"with a word before", "ranked", withoutBefore},
          {"with a word before", "ranked, word before", withBefore}})
        std::printf("| %s | %s | %d | %.1f | %.1f | %.1f | %.1f |\n", set, label, h.scored,
                    pct(h.first, h.scored), pct(h.top5, h.scored), pct(h.top10, h.scored),
                    pct(h.any, h.scored));
    return 0;
}

// Scores each corpus, or for Birkbeck each half, on the engine list, the full ranked list and one
// short list per margin. Ranking is done once per distinct misspelling, while hits are counted per
// pair. Optional files receive features, misses and the panel's short lists.
int runRanked(const std::vector<fs::path>& files, const RankingWeights& weights,
              const std::vector<ShortListRule>& cuts, const fs::path& cache, bool tuning,
              const fs::path& featureFile, const fs::path& missFile, const fs::path& listFile)
{
    std::string error;
    auto table =
        WordFrequencies::load(fs::path(QM_BUILD_SHARE_DIR) / "Files" / kFrequencyTableFile, error);
    if (!table) {
        std::cerr << "bench_accuracy: " << error << "\n";
        return 1;
    }
    // Times only the construction of RankingData from the already loaded table.
    const auto built = std::chrono::steady_clock::now();
    const RankingData data(std::move(*table));
    const double buildMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - built).count();
    Dictionaries dictionaries;
    auto& [store, user, kept, context, clock] = dictionaries;

    std::printf(
        "Depth 5. Hit rates in %% of pairs whose misspelling is not accepted (case ignored);\n"
        "ranking data built in %.0f ms, about %.1f MB; layer ms/word = CPU time the ranking adds\n"
        "to a distinct misspelling on one core (mean, p99). \"short list\": best guess first cut\n"
        "to the short list (margin m below the best score, at least %zu words, at most %zu);\n"
        "one edit: top-1 of the pairs one edit apart (their count); len: mean list length.\n\n",
        buildMs, static_cast<double>(data.memoryBytes()) / 1e6, cuts.front().fewest,
        cuts.front().most);
    std::printf("| corpus | list | pairs | top-1 | top-5 | top-10 | any | one edit | len | layer "
                "ms/word mean | p99 |\n");
    std::printf("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    std::ofstream features;
    if (tuning && !featureFile.empty())
        features.open(featureFile, std::ios::binary);
    std::ofstream misses;
    if (!missFile.empty())
        misses.open(missFile, std::ios::binary);
    std::ofstream listOut;
    if (!listFile.empty())
        listOut.open(listFile, std::ios::binary);
    // Counters for the --lists check: misspellings written, and how many of their panel short
    // lists differ from the cut of the full ranked list.
    std::size_t listed = 0, differing = 0;
    for (const fs::path& file : files) {
        const std::vector<Pair> all = readCorpus(file);
        std::vector<std::pair<std::string, std::vector<Pair>>> parts;
        if (file.stem() == "birkbeck") {
            std::vector<Pair> odd, even;
            for (std::size_t i = 0; i < all.size(); ++i)
                (i % 2 == 0 ? odd : even).push_back(all[i]); // line 1 is odd
            parts.emplace_back("birkbeck odd (tuning)", std::move(odd));
            if (!tuning)
                parts.emplace_back("birkbeck even (held out)", std::move(even));
        } else if (tuning) {
            // In tuning mode every corpus except Birkbeck is skipped.
            continue;
        } else {
            parts.emplace_back(file.stem().string(), all);
        }
        std::vector<Pair> unknown;
        // The engine lists cover the unaccepted pairs of the whole file, so both Birkbeck halves
        // share one search and one cache file.
        for (const Pair& p : all) {
            if (!dictionaries.accepts(p.misspelling))
                unknown.push_back(p);
        }
        const auto lists = engineLists(
            unknown, cache.empty() ? fs::path() : cache / (file.stem().string() + ".lists"), store,
            user, clock);
        for (auto& [name, pairs] : parts) {
            Hits engine, ranked;
            std::vector<Hits> cut(cuts.size());
            // These per-part maps make a misspelling that repeats within a part be ranked and
            // timed once. The mean and p99 are therefore per distinct misspelling.
            std::map<std::string, std::vector<std::string>> rankedLists;
            std::map<std::string, std::vector<std::vector<std::string>>> cutLists;
            std::vector<double> times;
            for (const Pair& p : pairs) {
                const auto it = lists.find(p.misspelling);
                // Accepted pairs are left out of every row, even though the "pairs" column counts
                // them.
                if (dictionaries.accepts(p.misspelling) || it == lists.end())
                    continue;
                auto r = rankedLists.find(p.misspelling);
                if (r == rankedLists.end()) {
                    const double t0 = threadCpuMs();
                    // Only rankScored is inside the timed span; cutting to the short lists happens
                    // after the clock is read.
                    std::vector<RankedWord> list =
                        rankScored(toLower1252(p.misspelling), it->second, data, weights);
                    times.push_back(threadCpuMs() - t0);
                    std::vector<std::vector<std::string>>& shortLists = cutLists[p.misspelling];
                    for (const ShortListRule& rule : cuts)
                        shortLists.push_back(wordsOf(cutToShortList(list, rule)));
                    if (listOut.is_open()) {
                        // Builds the short list in one call, as the panel does, and compares it
                        // with the full ranked list cut by the first rule. `differing` counts the
                        // misspellings where the two disagree.
                        const std::vector<std::string> fast =
                            wordsOf(rankShortList(toLower1252(p.misspelling), it->second, data, {},
                                                  weights, {}, cuts.front()));
                        ++listed;
                        if (fast != shortLists.front())
                            ++differing;
                        listOut << name << '\t' << p.misspelling << '\t';
                        for (std::size_t i = 0; i < fast.size(); ++i)
                            listOut << (i ? " " : "") << fast[i];
                        listOut << '\n';
                    }
                    // Stores only the words of the scored list, moving them out because the scores
                    // are no longer needed.
                    r = rankedLists.emplace(p.misspelling, wordsOf(std::move(list))).first;
                }
                engine.count(it->second, p.correct, p.misspelling);
                ranked.count(r->second, p.correct, p.misspelling);
                for (std::size_t c = 0; c < cuts.size(); ++c)
                    cut[c].count(cutLists[p.misspelling][c], p.correct, p.misspelling);
                if (misses.is_open()) {
                    const std::string typed = toLower1252(p.misspelling);
                    const std::string want = toLower1252(p.correct);
                    // This local bool hides the outer `listed` counter inside this block.
                    const bool listed =
                        std::any_of(r->second.begin(), r->second.end(),
                                    [&](const std::string& w) { return toLower1252(w) == want; });
                    if (!listed)
                        misses << name << '\t' << typed << '\t' << want << '\t'
                               << restrictedEditDistance(typed, want, 9) << '\t' << soundKey(typed)
                               << '\t' << soundKey(want) << '\t'
                               << (data.table().find(p.correct) != nullptr) << '\n';
                }
                if (features.is_open()) {
                    features << "P " << toLower1252(p.misspelling) << ' ' << toLower1252(p.correct)
                             << '\n';
                    // Features are scored and written again for each pair, so a repeated
                    // misspelling writes its "P" block once per occurrence.
                    for (const ScoredCandidate& c :
                         scoreCandidates(toLower1252(p.misspelling), it->second, data, weights)) {
                        const CandidateFeatures& x = c.features;
                        features << (toLower1252(c.word) == toLower1252(p.correct)) << ' '
                                 << x.editCost << ' ' << x.logCount << ' ' << x.levelBand << ' '
                                 << x.engineListed << ' ' << x.enginePlace << ' ' << x.equalKey
                                 << ' ' << x.lengthGap << ' ' << x.otherFirstLetter << ' '
                                 << x.keyDistance << ' ' << x.otherLastLetter << ' '
                                 << x.sharedStart << ' ' << x.sharedEnd << ' ' << x.holdsTyped
                                 << ' ' << x.withinTyped << ' ' << x.letterPairs << ' ' << x.swapped
                                 << ' ' << toLower1252(c.word) << '\n';
                    }
                }
            }
            const auto [mean, p99] = meanAndP99(times);
            std::vector<std::pair<std::string, const Hits*>> rows{{"engine", &engine},
                                                                  {"ranked", &ranked}};
            for (std::size_t c = 0; c < cuts.size(); ++c) {
                char label[64];
                std::snprintf(label, sizeof label, "short list, m %.2f", cuts[c].margin);
                rows.emplace_back(label, &cut[c]);
            }
            for (const auto& [label, h] : rows) {
                // The pairs column shows every pair of the part, while the rates use h->scored;
                // "one edit" shows its rate, with the count of such pairs in brackets.
                std::printf("| %s | %s | %zu | %.1f | %.1f | %.1f | %.1f | %.1f (%d) | %.1f |",
                            name.c_str(), label.c_str(), pairs.size(), pct(h->first, h->scored),
                            pct(h->top5, h->scored), pct(h->top10, h->scored),
                            pct(h->any, h->scored), pct(h->oneEditFirst, h->oneEdit), h->oneEdit,
                            h->scored ? h->length / h->scored : 0.0);
                // Only the ranked row shows the layer times, since the ranking is the only step
                // that is timed.
                if (h == &ranked)
                    std::printf(" %.3f | %.3f |\n", mean, p99);
                else
                    std::printf(" | |\n");
            }
            // Flushing after each part makes rows appear during long runs even when output is
            // piped.
            std::fflush(stdout);
        }
    }
    // The summary is printed only when --lists opened a file.
    if (listOut.is_open())
        std::printf("\nShort lists as the panel gets them: %zu misspellings, %zu differ from the "
                    "ranked list cut.\n",
                    listed, differing);
    return 0;
}

} // namespace

// Parses the options. --context then runs alone, ignoring --only, --rank and the file options.
// Otherwise it gathers the chosen .tsv corpora and either runs the ranked comparison or prints
// plain depth-5 and deep hit rates.
int main(int argc, char** argv)
{
    fs::path corpora = QM_DEFAULT_CORPORA;
    std::vector<std::string> only;
    bool rank = false;
    RankingWeights weights;
    fs::path cache;
    bool tuning = false;
    fs::path featureFile;
    fs::path missFile;
    fs::path listFile;
    bool inContext = false;
    // One default rule, so the short list is measured at the program's own margin unless --margins
    // replaces it.
    std::vector<ShortListRule> cuts{ShortListRule{}};
    for (int i = 1; i < argc; ++i) {
        // An option that needs a value matches only when a value follows. An unknown option, or a
        // value the parser rejects (weights, kept, prices or margins), falls to the usage message
        // and exit code 2.
        if (std::strcmp(argv[i], "--corpora") == 0 && i + 1 < argc)
            corpora = argv[++i];
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only.emplace_back(argv[++i]);
        else if (std::strcmp(argv[i], "--rank") == 0)
            rank = true;
        else if (std::strcmp(argv[i], "--weights") == 0 && i + 1 < argc &&
                 parseWeights(argv[i + 1], weights))
            ++i;
        else if (std::strcmp(argv[i], "--kept") == 0 && i + 1 < argc &&
                 parseKept(argv[i + 1], weights))
            ++i;
        else if (std::strcmp(argv[i], "--cache") == 0 && i + 1 < argc)
            cache = argv[++i];
        else if (std::strcmp(argv[i], "--prices") == 0 && i + 1 < argc &&
                 std::sscanf(argv[i + 1], "%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf",
                             &weights.prices.vowelForVowel, &weights.prices.soundGroup,
                             &weights.prices.doubledLetter, &weights.prices.vowelGap,
                             &weights.prices.silentGap, &weights.prices.swap,
                             &weights.prices.firstLetter, &weights.prices.respelling) == 8)
            ++i;
        else if (std::strcmp(argv[i], "--tuning") == 0)
            tuning = true;
        else if (std::strcmp(argv[i], "--features") == 0 && i + 1 < argc)
            featureFile = argv[++i];
        else if (std::strcmp(argv[i], "--misses") == 0 && i + 1 < argc)
            missFile = argv[++i];
        else if (std::strcmp(argv[i], "--lists") == 0 && i + 1 < argc)
            listFile = argv[++i];
        else if (std::strcmp(argv[i], "--context") == 0)
            inContext = true;
        else if (std::strcmp(argv[i], "--margins") == 0 && i + 1 < argc && numbers(argv[i + 1])) {
            cuts.clear();
            const std::vector<double> margins = *numbers(argv[++i]);
            for (double m : margins) {
                // Each rule is default-constructed, so only its margin differs from the default
                // rule; the fewest and most counts stay the same.
                cuts.emplace_back();
                cuts.back().margin = m;
            }
        } else {
            std::cerr
                << "usage: bench_accuracy [--corpora DIR] [--only NAME ...] [--rank [--weights W] "
                   "[--margins M,...] [--cache DIR] [--tuning [--features FILE]]] [--context]\n";
            return 2;
        }
    }
    if (inContext)
        return runContext(corpora, weights, cache);
    std::vector<fs::path> files;
    std::error_code error;
    // With an error code, a missing or unreadable folder gives no entries instead of throwing, and
    // the empty-files check below reports it.
    for (const auto& entry : fs::directory_iterator(corpora, error))
        if (entry.path().extension() == ".tsv")
            if (only.empty() ||
                std::find(only.begin(), only.end(), entry.path().stem().string()) != only.end())
                files.push_back(entry.path());
    if (files.empty()) {
        std::cerr << "bench_accuracy: no corpus files in " << corpora << "\n";
        return 1;
    }
    // Sorting fixes the row order, which directory iteration does not guarantee.
    std::sort(files.begin(), files.end());
    if (rank)
        return runRanked(files, weights, cuts, cache, tuning, featureFile, missFile, listFile);

    Dictionaries dictionaries;
    auto& [store, user, kept, context, clock] = dictionaries;

    std::printf(
        "Hit rates in %% of pairs whose misspelling is not accepted (case ignored); acc = accepted "
        "pairs;\n"
        "len = mean list length; ms/word = mean search time of a distinct misspelling.\n\n");
    std::printf(
        "| corpus | search | pairs | acc | top-1 | top-5 | top-10 | any | len | ms/word |\n");
    std::printf("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const fs::path& file : files) {
        const std::vector<Pair> pairs = readCorpus(file);
        for (const bool deep : {false, true}) {
            // The deep search uses its own depth constant and the deep flag, and neither run has a
            // time limit (std::nullopt).
            const int depth = deep ? kDeepSearchDepth : 25;
            Tally t;
            // This map, local to one corpus and one depth, hides the --cache path. It holds
            // lower-cased lists so the find below compares without case.
            std::map<std::string, std::vector<std::string>> cache; // lower-cased suggestions
            for (const Pair& p : pairs) {
                ++t.pairs;
                // Accepted pairs raise `accepted` but are never searched or scored.
                if (dictionaries.accepts(p.misspelling)) {
                    ++t.accepted;
                    continue;
                }
                auto it = cache.find(p.misspelling);
                if (it == cache.end()) {
                    // Only searches not already in the map are timed, so ms/word is the mean over
                    // distinct misspellings.
                    const auto t0 = std::chrono::steady_clock::now();
                    const CandidateSearchResult r = searchCandidates(
                        {p.misspelling, depth, deep}, store, user, clock, std::nullopt);
                    t.seconds +=
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0)
                            .count();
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
                // A word found at the first position gives rank 0; a missing word gives -1, which
                // counts toward none of the hit columns.
                const std::ptrdiff_t rank = at == list.end() ? -1 : at - list.begin();
                t.first += rank == 0;
                t.top5 += rank >= 0 && rank < 5;
                t.top10 += rank >= 0 && rank < 10;
                t.any += rank >= 0;
            }
            // ms/word converts the summed seconds into milliseconds per distinct search; a corpus
            // where every pair was accepted prints 0.00.
            std::printf("| %s | %s | %d | %d | %.1f | %.1f | %.1f | %.1f | %.1f | %.2f |\n",
                        file.stem().string().c_str(), deep ? "deep" : "depth 5", t.pairs,
                        t.accepted, pct(t.first, t.scored), pct(t.top5, t.scored),
                        pct(t.top10, t.scored), pct(t.any, t.scored),
                        t.scored ? t.listLength / t.scored : 0.0,
                        t.searched ? 1e3 * t.seconds / t.searched : 0.0);
            std::fflush(stdout);
        }
    }
    return 0;
}
