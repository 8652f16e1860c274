#!/usr/bin/env bash
# Installs every package the build, the tests, the fuzzers and the benchmarks need.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git ca-certificates
  clang libclang-rt-14-dev clang-format
  libexpected-dev libicu-dev libcurl4-openssl-dev libtomlplusplus-dev libre2-dev
  libcmark-dev libgumbo-dev libarchive-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libsimdjson-dev libcpp-httplib-dev libvterm-dev
)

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
