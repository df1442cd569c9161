#pragma once

// Small word stores for the candidate-search tests, laid out exactly as the data files are.

#include "spelling/word_list.h"
#include "spelling/word_store.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qmtest {

// A store whose groups list `words` in the given order (each in the group of its lower-cased
// first letter; words without a group are left out). Flags are ".".
std::shared_ptr<const qm::spelling::WordStore> makeStore(const std::vector<std::string>& words);

// A personal dictionary text: CR LF, then each word + CR LF.
std::shared_ptr<const qm::spelling::WordList> makeUserList(const std::vector<std::string>& words);

} // namespace qmtest
