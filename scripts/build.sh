#!/usr/bin/env bash
# Configures and builds the default preset of CMakePresets.json (the programs, without tests) into
# build/ (programs in build/bin/), or into $GLYPHCAST_BUILD_DIR. Extra arguments go to the
# configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -n ${GLYPHCAST_BUILD_DIR:-} ]]; then
  # A folder of its own: a build preset builds only its configure preset's folder.
  cmake --preset default -B "$GLYPHCAST_BUILD_DIR" "$@" >/dev/null
  cmake --build "$GLYPHCAST_BUILD_DIR"
else
  cmake --preset default "$@" >/dev/null
  cmake --build --preset default
fi
