#include "assistant/best_guess.h"

#include "assistant/assistant_log.h"

#include <exception>

namespace qm::assistant {

const qm::spelling::RankingData* BestGuessData::get()
{
    std::call_once(loaded_, [this] {
        std::string error;
        try {
            if (auto table = qm::spelling::WordFrequencies::load(table_, error))
                data_ = std::make_unique<const qm::spelling::RankingData>(std::move(*table));
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (!data_)
            qCWarning(lcAssistant)
                << "best guess first is off, the suggestions keep the search's order:"
                << error.c_str();
    });
    return data_.get();
}

} // namespace qm::assistant
