#!/usr/bin/env bash
# Installs the Debian packages of the sets named: `program`, what building and running
# the program needs, and `tests`, what the tests, the fuzzers, the benchmarks and the
# format check need on top of it.
# Usage: install-deps.sh program [tests]
set -euo pipefail

program=(
  build-essential cmake ninja-build pkg-config ca-certificates
  libexpected-dev libicu-dev libcurl4-openssl-dev libtomlplusplus-dev libre2-dev
  libcmark-dev libgumbo-dev libarchive-dev libssl-dev
)
tests=(
  git clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev libsimdjson-dev libcpp-httplib-dev libvterm-dev
)

[ $# -gt 0 ] || { echo "usage: $0 program [tests]" >&2; exit 2; }
packages=()
for set in "$@"; do
  case $set in
    program) packages+=("${program[@]}") ;;
    tests) packages+=("${tests[@]}") ;;
    *) echo "$0: no package set named $set" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
