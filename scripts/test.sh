#!/usr/bin/env bash
# Installs the dependencies, then builds and runs every test three ways: a plain build
# (with the benchmarks, so they keep compiling), a build under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzzers' smoke runs in a clang build. Warnings are
# errors in all three; each runs the include-graph check among its tests. Every C++ file
# must first be as clang-format writes it, and the program must build without a warning
# the way the README's run command builds it, since that is what a newcomer sees first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh program tests
bash scripts/check_format.sh
bash scripts/build-release.sh build/release-werror -DINKRA_WERROR=ON
jobs=$(nproc)

cmake -S . -B build/plain -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DINKRA_WERROR=ON \
  -DINKRA_BENCH=ON
cmake --build build/plain -j "$jobs"
ctest --test-dir build/plain --output-on-failure -j "$jobs"

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DINKRA_WERROR=ON \
  -DINKRA_SANITIZE=ON
cmake --build build/sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DINKRA_WERROR=ON -DINKRA_FUZZ=ON
cmake --build build/fuzz -j "$jobs"
ctest --test-dir build/fuzz --output-on-failure -j "$jobs"
