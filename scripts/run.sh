#!/usr/bin/env bash
# Installs what is missing, builds Corvane and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVANE_BUILD_TESTS=OFF \
  -DCORVANE_BUILD_BENCHMARKS=OFF
cmake --build build/release --target corvane corvane_packs -j"$(nproc)"

# The resource packs go beside the game folder, where the game looks for them.
if [ -n "${CORVANE_HOME:-}" ]; then
  packs_home=$(dirname "${CORVANE_HOME%/}")
else
  packs_home="${XDG_DATA_HOME:-$HOME/.local/share}/corvane"
fi
mkdir -p "$packs_home"
cp -u build/release/packs/*.dll "$packs_home/"

exec ./build/release/table/corvane "$@"
