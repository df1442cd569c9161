/*
 * Reads a whole file as raw bytes, and reports a folder, a failed open or a failed read through
 * the error code.
 */
#include "spelling/read_file.h"

#include <cerrno>
#include <fstream>
#include <iterator>

namespace qm::spelling {

std::optional<std::string> readFileBytes(const std::filesystem::path& file, std::error_code& error)
{
    if (std::filesystem::is_directory(file, error)) {
        error = std::make_error_code(std::errc::is_a_directory);
        return std::nullopt;
    }
    // errno is cleared first so that a stale value is never reported; if the failed open leaves it
    // at zero, ENOENT is used instead.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = std::error_code(errno ? errno : ENOENT, std::generic_category());
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = std::make_error_code(std::errc::io_error);
        return std::nullopt;
    }
    error.clear();
    return bytes;
}

} // namespace qm::spelling
