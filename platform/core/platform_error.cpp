#include "platform_error.h"

namespace corvane {

void throwListIndexError(qsizetype index) {
    throw PlatformError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

}  // namespace corvane
