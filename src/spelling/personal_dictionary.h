#pragma once

// The personal dictionary file "User.dic": one word per line after a leading line break.
// On disk it is UTF-8 with CR LF line breaks (lines ended by LF alone are accepted); in memory
// it is the Windows-1252 text `User` with CR LF everywhere.

#include "spelling/word_list.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace qm::spelling {

// Creates the file holding CR LF (and its folder) when it does not exist. False on failure.
bool ensurePersonalDictionary(const std::filesystem::path& file, std::error_code& error);

// The whole file as the in-memory text (Windows-1252, every line break CR LF).
std::optional<std::string> readPersonalDictionary(const std::filesystem::path& file, std::error_code& error);

// Appends word + CR LF (word in Windows-1252, written as UTF-8). A missing file is created
// with its leading CR LF first; a file whose last line lacks its break gets one first.
bool appendPersonalWord(const std::filesystem::path& file, std::string_view word, std::error_code& error);

// Writes bytes as the whole of file; on any failure the old file stays as it was and reason
// says why. The program's one safe writer is handed in (this layer does no file writing of its
// own beyond appending).
using WholeFileWriter = std::function<bool(const std::filesystem::path& file,
                                           std::string_view bytes, std::string& reason)>;

// Rewrites the file sorted ascending without regard to case, keeping the leading CR LF and
// dropping empty lines, through write. On failure the file is as it was; reason says why.
bool sortPersonalDictionary(const std::filesystem::path& file, const WholeFileWriter& write,
                            std::string& reason);

} // namespace qm::spelling
