#pragma once

// Short hints that tell sound-alike words apart ("their": "belongs to them", "there": "in that
// place"), shown under each word of the homophone panel and said after it. The data builder
// checks our list against the homophone groups and writes it beside the dictionary.
//
// Layout of the list we write (UTF-8) and of the file the builder writes (Windows-1252, LF):
// one word TAB hint a line; lines starting with '#' and blank lines are ignored. The built file
// starts with the line kHomophoneHintsHeader.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qm::spelling {

inline constexpr std::string_view kHomophoneHintsHeader = "quillmate homophone hints 1";
inline constexpr std::string_view kHomophoneHintsFile = "Hints.txt";
// Longer hints do not fit under a picture and are too long for a weak reader.
inline constexpr std::size_t kMaxHintLength = 40;

struct HintLine {
    int line = 0; // 1-based, in the text it was read from
    std::string word;
    std::string hint;
};

struct HintProblem {
    int line = 0;
    std::string reason;
};

// The lines of a hints list that are word TAB hint, in order; every other line that is not a
// comment or blank is left out with a problem saying why.
std::vector<HintLine> parseHintLines(std::string_view text, std::vector<HintProblem>& problems);

class HomophoneHints {
public:
    // The built file's text; none (with `error` saying why) when it lacks the header. Bad lines
    // are skipped.
    static std::optional<HomophoneHints> parse(std::string_view text, std::string& error);
    // The built file; none when it is missing, unreadable or not a hints file.
    static std::optional<HomophoneHints> load(const std::filesystem::path& file,
                                              std::string& error);
    // The text of a built file holding `lines`, in their order.
    static std::string text(const std::vector<HintLine>& lines);

    // The hint of a word (compared in lower case); empty when it has none.
    std::string_view hint(std::string_view word) const;
    std::size_t size() const { return byWord_.size(); }

private:
    std::unordered_map<std::string, std::string> byWord_;
};

} // namespace qm::spelling
