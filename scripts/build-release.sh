#!/usr/bin/env bash
# Configures and builds the program as the README's run command does: a Release build of
# the `inkra` target alone, without the tests, in the build folder given. Further
# arguments go to the configure step.
# Usage: build-release.sh BUILD_DIR [CMAKE_ARGUMENT...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1
shift
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DINKRA_TESTS=OFF "$@"
cmake --build "$dir" --target inkra
