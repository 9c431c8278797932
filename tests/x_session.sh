# Sourced by scripts that need a real X display: starts Xvfb on a free display number and openbox
# on it, exports DISPLAY, and ends both (and every process in $x_session_pids) on exit.
x_session_pids=()
x_session_stop() {
  for pid in "${x_session_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${x_session_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap x_session_stop EXIT

x_session_start() {
  local display
  for display in $(seq 90 140); do
    [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]] && continue
    Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    x_session_pids+=($!)
    export DISPLAY=":$display"
    for _ in $(seq 100); do
      xdpyinfo >/dev/null 2>&1 && break
      sleep 0.05
    done
    xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start" >&2; return 1; }
    openbox >/dev/null 2>&1 &
    x_session_pids+=($!)
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && return 0
      sleep 0.05
    done
    echo "openbox did not start" >&2
    return 1
  done
  echo "no free X display" >&2
  return 1
}
