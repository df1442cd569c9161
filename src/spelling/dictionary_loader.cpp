/*
 * Loads every data file into one immutable word store, plus the personal dictionary. Problems are
 * collected as message strings instead of stopping the load. Each .qms file is deciphered in
 * memory and checked by its kind. It is then used whole, used up to its last whole entry, or
 * replaced by an empty text. Progress is reported as 1 before the groups and as group + 1 after
 * each one.
 */
#include "spelling/dictionary_loader.h"

#include "spelling/data_cipher.h"
#include "spelling/personal_dictionary.h"

#include <optional>

namespace qm::spelling {
namespace {

std::string loadError(const std::error_code& error) { return "Form_load\r" + error.message(); }

std::string damaged(const std::filesystem::path& file, const std::string& what) {
    return "Form_load\rQuillmate's data is damaged: " + file.string() + " " + what +
           ". Please install Quillmate again.";
}

// Tab and the other bytes below 0x20 count as control bytes; CR and LF do not, being line ends.
bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n'; }

// What is wrong with a group text, if anything. A text cut short keeps its whole entries.
std::optional<std::string> checkGroupText(std::string& text) {
    if (text.empty())
        return "is empty";
    // A group text must open with CR LF. Each entry after that is a word, a space and a one-byte
    // flag, followed by CR LF.
    if (text.rfind("\r\n", 0) != 0)
        return "is not a word list";
    std::size_t at = 2;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            // Drops the bytes after the last CR LF but still reports the problem. Example:
            // '\r\nthe A\r\ncat' is cut to its first nine bytes, '\r\nthe A\r\n'.
            text.resize(at);
            return "is cut short";
        }
        // word SP flag
        const std::size_t length = end - at;
        // The byte before the flag must be a space, and the word may not start with one; length 3,
        // a one-byte word, is the shortest entry.
        if (length < 3 || text[end - 2] != ' ' || text[at] == ' ')
            return "is not a word list";
        for (std::size_t i = at; i < end; ++i)
            if (isControl(text[i]))
                return "is not a word list";
        at = end + 2;
    }
    return std::nullopt;
}

// Warn and Split: lines of words, nothing else.
std::optional<std::string> checkLineText(const std::string& text) {
    if (text.empty())
        return "is empty";
    for (char c : text)
        if (isControl(c))
            return "is not a word list";
    // A text whose last byte is not a line end is reported, but readData keeps it as read, partial
    // last line included.
    if (text.back() != '\n' && text.back() != '\r')
        return "is cut short";
    return std::nullopt;
}

} // namespace

LoadedDictionaries LoadDictionaries(const std::filesystem::path& filesFolder,
                                    const std::filesystem::path& userDictionary,
                                    const std::function<void(int)>& progress) {
    LoadedDictionaries loaded;
    auto report = [&](int value) {
        if (progress)
            progress(value);
    };
    // Deciphered in memory: the program folder may be read only, and no plain copy is left
    // lying about if the program stops half way.
    enum class Kind { Group, Lines };
    auto readData = [&](const std::string& name, Kind kind) {
        const std::filesystem::path file = filesFolder / (name + ".qms");
        std::error_code error;
        auto text = readDecipheredFile(file, error);
        // On failure the error is recorded and an empty text returned, so loading goes on with the
        // remaining files.
        if (!text) {
            loaded.errors.push_back(damaged(
                file, error == std::errc::no_such_file_or_directory ? "is missing" : "cannot be read (" + error.message() + ")"));
            return std::string();
        }
        const auto problem = kind == Kind::Group ? checkGroupText(*text) : checkLineText(*text);
        if (problem) {
            loaded.errors.push_back(damaged(file, *problem));
            // Whole entries of a text cut short are still good; anything else is not used.
            if (*problem != "is cut short")
                text->clear();
        }
        return std::move(*text);
    };

    report(1);
    WordStore::Texts texts;
    for (int group = 1; group <= kGroupCount; ++group) {
        texts.WordGroups[group] = readData(std::string(groupName(group)), Kind::Group);
        report(group + 1);
    }

    std::error_code error;
    std::optional<std::string> user;
    // error holds the failure of whichever step failed. Without a personal dictionary the user
    // list is still assigned, empty.
    if (ensurePersonalDictionary(userDictionary, error))
        user = readPersonalDictionary(userDictionary, error);
    if (user)
        loaded.user.assign(std::move(*user));
    else {
        loaded.user.assign(std::string());
        loaded.errors.push_back(loadError(error));
    }

    texts.Warn = readData("Warn", Kind::Lines);
    texts.Half = readData("Split", Kind::Lines);
    // Held as const so the candidate search can share it.
    loaded.store = std::make_shared<const WordStore>(std::move(texts));
    return loaded;
}

} // namespace qm::spelling
