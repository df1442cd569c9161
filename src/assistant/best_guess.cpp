/*
 * Reads the best-guess ranking data at most once, on the first call of get, and keeps it for every
 * later caller.
 */
#include "assistant/best_guess.h"

#include "assistant/assistant_log.h"

#include <exception>

namespace qm::assistant {

const qm::spelling::RankingData* BestGuessData::get()
{
    // call_once makes concurrent first callers wait for this load; later calls only return the
    // stored pointer, even when it is null.
    std::call_once(loaded_, [this] {
        std::string error;
        try {
            if (auto table = qm::spelling::WordFrequencies::load(table_, error)) {
                std::string pairsError = "no word pair table";
                // An empty pairs path skips that load, so the initial message is what the log
                // gives as the reason.
                auto pairs = pairs_.empty() ? std::nullopt
                                            : qm::spelling::WordPairs::load(pairs_, pairsError);
                if (!pairs)
                    qCInfo(lcAssistant)
                        << "suggestions are ranked without the word before:" << pairsError.c_str();
                data_ = std::make_unique<const qm::spelling::RankingData>(std::move(*table),
                                                                          std::move(pairs));
            }
        } catch (const std::exception& e) {
            // A throw from either load leaves data_ empty and its message becomes the logged
            // reason; the lambda still returns normally, so the load is never retried.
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
