#!/usr/bin/env bash
# Installs the dependencies, builds TOLVE in release form and runs it on the
# sample project (or on the arguments given).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVE_BUILD_TESTS=OFF -DTOLVE_BUILD_BENCH=OFF
cmake --build build --target tolve
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then export QT_QPA_PLATFORM=offscreen; fi
if [ "$#" -eq 0 ]; then
  set -- "$PWD/data/sample.rnd"
fi
exec ./build/tolve "$@"
