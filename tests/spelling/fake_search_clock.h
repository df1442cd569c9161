#pragma once

#include "spelling/search_clock.h"

#include <chrono>
#include <vector>

namespace qmtest {

// A clock that moves only when read (by `step`) or paused: tests decide exactly which check
// of the time limit finds the time up.
class FakeSearchClock final : public qm::spelling::SearchClock {
public:
    explicit FakeSearchClock(std::chrono::milliseconds step = std::chrono::milliseconds(0)) : step_(step) {}
    time_point now() override {
        ++reads;
        const time_point t = now_;
        now_ += step_;
        return t;
    }
    void pause(std::chrono::milliseconds d) override {
        pauses.push_back(d);
        now_ += d;
    }
    time_point start() const { return time_point{}; }

    int reads = 0;
    std::vector<std::chrono::milliseconds> pauses;

private:
    std::chrono::milliseconds step_;
    time_point now_{};
};

} // namespace qmtest
