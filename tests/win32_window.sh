#!/usr/bin/env bash
# Runs a test program of the Windows window under Wine on a display of its own (Xvfb, no window
# manager), in a Wine prefix of its own: the end of the test ends every Wine process of its
# prefix, which must not be the end-to-end test's, running beside it.
#   tests/win32_window.sh TEST-PROGRAM RUNNER...
set -euo pipefail
program=$(realpath "$1")
runner=("${@:2}")
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine}-window-tests"
source "$(dirname "$0")/x_session.sh"
x_session_start --no-window-manager
trap 'x_session_stop; wineserver -k 2>/dev/null || true' EXIT
"${runner[@]}" "$program"
