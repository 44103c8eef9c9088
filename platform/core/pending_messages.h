#pragma once

#include <functional>

namespace corvane {

// Long loops of the core (the tag parser, the print loops) let pending user-interface messages
// run through this hook. The application installs one; headless code runs with none.
void setPendingMessagesHook(std::function<void()> hook);
void processPendingMessages();

}  // namespace corvane
