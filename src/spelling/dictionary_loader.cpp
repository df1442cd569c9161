#include "spelling/dictionary_loader.h"

#include "spelling/data_cipher.h"
#include "spelling/personal_dictionary.h"

namespace qm::spelling {
namespace {

std::string loadError(const std::error_code& error) { return "Form_load\r" + error.message(); }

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
    auto readData = [&](const std::string& name) {
        std::error_code error;
        auto text = readDecipheredFile(filesFolder / (name + ".qms"), error);
        if (!text) {
            loaded.errors.push_back(loadError(error));
            return std::string();
        }
        return std::move(*text);
    };

    report(1);
    WordStore::Texts texts;
    for (int group = 1; group <= kGroupCount; ++group) {
        texts.WordGroups[group] = readData(std::string(groupName(group)));
        report(group + 1);
    }

    std::error_code error;
    std::optional<std::string> user;
    if (ensurePersonalDictionary(userDictionary, error))
        user = readPersonalDictionary(userDictionary, error);
    if (user)
        loaded.user.assign(std::move(*user));
    else {
        loaded.user.assign(std::string());
        loaded.errors.push_back(loadError(error));
    }

    texts.Warn = readData("Warn");
    texts.Half = readData("Split");
    loaded.store = std::make_shared<const WordStore>(std::move(texts));
    return loaded;
}

} // namespace qm::spelling
