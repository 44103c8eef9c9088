#!/usr/bin/env bash
# Builds and runs every test twice: a normal build in C.UTF-8, then one under AddressSanitizer and
# UndefinedBehaviorSanitizer in a comma-decimal locale. Exits non-zero when any build or test fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_BENCHMARKS=ON \
    -DCORVANE_TEST_LOCALE=C.UTF-8
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORVANE_SANITIZE=ON \
    -DCORVANE_TEST_LOCALE=de_DE.UTF-8
cmake --build "$root/build-asan" -j "$jobs"
ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1" \
LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"
