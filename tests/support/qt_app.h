#pragma once

class QApplication;

namespace corvane::test {

// The one QApplication of a test program, made on first use (offscreen under ctest).
QApplication& qtApp();

}  // namespace corvane::test
