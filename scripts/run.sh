#!/usr/bin/env bash
# Installs what the program needs, builds it and starts it with any arguments given.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh program
bash scripts/build-release.sh build/release
exec build/release/src/inkra "$@"
