/*
 * Turns the exception being handled into a sentence for the user, and raises the list types' index
 * error.
 */
#include "platform_error.h"

#include <new>
#include <stdexcept>

namespace corvane {

QString currentErrorMessage() {
    const QString noMemory = QStringLiteral("There is not enough memory for this command");
    try {
        // Rethrows the active exception so the clauses below sort it by type; with no exception
        // being handled, a bare throw calls std::terminate.
        throw;
    } catch (const PlatformError& error) {
        return error.message();
    } catch (const std::bad_alloc&) {
        return noMemory;
    } catch (const std::length_error&) {  // a container asked for more than can be addressed
        return noMemory;
    } catch (const std::exception& error) {
        return QStringLiteral("The command stopped on an unexpected error (details: %1)")
            .arg(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return QStringLiteral("The command stopped on an unexpected error");
    }
}

void throwListIndexError(qsizetype index) {
    throw PlatformError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

}  // namespace corvane
