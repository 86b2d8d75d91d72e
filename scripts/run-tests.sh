#!/usr/bin/env bash
# Installs the dependencies, builds TOLVE with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVE_SANITIZE=ON \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build-test -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Every test has its own time limit (tests/CMakeLists.txt); 600 s is the
# limit of any test registered without one.
ctest --test-dir build-test --output-on-failure --timeout 600 -j "$(nproc)"
