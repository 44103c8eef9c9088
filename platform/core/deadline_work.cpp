#include "deadline_work.h"

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace corvane {
namespace {

std::atomic<int> pastDeadline{0};

// What the caller and the worker share; the worker holds it for as long as it runs.
struct WorkState {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool givenUp = false;
    std::exception_ptr error;
    std::atomic<bool> stop{false};
};

}  // namespace

bool runWithDeadline(std::function<void(const std::atomic<bool>& stop)> work,
                     std::chrono::milliseconds deadline) {
    auto state = std::make_shared<WorkState>();
    std::thread worker([state, work = std::move(work)]() mutable {
        std::exception_ptr error;
        try {
            work(state->stop);
        } catch (...) {
            error = std::current_exception();
        }
        // What the work holds goes before the caller hears of the end, so that nothing of it
        // outlives the call that waited for it.
        work = nullptr;
        std::lock_guard lock(state->mutex);
        state->done = true;
        state->error = error;
        if (state->givenUp) --pastDeadline;
        state->ended.notify_all();
    });
    std::unique_lock lock(state->mutex);
    if (!state->ended.wait_for(lock, deadline, [&] { return state->done; })) {
        state->stop = true;
        state->givenUp = true;
        ++pastDeadline;
        lock.unlock();
        worker.detach();
        return false;
    }
    lock.unlock();
    worker.join();
    if (state->error) std::rethrow_exception(state->error);
    return true;
}

int workPastDeadline() {
    return pastDeadline;
}

}  // namespace corvane
