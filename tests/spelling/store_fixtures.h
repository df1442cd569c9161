#pragma once

// Small helpers shared by the word store tests: temporary folders and the built data.

#include "spelling/dictionary_loader.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace qmtest {

inline std::filesystem::path tempPath(const QTemporaryDir& dir) { return dir.path().toStdString(); }

inline void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Files/ of the program folder the build produced.
inline std::filesystem::path builtFilesFolder() { return std::filesystem::path(QM_BUILD_SHARE_DIR) / "Files"; }

// The shipped store, loaded with a throw-away personal dictionary.
inline qm::spelling::LoadedDictionaries loadShipped() {
    QTemporaryDir home;
    return qm::spelling::LoadDictionaries(builtFilesFolder(), tempPath(home) / "User.dic");
}

// A group text in the shipped layout: CR LF, then "word flag CR LF" entries.
inline std::string groupText(std::initializer_list<std::pair<std::string_view, char>> entries) {
    std::string text = "\r\n";
    for (const auto& [word, flag] : entries) {
        text += word;
        text += ' ';
        text += flag;
        text += "\r\n";
    }
    return text;
}

} // namespace qmtest
