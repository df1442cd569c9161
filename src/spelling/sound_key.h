#pragma once

// A rough key of how a word sounds, so that spellings a weak speller writes by ear ("nite",
// "fone", "sed") meet the words they stand for ("night", "phone", "said").

#include <string>
#include <string_view>

namespace qm::spelling {

// The sound key of a word (Windows-1252, any case): upper-case consonant codes, with 'A' for a
// starting vowel. Letters other than a-z are ignored; a word with none gives an empty key.
// Silent starts (kn, gn, pn, wr, ps, wh) and a final mb lose their silent letter; -tion, -sion
// and -cian, -tious and -cious, -ture and -cher end alike; the letter groups ough, augh, igh,
// tch, ch, sch, sh, ph, th, gh, ck, dg, qu and x have their own codes; c and g soften before e, i,
// y; vowels after the first letter are dropped, and repeated codes are merged.
std::string soundKey(std::string_view word);

} // namespace qm::spelling
