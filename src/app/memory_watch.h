#pragma once

#include <QString>

#include <functional>

namespace qm::platform {
class SpokenPrompts;
} // namespace qm::platform

namespace qm::app {

struct AppState;

// Timer3's work, every ten seconds: warn once a run (until declined) when memory is nearly all
// used, and clear the cancel flag of a first Escape when no check is running, so that only a
// second Escape soon after the first reloads the document.
class MemoryWatch {
public:
    // memoryLoad: the percentage of memory in use, or a negative number when unknown.
    MemoryWatch(AppState& state, platform::SpokenPrompts& prompts, std::function<int()> memoryLoad);

    void tick();
    bool warningsDeclined() const { return declined_; }

    // The memory load of this machine from /proc/meminfo (-1 when it cannot be read).
    static int systemMemoryLoad();
    // The same from the text of a meminfo file.
    static int memoryLoadFrom(const QString& meminfo);

private:
    void warn(int load);

    AppState& state_;
    platform::SpokenPrompts& prompts_;
    std::function<int()> memoryLoad_;
    bool declined_ = false;
    // The warning's boxes are up; ticks that come meanwhile (the boxes run their own event
    // loop) ask nothing more.
    bool warning_ = false;
};

} // namespace qm::app
