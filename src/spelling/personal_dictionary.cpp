/*
 * Creates, reads, appends to and sorts the personal dictionary file. On disk it is UTF-8 with CR
 * LF breaks and opens with WordList::kEmptyText; reading turns it into Windows-1252 with a CR
 * before each LF, appending writes one word back as UTF-8, and sorting rebuilds the whole text and
 * hands it to a caller-given writer only when it changed. No state is kept between calls: each one
 * goes to the file.
 */
#include "spelling/personal_dictionary.h"

#include "spelling/read_file.h"
#include "spelling/windows1252.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <vector>

namespace qm::spelling {
namespace {

namespace fs = std::filesystem;

std::error_code lastError(std::errc fallback) {
    // Streams need not set errno, so the fallback code is used when it stayed 0; writeRaw resets
    // errno first so an old value is not reported.
    return errno ? std::error_code(errno, std::generic_category()) : std::make_error_code(fallback);
}

bool writeRaw(const fs::path& file, std::string_view bytes, std::ios::openmode mode, std::error_code& error) {
    errno = 0;
    std::ofstream out(file, std::ios::binary | mode);
    if (!out) {
        error = lastError(std::errc::permission_denied);
        return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the second check makes a failed flush show up as an error.
    out.close();
    if (!out) {
        error = lastError(std::errc::io_error);
        return false;
    }
    error.clear();
    return true;
}

// Makes the file's folder when it is missing.
bool makeParentFolder(const fs::path& file, std::error_code& error)
{
    // With no parent folder the result is just whether `error` was already clear; both callers
    // pass it straight from fs::exists, which clears it on success.
    if (file.has_parent_path())
        fs::create_directories(file.parent_path(), error);
    return !error;
}

// Lines of the file, without their breaks (CR LF or LF); the piece after the last break is
// a line only when it is not empty.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Only the last piece can be empty and it is then not a line: "a\r\nb" gives "a" and "b",
    // "a\r\n" gives just "a". Empty lines in the middle are kept, and a CR is removed only before
    // an LF.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last)
            end = text.size();
        std::size_t stop = end;
        if (!last && stop > start && text[stop - 1] == '\r')
            --stop;
        lines.emplace_back(text.substr(start, stop - start));
        start = end + 1;
    }
    return lines;
}

} // namespace

bool ensurePersonalDictionary(const fs::path& file, std::error_code& error) {
    error.clear();
    // An existing file is left as it is; a failure to tell whether it exists returns false.
    if (fs::exists(file, error))
        return true;
    if (error || !makeParentFolder(file, error))
        return false;
    return writeRaw(file, WordList::kEmptyText, std::ios::trunc, error);
}

std::optional<std::string> readPersonalDictionary(const fs::path& file, std::error_code& error) {
    auto raw = readFileBytes(file, error);
    if (!raw)
        return std::nullopt;
    // Lines ended by LF alone (a file edited by hand) get their CR so every word is followed by one.
    std::string text;
    text.reserve(raw->size() + 16);
    for (std::size_t i = 0; i < raw->size(); ++i) {
        const char c = (*raw)[i];
        // Example: "a\nb" becomes "a\r\nb", and an LF at the very start also gets a CR; an LF
        // already after a CR is left alone.
        if (c == '\n' && (i == 0 || (*raw)[i - 1] != '\r'))
            text.push_back('\r');
        text.push_back(c);
    }
    return utf8ToWindows1252(text);
}

bool appendPersonalWord(const fs::path& file, std::string_view word, std::error_code& error) {
    std::string addition;
    if (!fs::exists(file, error)) {
        if (error || !makeParentFolder(file, error))
            return false;
        // A new file starts with the same opening ensurePersonalDictionary writes, then the word.
        addition = WordList::kEmptyText;
    } else {
        auto existing = readFileBytes(file, error);
        if (!existing)
            return false;
        // A file that is empty or ends without an LF gets CR LF first, so the word never joins the
        // last word.
        if (existing->empty() || existing->back() != '\n')
            addition = "\r\n"; // keep the new word on a line of its own
    }
    addition += windows1252ToUtf8(word);
    addition += "\r\n";
    // Appending leaves the existing bytes as they are; the read above only looks at the last byte.
    return writeRaw(file, addition, std::ios::app, error);
}

bool sortPersonalDictionary(const fs::path& file, const WholeFileWriter& write, std::string& reason)
{
    std::error_code error;
    auto raw = readFileBytes(file, error);
    if (!raw) {
        reason = error.message();
        return false;
    }
    std::vector<std::string> lines = splitLines(*raw);
    // Blank lines are dropped before sorting, and the opening is written again afterwards.
    std::erase_if(lines, [](const std::string& line) { return line.empty(); });
    std::vector<std::pair<std::string, std::string>> keyed; // (folded key, line as stored)
    keyed.reserve(lines.size());
    for (auto& line : lines)
        keyed.emplace_back(toLower1252(utf8ToWindows1252(line)), std::move(line));
    // The stable sort keeps file order among equal keys, and repeats are not removed; bytes
    // compare as unsigned, so Windows-1252 letters at 0x80 and above sort after a..z.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) {
                         return std::lexicographical_compare(
                             a.first.begin(), a.first.end(), b.first.begin(), b.first.end(),
                             [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
                     });
    std::string out(WordList::kEmptyText);
    for (const auto& [key, line] : keyed) {
        out += line;
        out += "\r\n";
    }
    // The comparison is against the raw bytes, so a file whose words are in order but with LF-only
    // breaks is still rewritten in CR LF.
    if (out == *raw)
        return true; // already in order: nothing to write
    return write(file, out, reason);
}

} // namespace qm::spelling
