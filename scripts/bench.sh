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

echo "== a 512 MiB drawing fails with the overflow (goal: under 0.2 s and 16 MiB)"
head -c 512M /dev/zero | tr '\0' '*' >"$work/huge.txt"
# The conversion fails by design, so its status is not this script's.
(cd "$work" && /usr/bin/time -f "%e s, %M KiB peak" "$bin/glyphcast-convert" huge.txt 2>&1 >/dev/null |
  grep -v 'non-zero status' || true)
rm -f "$work/huge.txt"

echo "== window start-up, to its first map, against the least Qt window with the same controls"
# No window manager, so that the map is seen on the root window.
(
  source tests/x_session.sh
  x_session_start --no-window-manager
  "$bin/map_time" 21 "$bin/glyphcast" "$bin/minimal_window" 2>/dev/null
)
