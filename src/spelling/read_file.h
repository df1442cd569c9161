#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace qm::spelling {

// The whole file's bytes. On failure returns nothing and error says why (a folder, a file that
// cannot be opened, or a read that fails part way).
std::optional<std::string> readFileBytes(const std::filesystem::path& file, std::error_code& error);

// A data file read whole and handed to `parse(text, error)`; either failure's error starts with
// the file's name.
template <typename Parse>
auto parseFile(const std::filesystem::path& file, std::string& error, Parse parse)
    -> decltype(parse(std::string_view(), error))
{
    std::error_code readError;
    const std::optional<std::string> text = readFileBytes(file, readError);
    if (!text) {
        error = file.string() + ": " + readError.message();
        return std::nullopt;
    }
    auto parsed = parse(*text, error);
    if (!parsed)
        error = file.string() + ": " + error;
    return parsed;
}

} // namespace qm::spelling
