#include <gtest/gtest.h>

#include <clocale>

// The program's QApplication takes the C library's locale from the environment; so do the tests,
// also those that never create one, so that a run under a comma-decimal locale meets what users
// meet.
int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
