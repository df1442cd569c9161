#pragma once

// Scrambling of the program's data files (.qms): every byte is shifted by a byte of a fixed
// key text combined with a one-byte mask. Byte i (counted from 1) pairs with key character
// (i mod L), counted from 0, so byte 1 uses the second key character and byte L the first.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace qm::spelling {

// The one key and mask of all the program's enciphered files (Windows-1252, 56 characters,
// the last one the pound sign 0xA3).
std::string_view dataKey();
inline constexpr unsigned char kDataMask = 0x5A;

// In place, on the whole content of a file.
void decipherBytes(std::string& bytes, std::string_view key = dataKey(), unsigned char mask = kDataMask);
void encipherBytes(std::string& bytes, std::string_view key = dataKey(), unsigned char mask = kDataMask);

// Writes the deciphered bytes of `source` to `target` (replacing it). True on success, false
// when any step failed; never reports.
bool DecipherFile(const std::filesystem::path& source, const std::filesystem::path& target,
                  std::string_view key = dataKey());

// Reads and deciphers a file straight into memory (no plain copy on disk). On failure returns
// nothing and sets `error`.
std::optional<std::string> readDecipheredFile(const std::filesystem::path& source, std::error_code& error);

// Enciphers `plain` and writes it to `target` (the data builder's side).
bool writeEncipheredFile(const std::filesystem::path& target, std::string plain);

} // namespace qm::spelling
