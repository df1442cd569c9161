#pragma once

#include <charconv>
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

// A table's field read as a number: false unless the whole field is one.
template <typename T> bool readWholeNumber(std::string_view text, T& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Hands each line of a plain table (LF line breaks; the last may lack one) to
// `take(line, number)`, numbered from 1, until `take` returns false; true when every line was
// taken.
template <typename Take> bool forEachLine(std::string_view text, Take take)
{
    std::size_t number = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        if (!take(text.substr(at, end - at), ++number))
            return false;
        at = end + 1;
    }
    return true;
}

} // namespace qm::spelling
