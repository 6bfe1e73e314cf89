#!/usr/bin/env bash
# Runs the interface benchmark built from this checkout and from an earlier commit, alternately in
# one invocation so both see the same machine load, and prints the medians of each.
#
#   bench/compare_interface.sh [BASE_REV] [RUNS]      (defaults: HEAD~1, 7)
#
# The earlier commit is exported to a temporary folder and built there with this checkout's
# bench/bench_interface.cpp, so both sides run the same measurement. Set BASE_BUILD to keep and
# reuse that build between invocations (it must hold the same BASE_REV). This checkout must be
# built (build/bench_interface).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
base_rev=${1:-HEAD~1}
runs=${2:-7}
jobs=${JOBS:-4}
current="$root/build/bench_interface"
[ -x "$current" ] || { echo "build this checkout first: $current is missing" >&2; exit 1; }

base_dir=${BASE_BUILD:-$(mktemp -d /tmp/interface-base.XXXXXX)}
if [ ! -f "$base_dir/build/build.ninja" ]; then
  mkdir -p "$base_dir/src"
  git -C "$root" archive "$base_rev" | tar -x -C "$base_dir/src"
  cmake -S "$base_dir/src" -B "$base_dir/build" -G Ninja -DSANDBOX_TESTS=OFF >/dev/null
fi
cmp -s "$root/bench/bench_interface.cpp" "$base_dir/src/bench/bench_interface.cpp" ||
  cp "$root/bench/bench_interface.cpp" "$base_dir/src/bench/"
cmake --build "$base_dir/build" -j "$jobs" --target bench_interface >/dev/null
base="$base_dir/build/bench_interface"

out=$(mktemp -d /tmp/interface-runs.XXXXXX)
for i in $(seq 1 "$runs"); do
  for side in base current; do
    bin=$base
    [ "$side" = current ] && bin=$current
    "$bin" --benchmark_format=json --benchmark_out="$out/$side-$i.json" --benchmark_out_format=json \
      >/dev/null 2>&1
  done
done

python3 - "$out" "$runs" "$base_rev" <<'EOF'
import json, statistics, sys
out, runs, rev = sys.argv[1], int(sys.argv[2]), sys.argv[3]
figures = {}
for side in ("base", "current"):
    for i in range(1, runs + 1):
        for b in json.load(open(f"{out}/{side}-{i}.json"))["benchmarks"]:
            name = b["name"].split("/")[0]
            for key in ("interface_us", "frame_us"):
                figures.setdefault((name, side, key), []).append(b[key])
print(f"medians of {runs} alternating runs; base = {rev}")
print(f"{'benchmark':28} {'side':8} {'interface us':>13} {'frame us':>10} {'share':>7}")
for name in sorted({k[0] for k in figures}):
    for side in ("base", "current"):
        ui = statistics.median(figures[(name, side, "interface_us")])
        frame = statistics.median(figures[(name, side, "frame_us")])
        print(f"{name:28} {side:8} {ui:13.2f} {frame:10.2f} {ui / frame:7.1%}")
    med = lambda side, key: statistics.median(figures[(name, side, key)])
    print(f"{name:28} base / current: interface {med('base', 'interface_us') / med('current', 'interface_us'):.1f}, "
          f"frame {med('base', 'frame_us') / med('current', 'frame_us'):.2f}")
EOF
