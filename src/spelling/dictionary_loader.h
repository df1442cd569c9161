#pragma once

// Loading the word store at start-up: the twenty group files, Warn and Split from the
// program folder's Files/ (enciphered), the personal dictionary from the user folder.

#include "spelling/word_list.h"
#include "spelling/word_store.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm::spelling {

struct LoadedDictionaries {
    std::shared_ptr<const WordStore> store;
    WordList user;                   // User ("" when the file could neither be read nor created)
    std::vector<std::string> errors; // one message text per failed step: "Form_load" CR description
};

// `filesFolder`: the program folder's Files/ (read only). `userDictionary`: the personal
// dictionary file (created holding CR LF when missing). `progress` receives 1 at the start and
// k + 1 after group k (2 .. 21), also for a group that failed.
LoadedDictionaries LoadDictionaries(const std::filesystem::path& filesFolder,
                                    const std::filesystem::path& userDictionary,
                                    const std::function<void(int)>& progress = {});

} // namespace qm::spelling
