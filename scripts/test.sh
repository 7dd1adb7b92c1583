#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test,
# then builds the tests again with the address and undefined-behaviour sanitizers and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
jobs=$(nproc)

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_WERROR=ON
cmake --build build/test -j"$jobs"
ctest --test-dir build/test --output-on-failure -j"$jobs"

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORVANE_WERROR=ON -DCORVANE_SANITIZE=ON \
  -DCORVANE_BUILD_BENCHMARKS=OFF
cmake --build build/sanitize -j"$jobs"
# Leaks are checked in our code; the sound libraries' own lifetime allocations are listed in
# tests/lsan.supp.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
  ctest --test-dir build/sanitize --output-on-failure -j"$jobs"

# The parsers under libFuzzer, when clang is there.
./scripts/fuzz.sh 20
