#!/usr/bin/env bash
# Plants one include at a time in a small tree of two layers, ui linking tui only, and
# expects the include check to refuse every form that reaches app and to take the forms
# that stay inside the links.
# Usage: check_includes_test.sh CHECK_INCLUDES_SH
set -uo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/src/ui" "$tree/src/tui" "$tree/src/app"
printf '%s\n' 'app layer' 'ui layer' 'tui layer' 'app public ui' 'app private tui' \
  'ui public tui' >"$tree/links.txt"
printf '%s\n' '```' 'app ─► ui, tui' 'ui  ─► tui' '```' >"$tree/ARCHITECTURE.md"
touch "$tree/src/app/handle_key.h" "$tree/src/tui/span.h"

failures=0
expect() {
  local want=$1 include=$2 got=0
  printf '%s\n' "$include" >"$tree/src/ui/footer.cpp"
  bash "$check" "$tree/src" "$tree/links.txt" "$tree/ARCHITECTURE.md" 2>/dev/null || got=1
  if [ "$got" != "$want" ]; then
    echo "FAIL: $include: expected status $want, got $got" >&2
    failures=$((failures + 1))
  fi
}

# Refused: each names app from ui, or cannot be read as a path.
expect 1 '#include "app/handle_key.h"'
expect 1 '#include <app/handle_key.h>'
expect 1 '#include "../app/handle_key.h"'
expect 1 '#include "tui/../app/handle_key.h"'
expect 1 '  #  include   <tui/../app/handle_key.h>'
expect 1 '#include ".."'
expect 1 '#include FOOTER_HEADER'
# Taken: a linked layer in either form, a file of its own folder, a system header.
expect 0 '#include "tui/span.h"'
expect 0 '#include <tui/span.h>'
expect 0 '#include "footer.h"'
expect 0 '#include <string>'
expect 0 '#include <toml++/toml.h>'

[ "$failures" -eq 0 ]
