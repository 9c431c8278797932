#!/usr/bin/env bash
# Configures and builds into build/ (programs in build/bin/), or into $GLYPHCAST_BUILD_DIR. Extra
# arguments go to the configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${GLYPHCAST_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build"
