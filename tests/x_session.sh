# Sourced by scripts that need a real X display: starts Xvfb on a free display and openbox on it,
# exports DISPLAY, and ends both (and every process in $x_session_pids) on exit.
x_session_pids=()
x_session_stop() {
  for pid in "${x_session_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${x_session_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap x_session_stop EXIT

# x_session_start [--no-window-manager]
x_session_start() {
  # Xvfb picks a free display itself and reports its number, so that runs side by side never
  # share one.
  local number_file
  number_file=$(mktemp)
  Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >"$number_file" 2>/dev/null &
  x_session_pids+=($!)
  for _ in $(seq 200); do
    [[ -s $number_file ]] && break
    sleep 0.05
  done
  local display
  display=$(tr -d '[:space:]' <"$number_file")
  rm -f "$number_file"
  [[ -n $display ]] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$display"
  [[ ${1:-} == --no-window-manager ]] && return 0
  # openbox runs its startup command once it manages windows; a window mapped before that would
  # never get the focus.
  local ready
  ready=$(mktemp -u)
  openbox --startup "touch $ready" >/dev/null 2>&1 &
  x_session_pids+=($!)
  for _ in $(seq 200); do
    [[ -e $ready ]] && { rm -f "$ready"; return 0; }
    sleep 0.05
  done
  echo "openbox did not start" >&2
  return 1
}
