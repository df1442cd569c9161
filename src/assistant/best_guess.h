#pragma once

#include "spelling/suggestion_ranker.h"

#include <filesystem>
#include <memory>
#include <mutex>

namespace qm::assistant {

// The ranking data behind "Best guess first", read from the word frequency table beside the
// dictionary the first time a search asks for it. That happens on the search worker, so the
// window comes up no slower. A missing or corrupt table is said once in the log; the
// suggestions then keep the engine's order. Without the word pair table beside it (also said
// once) the ranking goes on without the word before the mistake.
class BestGuessData {
public:
    explicit BestGuessData(std::filesystem::path table, std::filesystem::path pairs = {})
        : table_(std::move(table)), pairs_(std::move(pairs))
    {
    }

    // The data, or null when the table could not be read. Safe from any thread.
    const qm::spelling::RankingData* get();

private:
    std::filesystem::path table_;
    std::filesystem::path pairs_;
    std::once_flag loaded_;
    std::unique_ptr<const qm::spelling::RankingData> data_;
};

} // namespace qm::assistant
