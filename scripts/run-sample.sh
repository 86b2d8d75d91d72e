#!/usr/bin/env bash
# Installs the dependencies, builds TOLVE in release form and runs it on the
# sample project (or on the arguments given). Without a display it does the
# sample's main job unattended: export and safety report of a copy of it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVE_BUILD_TESTS=OFF -DTOLVE_BUILD_BENCH=OFF
cmake --build build --target tolve
if [ "$#" -gt 0 ]; then
  exec ./build/tolve "$@"
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/tolve "$PWD/data/sample.rnd"
fi
export QT_QPA_PLATFORM=offscreen
mkdir -p build/sample-run
cp data/sample.rnd build/sample-run/sample.rnd
./build/tolve "$PWD/build/sample-run/sample.rnd" -E -S
echo "Written beside build/sample-run/sample.rnd:"
ls -1 build/sample-run/
