/*
 * Gives the search real time: now reads the steady clock, and pause blocks the calling thread.
 */
#include "spelling/search_clock.h"

#include <thread>

namespace qm::spelling {

SearchClock::time_point SteadySearchClock::now() { return std::chrono::steady_clock::now(); }

void SteadySearchClock::pause(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

} // namespace qm::spelling
