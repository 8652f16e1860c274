#!/usr/bin/env bash
# Fails when a file of `src/` includes a header of a layer its library does not link:
# a source file needs the layer linked, a header needs it linked PUBLIC (whoever
# includes the header needs that layer too). Fails too when the layer graph drawn in
# ARCHITECTURE.md is not the graph of the links. The links come from the build tree, in
# lines "<layer> layer", "<layer> public <layer>" and "<layer> private <layer>".
# Usage: check_includes.sh SRC_DIR LINKS_FILE ARCHITECTURE_MD
set -euo pipefail
export LC_ALL=C
src=$1
links=$2
architecture=$3

declare -A line_of
while read -r line; do line_of[$line]=1; done < "$links"
has_line() { [ -n "${line_of[$1]:-}" ]; }

status=0
complain() {
  echo "$1" >&2
  status=1
}

for dir in "$src"/*/; do
  layer=$(basename "$dir")
  has_line "$layer layer" || complain "src/$layer/ belongs to no library marked as its layer"
done

# Every include whose path starts with a folder name, quoted or angled, as
# "file:line:folder"; whether that folder is a layer is the caller's question.
includes() {
  grep -HnoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">/]+/' "$@" |
    sed -E 's/^([^:]+:[0-9]+):.*["<]([^">/]+)\/$/\1:\2/'
}

# A path that climbs with `..` can name any layer from any folder, and one that is not
# a literal path cannot be read at all: both are refused wherever they stand.
check_path_forms() {
  local file line
  while IFS=: read -r file line _; do
    complain "src/${file#"$src/"}:$line: an include that climbs with .. reaches past the layer check"
  done < <(grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]*/)?\.\.(/|[">])' "$@" /dev/null)
  while IFS=: read -r file line _; do
    complain "src/${file#"$src/"}:$line: an include that is no quoted or angled path cannot be checked"
  done < <(grep -HnE '^[[:space:]]*#[[:space:]]*include([^"<]|$)' "$@" /dev/null |
    grep -vE '^[^:]+:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*["<]')
}

# Whether `layer` may include `used`: linked at all for a source file, PUBLIC for a header.
may_include() {
  local layer=$1 used=$2 file=$3
  has_line "$layer public $used" && return 0
  [[ $file != *.h ]] && has_line "$layer private $used"
}

check_layer() {
  local layer=$1
  shift
  local file line used where
  while IFS=: read -r file line used; do
    [ "$used" = "$layer" ] || [ ! -d "$src/$used" ] && continue
    may_include "$layer" "$used" "$file" && continue
    where="src/${file#"$src/"}:$line"
    if has_line "$layer private $used"; then
      complain "$where: a header of $layer includes $used/, which $layer links only privately"
    else
      complain "$where: $layer includes $used/, but no library of $layer links $used"
    fi
  done < <(includes "$@" /dev/null)
}

while read -r layer kind; do
  [ "$kind" = layer ] || continue
  if [ "$layer" = main ]; then
    mapfile -t files < <(find "$src" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \))
  else
    mapfile -t files < <(find "$src/$layer" -type f \( -name '*.h' -o -name '*.cpp' \))
  fi
  check_layer "$layer" "${files[@]}"
  check_path_forms "${files[@]}"
done < "$links"

# The drawn graph: the lines "<layer> ─► <layer>, <layer>, ..." of ARCHITECTURE.md's
# fenced blocks.
drawn_edges() {
  sed -n '/^```/,/^```/p' "$architecture" | sed -n '/─►/p' |
    while read -r layer _ used; do
      for each in ${used//,/ }; do echo "$layer $each"; done
    done | sort -u
}
linked_edges() {
  sed -nE 's/^([a-z0-9_]+) (public|private) ([a-z0-9_]+)$/\1 \3/p' "$links" | sort -u
}
while read -r edge; do
  complain "ARCHITECTURE.md draws ${edge/ / ─► }, which the links do not have"
done < <(comm -23 <(drawn_edges) <(linked_edges))
while read -r edge; do
  complain "ARCHITECTURE.md does not draw ${edge/ / ─► }, which the links have"
done < <(comm -13 <(drawn_edges) <(linked_edges))

exit $status
