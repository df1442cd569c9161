#pragma once

// The graphemes a word is cut into before it is respelled sound by sound, and the cutting
// itself. Longer graphemes come first, so a word is cut greedily into its longest known ones.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qm::spelling {

// Four literals joined: five-, four- and three-letter graphemes; three then two letters; two
// letters; two letters, then the single letters and the apostrophe. Space-separated, with a
// space at both ends ("kw" stands twice; the second never matches anything new).
inline constexpr std::string_view GraphemeList =
    " aught shoog ssion ought ghoti ause cawz caus corz kawz korz kaus ight ingk tion sion ough "
    "ourt shel shal shug shul shun shon shn sos ort aut aus awt aws awz "
    "psy psi you yoo air are eir ere eit eyt ear eer acs aks ecs eks egs egz ics iks igs igz ewe "
    "ite ing ink iet ioo cos coz kos koz orz shl sci wun won one ae ai ao ar aw ay au gh oa oe oh "
    "ou of or zh "
    "ow ph pn ps ch ci cy si sy ee ea ei er eu ew ey ie ia ir kw sc sh sk sl qu th ue uf ud ul ur "
    "un um wh aa bb cc ck dd ff gg hh ii jj kk ll mm nn oo oz uh zz "
    "pp rr ss tt td uu vv wr ww yy in kw ku ha a b c d e f g h i j k l m n o p q r s t u v w x y "
    "z ' ";

namespace detail {
constexpr std::size_t countGraphemes(std::string_view list) {
    std::size_t n = 0;
    bool inGrapheme = false;
    for (char c : list) {
        if (c != ' ' && !inGrapheme)
            ++n;
        inGrapheme = c != ' ';
    }
    return n;
}
} // namespace detail

inline constexpr std::size_t kGraphemeCount = detail::countGraphemes(GraphemeList);

// The grapheme array: GraphemeList split at spaces, empty entries left out, in list order.
constexpr std::array<std::string_view, kGraphemeCount> graphemeArray() {
    std::array<std::string_view, kGraphemeCount> out{};
    std::size_t n = 0, start = 0;
    for (std::size_t i = 0; i <= GraphemeList.size(); ++i) {
        if (i == GraphemeList.size() || GraphemeList[i] == ' ') {
            if (i > start)
                out[n++] = GraphemeList.substr(start, i - start);
            start = i + 1;
        }
    }
    return out;
}

// The most letters a searched word may have, and the most segments it is cut into.
inline constexpr int kMaxWordLetters = 20;

struct GraphemeCut {
    enum class Outcome {
        Complete,   // every letter covered: `segments` holds the word's graphemes in order
        Incomplete, // some character no grapheme covers (an accented letter, a digit, ...)
        TooLong,    // a grapheme was found at letter position 21 or later
    };
    Outcome outcome = Outcome::Incomplete;
    std::vector<std::string_view> segments; // grapheme array entries, filled when Complete
};

// Cuts `word` into graphemes: for each grapheme in list order, every occurrence (ignoring
// case) is recorded at its letter position and blanked out, until all letters are covered.
GraphemeCut cutIntoGraphemes(std::string_view word);

} // namespace qm::spelling
