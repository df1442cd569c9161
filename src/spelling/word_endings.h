#pragma once

// The common endings tried on a complete respelling: an added "e", a dropped final "e", a
// plural "es", the contractions "'s", "'d", "'m", "'t" and a participle "en".

#include <string>
#include <string_view>
#include <vector>

namespace qm::spelling {

// The forms to look up for respelling `t`, in order. The tests on the last letter are exact
// (lower case). Every form is looked up as a whole dictionary word, each independently.
std::vector<std::string> endingForms(std::string_view t);

} // namespace qm::spelling
