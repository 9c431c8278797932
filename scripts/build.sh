#!/usr/bin/env bash
# Configures and builds everything into build/ (programs in build/bin/). Extra arguments go to
# the configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja "$@" >/dev/null
cmake --build build
