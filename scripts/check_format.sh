#!/usr/bin/env bash
# Fails when a C++ file of the tree is not as clang-format writes it, naming each place.
# Usage: check_format.sh (from anywhere in the checkout)
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z -- '*.cpp' '*.h' '*.h.in' | xargs -0 clang-format --dry-run --Werror
