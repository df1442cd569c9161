#include "spelling/graphemes.h"

#include "spelling/windows1252.h"

namespace qm::spelling {

GraphemeCut cutIntoGraphemes(std::string_view word) {
    GraphemeCut cut;
    // Letters already taken by a longer grapheme are blanked with spaces, which no grapheme holds.
    std::string work = toLower1252(word);
    // Grapheme recorded at each letter position (1-based); positions past 20 never get one.
    std::array<std::string_view, kMaxWordLetters + 1> atPosition{};
    std::size_t covered = 0;
    static constexpr auto kGraphemes = graphemeArray();
    for (std::string_view grapheme : kGraphemes) {
        if (covered >= work.size())
            break;
        for (std::size_t found = work.find(grapheme); found != std::string::npos;
             found = work.find(grapheme, found + grapheme.size())) {
            const std::size_t letterPosition = found + 1;
            if (letterPosition > static_cast<std::size_t>(kMaxWordLetters)) {
                cut.outcome = GraphemeCut::Outcome::TooLong;
                return cut;
            }
            work.replace(found, grapheme.size(), grapheme.size(), ' ');
            atPosition[letterPosition] = grapheme;
            covered += grapheme.size();
            if (covered >= work.size())
                break;
        }
    }
    if (covered < work.size())
        return cut;
    cut.outcome = GraphemeCut::Outcome::Complete;
    for (std::size_t p = 1; p < atPosition.size(); ++p)
        if (!atPosition[p].empty())
            cut.segments.push_back(atPosition[p]);
    return cut;
}

} // namespace qm::spelling
