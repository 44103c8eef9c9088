/*
 * Keeps one process-wide hook in a function-local static; installing one replaces the last, and
 * calling with none set does nothing.
 */
#include "pending_messages.h"

#include <utility>

namespace corvane {
namespace {

std::function<void()>& hookSlot() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

void setPendingMessagesHook(std::function<void()> hook) {
    hookSlot() = std::move(hook);
}

void processPendingMessages() {
    if (const auto& hook = hookSlot()) hook();
}

}  // namespace corvane
