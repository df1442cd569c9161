/*
 * Reads hint lists into word and hint pairs, turns a built hints file into a lookup table keyed by
 * lower-case word, and writes the text of a built file. parseHintLines walks the text one LF-ended
 * line at a time, skips blank and '#' lines, and reports every other malformed line with its
 * 1-based number. HomophoneHints::parse checks the header line, hands the rest to parseHintLines
 * and keeps only the good lines, dropping the problems. text() writes the header and then one word
 * TAB hint line each, LF-ended, which is the layout parse() reads back.
 */
#include "spelling/homophone_hints.h"

#include "spelling/read_file.h"
#include "spelling/windows1252.h"

namespace qm::spelling {

namespace {

std::string_view trimmed(std::string_view s)
{
    // Only the back is stripped of CR as well, so a CR left over from a CR LF break never sticks
    // to a hint.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::vector<HintLine> parseHintLines(std::string_view text, std::vector<HintProblem>& problems)
{
    std::vector<HintLine> lines;
    // Every line is counted, blank and comment ones too, so a problem's number matches the line in
    // the text.
    int number = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        // A last piece with no LF is still a line; text that ends in LF gives no extra empty line,
        // because `at` then equals the size and the loop stops.
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The '#' test is on the untrimmed line, so only a '#' in the first column makes a
        // comment.
        if (trimmed(line).empty() || line.front() == '#')
            continue;
        // Only the first tab splits: in "a\tb\tc" the hint is "b\tc", since trimming takes tabs
        // off the ends only.
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            problems.push_back({number, "not a word and a hint parted by a tab"});
            continue;
        }
        const std::string_view word = trimmed(line.substr(0, tab));
        const std::string_view hint = trimmed(line.substr(tab + 1));
        if (word.empty() || hint.empty()) {
            problems.push_back({number, "no word or no hint"});
            continue;
        }
        if (word.find_first_of(" \t") != std::string_view::npos) {
            problems.push_back({number, "the word has a space in it"});
            continue;
        }
        // The length is counted in bytes of the text as given, so a letter taking two bytes counts
        // twice.
        if (hint.size() > kMaxHintLength) {
            problems.push_back({number, "the hint is longer than " +
                                            std::to_string(kMaxHintLength) + " characters"});
            continue;
        }
        lines.push_back({number, std::string(word), std::string(hint)});
    }
    return lines;
}

std::optional<HomophoneHints> HomophoneHints::parse(std::string_view text, std::string& error)
{
    const std::size_t firstEnd = text.find('\n');
    std::string_view header = text.substr(0, firstEnd);
    if (!header.empty() && header.back() == '\r')
        header.remove_suffix(1);
    if (header != kHomophoneHintsHeader) {
        error = "not a homophone hints file";
        return std::nullopt;
    }
    HomophoneHints hints;
    // A built file's bad lines are skipped without a report.
    std::vector<HintProblem> ignored;
    const std::string_view body =
        firstEnd == std::string_view::npos ? std::string_view() : text.substr(firstEnd + 1);
    for (HintLine& line : parseHintLines(body, ignored))
        hints.byWord_.emplace(toLower1252(line.word), std::move(line.hint));
    return hints;
}

std::optional<HomophoneHints> HomophoneHints::load(const std::filesystem::path& file,
                                                   std::string& error)
{
    return parseFile(file, error, &HomophoneHints::parse);
}

std::string HomophoneHints::text(const std::vector<HintLine>& lines)
{
    // Words go out as given; the lowering happens when the text is parsed again.
    std::string out(kHomophoneHintsHeader);
    out.push_back('\n');
    for (const HintLine& line : lines) {
        out += line.word;
        out.push_back('\t');
        out += line.hint;
        out.push_back('\n');
    }
    return out;
}

std::string_view HomophoneHints::hint(std::string_view word) const
{
    // Keys were lowered when parsed, so the word is lowered too; the returned view points into the
    // map and lives as long as this object is unchanged.
    const auto it = byWord_.find(toLower1252(word));
    return it == byWord_.end() ? std::string_view() : std::string_view(it->second);
}

} // namespace qm::spelling
