#!/usr/bin/env bash
# Starts the window once on Wayland, under a headless weston, and checks that it maps (its first
# configure acknowledged and a buffer attached) and says nothing on the way.
#   tests/wayland.sh PATH/TO/glyphcast
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; wait; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=glyphcast-test
weston --backend=headless-backend.so --socket=$socket --idle-time=0 --no-config \
  >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [[ -S $XDG_RUNTIME_DIR/$socket ]] && break
  sleep 0.1
done
[[ -S $XDG_RUNTIME_DIR/$socket ]] || fail "weston did not start: $(cat "$work/weston.log")"

# WAYLAND_DEBUG traces every request to stderr, each line starting with a time stamp in brackets;
# everything else there is a message of the program's.
(cd "$work" && unset DISPLAY && WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 \
  exec "$program" >"$work/out" 2>"$work/err") &
program_pid=$!
pids+=($program_pid)
mapped() { grep -E '^\[[0-9. ]+\] +-> wl_surface@[0-9]+\.attach\(wl_buffer@' "$work/err" >/dev/null; }
for _ in $(seq 200); do
  mapped && break
  kill -0 $program_pid 2>/dev/null || break
  sleep 0.1
done
mapped || fail "the window was never mapped: $(grep -v '^\[' "$work/err" || true)"
grep -E '^\[[0-9. ]+\] +-> xdg_surface@[0-9]+\.ack_configure' "$work/err" >/dev/null ||
  fail "the window never took its configuration"
# The program has no way out but its close box, which a headless compositor cannot press.
kill $program_pid
wait $program_pid 2>/dev/null || true
said=$(grep -v '^\[' "$work/err" "$work/out" || true)
[[ -z $said ]] || fail "the window said on Wayland: $said"
echo "wayland: passed"
