#pragma once

// The clock a candidate search reads its time limit from. Injected so that tests decide when
// the time runs out; the program uses SteadySearchClock.

#include <chrono>

namespace qm::spelling {

class SearchClock {
public:
    using time_point = std::chrono::steady_clock::time_point;
    virtual ~SearchClock() = default;
    virtual time_point now() = 0;
    // Waits (the one row of the phonetic table that pauses).
    virtual void pause(std::chrono::milliseconds duration) = 0;
};

class SteadySearchClock final : public SearchClock {
public:
    time_point now() override;
    void pause(std::chrono::milliseconds duration) override;
};

} // namespace qm::spelling
