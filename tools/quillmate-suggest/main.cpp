// quillmate-suggest: the candidate search (or the word lookup) from the command line.
//
// Reads words (UTF-8), one a line, from standard input; prints for each one line:
//   search mode:   the searched word in lower case, TAB, the suggestions separated by spaces
//   --lookup mode: the word, TAB, its verdict (none, nogroup, homophone, known, kept, unknown)
// Options: --data DIR (program folder; by default ../share/quillmate beside the tool's own bin/
// folder, in the build tree and after install alike), --user FILE (personal dictionary), --depth N
// (0..19, default 5), --deep, --no-time-limit, --lookup, --rank (best guess first: the list widened
// and reordered by the ranking layer; without the word frequency table the engine's order stays).
// With --rank a line may also be "word before TAB word": the ranking then goes by the word
// before too (when the word pair table is there).
// The words never offered (Files/never-suggest.txt) are left out of every list, after the
// ranking, unless --adult is given; without that file nothing is left out (said on stderr).

#include "spelling/candidate_search.h"
#include "spelling/data_cipher.h"
#include "spelling/lookup.h"
#include "spelling/never_suggest.h"
#include "spelling/personal_dictionary.h"
#include "spelling/suggestion_ranker.h"
#include "spelling/windows1252.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace qm::spelling;

// The program folder as the program finds it: share/quillmate beside the executable's bin/.
std::filesystem::path defaultDataDir(const char* argv0)
{
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        exe = std::filesystem::absolute(argv0, error);
    return (exe.parent_path() / ".." / "share" / "quillmate").lexically_normal();
}

struct Options {
    std::filesystem::path data;
    std::optional<std::filesystem::path> user;
    int depth = 5;
    bool deep = false;
    bool timeLimit = true;
    bool lookup = false;
    bool rank = false;
    bool adult = false;
};

void usage()
{
    std::cerr << "usage: quillmate-suggest [--data DIR] [--user FILE] [--depth N] [--deep] "
                 "[--no-time-limit] [--lookup] [--rank] [--adult] < words\n";
}

std::optional<Options> parse(int argc, char** argv)
{
    Options o;
    o.data = defaultDataDir(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc)
                return std::nullopt;
            return std::string(argv[++i]);
        };
        if (a == "--data") {
            auto v = value();
            if (!v)
                return std::nullopt;
            o.data = *v;
        } else if (a == "--user") {
            auto v = value();
            if (!v)
                return std::nullopt;
            o.user = *v;
        } else if (a == "--depth") {
            auto v = value();
            if (!v)
                return std::nullopt;
            int n = -1;
            const auto [end, error] = std::from_chars(v->data(), v->data() + v->size(), n);
            if (error != std::errc() || end != v->data() + v->size() || n < 0 || n > 19)
                return std::nullopt;
            o.depth = n;
        } else if (a == "--deep") {
            o.deep = true;
        } else if (a == "--no-time-limit") {
            o.timeLimit = false;
        } else if (a == "--lookup") {
            o.lookup = true;
        } else if (a == "--rank") {
            o.rank = true;
        } else if (a == "--adult") {
            o.adult = true;
        } else {
            return std::nullopt;
        }
    }
    return o;
}

std::shared_ptr<const WordStore> loadStore(const std::filesystem::path& data)
{
    WordStore::Texts texts;
    auto read = [&](const std::string& name) {
        std::error_code error;
        auto text = readDecipheredFile(data / "Files" / (name + ".qms"), error);
        if (!text) {
            std::cerr << "quillmate-suggest: " << name << ".qms: " << error.message() << "\n";
            return std::string();
        }
        return std::move(*text);
    };
    for (int group = 1; group <= kGroupCount; ++group)
        texts.WordGroups[group] = read(std::string(groupName(group)));
    texts.Warn = read("Warn");
    texts.Half = read("Split");
    return std::make_shared<const WordStore>(std::move(texts));
}

const char* verdictName(Verdict v)
{
    switch (v) {
        case Verdict::NoVerdict: return "none";
        case Verdict::NoGroup: return "nogroup";
        case Verdict::Homophone: return "homophone";
        case Verdict::Known: return "known";
        case Verdict::Kept: return "kept";
        case Verdict::Unknown: return "unknown";
    }
    return "unknown";
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        usage();
        return 2;
    }
    const std::shared_ptr<const WordStore> store = loadStore(options->data);
    auto user = std::make_shared<WordList>();
    if (options->user) {
        std::error_code error;
        auto text = readPersonalDictionary(*options->user, error);
        if (!text) {
            std::cerr << "quillmate-suggest: " << options->user->string() << ": " << error.message()
                      << "\n";
            return 2;
        }
        user->assign(std::move(*text));
    }
    const std::shared_ptr<const WordList> userSnapshot = user;
    const WordList keptWords;
    SteadySearchClock clock;
    const int depth = options->deep ? kDeepSearchDepth : 5 * options->depth;
    std::optional<RankingData> ranking;
    if (options->rank) {
        std::string error;
        if (auto table =
                WordFrequencies::load(options->data / "Files" / kFrequencyTableFile, error))
            ranking.emplace(std::move(*table),
                            WordPairs::load(options->data / "Files" / kWordPairsFile, error));
        else
            std::cerr << "quillmate-suggest: the engine's order kept: " << error << "\n";
    }
    NeverSuggest neverSuggest;
    if (!options->adult && !options->lookup) {
        std::string error;
        neverSuggest = NeverSuggest::load(options->data / "Files" / kNeverSuggestFile, error);
        if (!error.empty())
            std::cerr << "quillmate-suggest: every word may be offered: " << error << "\n";
    }

    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string before;
        if (const std::size_t tab = line.find('\t'); options->rank && tab != std::string::npos) {
            before = utf8ToWindows1252(line.substr(0, tab));
            line.erase(0, tab + 1);
        }
        const std::string word = utf8ToWindows1252(line);
        if (options->lookup) {
            LookupContext context;
            context.homophoneHelp = true;
            const LookupResult r =
                LookUpWord(word, 1000, *store, keptWords, *userSnapshot, context);
            std::cout << line << '\t' << verdictName(r.verdict) << std::endl;
            continue;
        }
        const std::string lower = toLower1252(word);
        std::optional<SearchClock::time_point> deadline;
        if (options->timeLimit)
            deadline = clock.now() + phoneticTimeLimit(depth, options->deep);
        CandidateSearchResult r =
            searchCandidates({lower, depth, options->deep}, store, userSnapshot, clock, deadline);
        if (ranking && r.outcome == SearchOutcome::Searched)
            r.suggestions = rankSuggestions(r.searchedWord, r.suggestions, *ranking, {}, before);
        neverSuggest.removeFrom(r.suggestions, store.get());
        std::string out = windows1252ToUtf8(lower);
        out.push_back('\t');
        for (std::size_t i = 0; i < r.suggestions.size(); ++i) {
            if (i > 0)
                out.push_back(' ');
            out += windows1252ToUtf8(r.suggestions[i]);
        }
        std::cout << out << std::endl;
    }
    return 0;
}
