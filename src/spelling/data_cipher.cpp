/*
 * Scrambles and unscrambles whole data files with one fixed key and mask. shiftBytes adds or
 * subtracts a key-derived byte from every byte, and the file helpers read, transform and write
 * whole contents around it. Deciphering with the same key and mask exactly undoes enciphering,
 * since both shift modulo 256.
 */
#include "spelling/data_cipher.h"

#include "spelling/read_file.h"

#include <fstream>

namespace qm::spelling {
namespace {

// "Quillmate keeps each word safe and spelt as it sounds, " followed by the pound sign (0xA3).
constexpr char kKey[] = "Quillmate keeps each word safe and spelt as it sounds, \xA3";
// Changing the key length changes which key byte each data byte pairs with, so files already
// written would no longer decipher.
static_assert(sizeof(kKey) - 1 == 56, "the data key has 56 characters");

template <int Sign>
void shiftBytes(std::string& bytes, std::string_view key, unsigned char mask) {
    const std::size_t length = key.size();
    // An empty key leaves the bytes as they are and keeps i % length from dividing by zero.
    if (length == 0)
        return;
    for (std::size_t i = 1; i <= bytes.size(); ++i) {
        const auto k = static_cast<unsigned char>(static_cast<unsigned char>(key[i % length]) ^ mask);
        auto& b = reinterpret_cast<unsigned char&>(bytes[i - 1]);
        // Example: a key byte giving k = 0x30 turns 0x10 into 0x40 when enciphering and 0x40 back
        // into 0x10 when deciphering; 0xF0 + 0x30 wraps to 0x20.
        b = static_cast<unsigned char>(b + Sign * k); // modulo 256
    }
}

bool writeWhole(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check, so a failure while flushing also yields false.
    out.close();
    return static_cast<bool>(out);
}

} // namespace

std::string_view dataKey() { return {kKey, sizeof(kKey) - 1}; }

void decipherBytes(std::string& bytes, std::string_view key, unsigned char mask) {
    shiftBytes<-1>(bytes, key, mask);
}

void encipherBytes(std::string& bytes, std::string_view key, unsigned char mask) {
    shiftBytes<+1>(bytes, key, mask);
}

bool DecipherFile(const std::filesystem::path& source, const std::filesystem::path& target, std::string_view key) {
    std::error_code error;
    auto bytes = readFileBytes(source, error);
    if (!bytes)
        return false;
    decipherBytes(*bytes, key);
    return writeWhole(target, *bytes);
}

std::optional<std::string> readDecipheredFile(const std::filesystem::path& source, std::error_code& error) {
    auto bytes = readFileBytes(source, error);
    if (bytes)
        decipherBytes(*bytes);
    return bytes;
}

bool writeEncipheredFile(const std::filesystem::path& target, std::string plain) {
    encipherBytes(plain);
    return writeWhole(target, plain);
}

} // namespace qm::spelling
