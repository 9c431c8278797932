#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the sources of converter/ and cli/ (not
# their tests), as build/ compiles them: the dev preset must be configured first, as
# scripts/test.sh does. Any finding fails the run.
#   scripts/tidy.sh          every source
#   scripts/tidy.sh FILE...  only these
set -euo pipefail
cd "$(dirname "$0")/.."
database=build/compile_commands.json
if [[ ! -f $database ]]; then
  echo "tidy: no $database; configure first: cmake --preset dev" >&2
  exit 1
fi

# Only what build/ compiles: the Windows-only sources include headers that this system does not
# have, so clang-tidy could not parse them.
files=()
if [[ $# -gt 0 ]]; then
  files=("$@")
else
  while IFS= read -r file; do
    if grep -qF "/$file\"" "$database"; then
      files+=("$file")
    fi
  done < <(git ls-files 'converter/*.cc' 'cli/*.cc' | grep -v '_test\.cc$')
fi
if [[ ${#files[@]} -eq 0 ]]; then
  echo "tidy: $database compiles none of the sources of converter/ and cli/" >&2
  exit 1
fi

# Each file's findings are printed whole, one file after another, as the parallel runs end;
# clang's count of the warnings it kept quiet (those outside our headers) is left out.
tidy_one() {
  local output
  if output=$(clang-tidy -p build --quiet -warnings-as-errors='*' "$1" 2>&1); then
    return 0
  fi
  grep -v '^[0-9]* warnings\? \(and [0-9]* errors\? \)\?generated\.$' <<<"$output" >&2 || true
  return 1
}
export -f tidy_one
start=$SECONDS
# shellcheck disable=SC2016 # $1 is the file, for the shell that xargs starts
if printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$(nproc)" bash -c 'tidy_one "$1"' tidy; then
  echo "tidy: ${#files[@]} files clean in $((SECONDS - start)) s"
else
  echo "tidy: findings above; a false positive takes a NOLINT(check) with its reason" >&2
  exit 1
fi
