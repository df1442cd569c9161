#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace qm::spelling {

// The whole file's bytes. On failure returns nothing and error says why (a folder, a file that
// cannot be opened, or a read that fails part way).
std::optional<std::string> readFileBytes(const std::filesystem::path& file, std::error_code& error);

} // namespace qm::spelling
