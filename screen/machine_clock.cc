/*
 * Answers the clock calls from the system clock helpers; Sleep blocks the calling thread for at
 * least the given time.
 */
#include "screen/machine_clock.h"

#include <chrono>
#include <thread>

#include "pc/system_clock.h"

namespace korvan {

std::int64_t MachineClock::MonotonicMs() { return SteadyMilliseconds(); }

WallTime MachineClock::LocalTime() { return LocalWallTime(); }

void MachineClock::Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace korvan
