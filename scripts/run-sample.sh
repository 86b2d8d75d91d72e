#!/usr/bin/env bash
# Installs the dependencies, builds TOLVE in release form and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVE_BUILD_TESTS=OFF -DTOLVE_BUILD_BENCH=OFF
cmake --build build --target tolve
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then export QT_QPA_PLATFORM=offscreen; fi
exec ./build/tolve "$@"
