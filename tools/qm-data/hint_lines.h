#pragma once

// Our homophone hints list, checked against the homophone groups before it ships.

#include "homophone_lines.h"

#include "spelling/homophone_hints.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qmdata {

// The hints of `file` (UTF-8, word TAB hint) whose word stands in one of `groups`, in Windows-1252.
// A hint for a word of no group, a second hint for a word and a malformed line are each left
// out with one message in `skipped`.
std::vector<qm::spelling::HintLine> readHints(const std::filesystem::path& file,
                                              const HomophoneGroups& groups,
                                              std::vector<std::string>& skipped);

} // namespace qmdata
