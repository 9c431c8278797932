#!/usr/bin/env bash
# The converter's layers: every quoted include of a layer's file names a header of its own layer
# or of one it may use, by name alone (a path could reach round the include path that the build
# gives each layer). The build refuses most includes against the direction; this also catches
# those that a transitive include path would let through.
#   tests/layers.sh SOURCE-DIR
set -euo pipefail
cd "$1/converter"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# What each layer may include, its own headers first; "." is the Convert command, below the
# batch layer.
declare -A may=(
  [core]="core"
  [platform]="platform core"
  [writers]="writers core"
  [readers]="readers platform core"
  [kinds]="kinds fonts readers writers platform core"
  [fonts]="fonts readers writers platform core"
  [.]=". kinds fonts readers writers platform core"
  [batch]="batch . kinds fonts readers writers platform core"
)
checked=0
for layer in "${!may[@]}"; do
  for file in "$layer"/*.h "$layer"/*.cc; do
    [[ -e $file && $file != *_test.cc ]] || continue
    while IFS= read -r header; do
      [[ $header != */* ]] || fail "$file includes \"$header\" by a path"
      [[ $layer == . && $header == version.h ]] && continue
      found=
      for allowed in ${may[$layer]}; do
        [[ -e $allowed/$header ]] && found=$allowed && break
      done
      [[ -n $found ]] || fail "$file ($layer) includes \"$header\", which is not of a layer it may use (${may[$layer]})"
      checked=$((checked + 1))
    done < <(sed -n 's/^#include "\(.*\)"$/\1/p' "$file")
  done
done
((checked > 100)) || fail "only $checked includes looked at"
echo "layers: passed ($checked includes)"
