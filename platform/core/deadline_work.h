#pragma once

#include <atomic>
#include <chrono>
#include <functional>

namespace corvane {

// Runs `work` on a thread of its own while the caller waits for it, at most `deadline` long.
// True when the work ended in time; an exception it threw is thrown here. Work that does not end
// in time is told to stop (its flag turns true) and left to end alone: it must hold whatever it
// uses, results included, and share nothing with the caller's stack.
bool runWithDeadline(std::function<void(const std::atomic<bool>& stop)> work,
                     std::chrono::milliseconds deadline);

// How many pieces of work missed their deadline and are still running. A process that ends
// while some are must end without running its static destructors, which they may still use.
int workPastDeadline();

}  // namespace corvane
