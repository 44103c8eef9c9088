/*
 * Lets tests compare error text by catching a PlatformError from the action; any other exception
 * passes through uncaught.
 */
#include "test_helpers.h"

#include "platform_error.h"

namespace corvane::test {

QString errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const PlatformError& error) {
        return error.message();
    }
    return kNoError;
}

}  // namespace corvane::test
