#!/usr/bin/env bash
# Measures Glyphcast's speed against its floor and prints every figure as a ratio.
#   scripts/bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh bench
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLYPHCAST_BENCHMARKS=ON >/dev/null
cmake --build build-bench >/dev/null
bin=$PWD/build-bench/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== micro-benchmarks (ratio to a memcpy of the same output size)"
"$bin/converter_bench" --benchmark_format=csv --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true 2>/dev/null | awk -F, '
  $1 ~ /_median"$/ { name = $1; gsub(/"|_median/, "", name); ns[name] = $4 }
  END {
    for (n in ns) if (n ~ /^BM_Memcpy/) floor = ns[n]
    for (n in ns) printf "%-28s %10.0f ns  %7.1fx memcpy\n", n, ns[n], ns[n] / floor
  }' | sort

echo "== batch: glyphcast-convert on 200 largest drawings against cp of the same files"
mkdir -p "$work/in" "$work/copy"
row=$(printf '%*s' 216 '' | tr ' ' '*')
for i in $(seq 200); do
  for r in $(seq 151); do echo "$row"; done >"$work/in/d$i.txt"
done
cd "$work/in"
names=(d{1..200}.txt)
declare -a convert_times copy_times
now() { date +%s%N; }
for run in $(seq 15); do
  # Both start from no output, so that both create new files (replacing a file costs more).
  t=$(now); "$bin/glyphcast-convert" "${names[@]}" >/dev/null; convert_times+=($(($(now) - t)))
  t=$(now); cp "${names[@]}" ../copy/; copy_times+=($(($(now) - t)))
  rm -f ../copy/* ./*Conv.txt
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
mc=$(median "${convert_times[@]}")
mp=$(median "${copy_times[@]}")
awk -v c="$mc" -v p="$mp" 'BEGIN { printf "convert %.1f ms, cp %.1f ms, ratio %.2f (goal 1.5)\n", c / 1e6, p / 1e6, c / p }'
cd - >/dev/null

echo "== batch: glyphcast-convert on 200 largest drawings against the I/O floor (bench/io_floor.c)"
# The floor reads each file, writes twice its size to a new temporary file and renames it over
# an output: the I/O of a safe conversion with no encoding. Each runs in its own copy of the
# drawings, so that both find their own earlier outputs when replacing.
mkdir -p "$work/floor" && cp "$work"/in/d*.txt "$work/floor/"
declare -a convert_new floor_new convert_again floor_again
# Times in microseconds from bash's own clock: no process is started to read it.
timed() { # timed ARRAY FOLDER COMMAND...: runs the command in the folder, adds its time to ARRAY
  local -n times=$1
  # Nothing left to write back from the command before, or whichever runs next pays for it.
  sync
  cd "$2"
  local t0=${EPOCHREALTIME/./}
  "${@:3}" >/dev/null
  local t1=${EPOCHREALTIME/./}
  times+=($((10#$t1 - 10#$t0)))
  cd - >/dev/null
}
for run in $(seq 21); do
  rm -f "$work"/in/*Conv.txt "$work"/floor/*.floor
  timed convert_new "$work/in" "$bin/glyphcast-convert" "${names[@]}"
  timed floor_new "$work/floor" "$bin/io_floor" "${names[@]}"
  # The same again over the outputs just written: replacing, with mode and owner carried over.
  timed convert_again "$work/in" "$bin/glyphcast-convert" "${names[@]}"
  timed floor_again "$work/floor" "$bin/io_floor" "${names[@]}"
done
ratio() {
  awk -v c="$(median "${@:3:$1}")" -v f="$(median "${@:$((3 + $1))}")" -v what="$2" \
    'BEGIN { printf "%s: convert %.1f ms, floor %.1f ms, ratio %.2f (goal 1.25)\n", what, c / 1e3, f / 1e3, c / f }'
}
ratio 21 "new outputs" "${convert_new[@]}" "${floor_new[@]}"
ratio 21 "replacing outputs" "${convert_again[@]}" "${floor_again[@]}"

echo "== a 512 MiB drawing fails with the overflow (goal: under 0.2 s and 16 MiB)"
head -c 512M /dev/zero | tr '\0' '*' >"$work/huge.txt"
# The conversion fails by design, so its status is not this script's.
(cd "$work" && /usr/bin/time -f "%e s, %M KiB peak" "$bin/glyphcast-convert" huge.txt 2>&1 >/dev/null |
  grep -v 'non-zero status' || true)
echo "== the same through a pipe: glyphcast-convert - stops reading at the limit"
(cd "$work" && cat huge.txt | /usr/bin/time -f "%e s, %M KiB peak" "$bin/glyphcast-convert" - 2>&1 \
  >/dev/null | grep -v 'non-zero status' || true)
rm -f "$work/huge.txt"

echo "== window start-up, to its first map, against the least Qt window with the same controls"
# No window manager, so that the map is seen on the root window.
(
  source tests/x_session.sh
  x_session_start --no-window-manager
  "$bin/map_time" 21 "$bin/glyphcast" "$bin/minimal_window" 2>/dev/null
)
