#!/usr/bin/env bash
# Installs what is missing, builds Corvane and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVANE_BUILD_TESTS=OFF \
  -DCORVANE_BUILD_BENCHMARKS=OFF
cmake --build build/release --target corvane corvane_packs corvane-service -j"$(nproc)"

# The resource packs go beside the game folder, where the game looks for them.
if [ -n "${CORVANE_HOME:-}" ]; then
  packs_home=$(dirname "${CORVANE_HOME%/}")
else
  packs_home="${XDG_DATA_HOME:-$HOME/.local/share}/corvane"
fi
mkdir -p "$packs_home"
cp -u build/release/packs/*.dll build/release/packs/ZelRadio.rad "$packs_home/"

# The companion service on this machine, unless one already answers on its port.
if ! (exec 3<>/dev/tcp/127.0.0.1/25680) 2>/dev/null; then
  mkdir -p "$packs_home/service"
  nohup ./build/release/service/corvane-service --data "$packs_home/service" --packs "$PWD/build/release/packs" \
    >"$packs_home/service/service.log" 2>&1 &
fi

exec ./build/release/table/corvane "$@"
