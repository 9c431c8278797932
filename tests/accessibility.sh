#!/usr/bin/env bash
# Runs the window with the accessibility bus of a session of its own, under Xvfb, and checks what
# a screen reader sees and can do (tests/accessibility.py).
#   tests/accessibility.sh PATH/TO/glyphcast
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/x_session.sh"
trap 'x_session_stop; rm -rf "$work"' EXIT
x_session_start
# A session bus of its own; the accessibility bus is started on it by D-Bus activation.
eval "$(dbus-launch --sh-syntax)"
x_session_pids+=("$DBUS_SESSION_BUS_PID")
export XDG_RUNTIME_DIR=$work/runtime && mkdir -m 700 "$XDG_RUNTIME_DIR"
printf ' *\n**\n' >"$work/pic.txt"
# Qt exposes itself on the bus when told to, whatever the desktop's settings.
(cd "$work" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$program") &
x_session_pids+=($!)
/usr/bin/python3 "$here/accessibility.py" "$work"
