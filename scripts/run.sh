#!/usr/bin/env bash
# Installs the dependencies, builds the program and starts it with any arguments given.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DINKRA_TESTS=OFF
cmake --build build/release --target inkra
exec build/release/src/inkra "$@"
