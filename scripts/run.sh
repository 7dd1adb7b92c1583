#!/usr/bin/env bash
# Installs what is missing, builds Corvane and starts it. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVANE_BUILD_TESTS=OFF
cmake --build build/release --target corvane-sim -j"$(nproc)"
exec ./build/release/sim/corvane-sim "$@"
