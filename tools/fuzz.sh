#!/usr/bin/env bash
# Runs every fuzzing harness built in BUILD_DIR for SECONDS each, starting from the committed seed
# corpus in tests/fuzz/corpus/<harness>/; what the fuzzer finds new is kept in BUILD_DIR/corpus.
# Prints each harness's executions; exits non-zero on a finding (a crash input is saved as
# BUILD_DIR/findings/<harness>-crash-...). With --parallel the harnesses run at the same time.
set -euo pipefail
build_dir=${1:?usage: fuzz.sh BUILD_DIR SECONDS [--parallel]}
seconds=${2:?usage: fuzz.sh BUILD_DIR SECONDS [--parallel]}
parallel=${3:-}
root="$(cd "$(dirname "$0")/.." && pwd)"
harnesses=(ContentLoaderFuzz NumberTextFuzz PreferencesFuzz ScriptFuzz)
mkdir -p "$build_dir/findings"
passed=0
failed=0
run_one() {
  local h=$1
  local work="$build_dir/corpus/$h"
  mkdir -p "$work"
  local args=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=16384 -print_final_stats=1
              -artifact_prefix="$build_dir/findings/$h-")
  [ -f "$root/tests/fuzz/$h.dict" ] && args+=(-dict="$root/tests/fuzz/$h.dict")
  local log="$build_dir/$h.log"
  if "$build_dir/$h" "${args[@]}" "$work" "$root/tests/fuzz/corpus/$h" >"$log" 2>&1; then
    local runs
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    echo "$h: $runs executions in ${seconds}s, no finding"
  else
    echo "$h: FINDING (see $log and $build_dir/findings/)" >&2
    tail -n 40 "$log" >&2
    return 1
  fi
}

pids=()
for h in "${harnesses[@]}"; do
  if [ "$parallel" = --parallel ]; then
    run_one "$h" &
    pids+=($!)
  elif run_one "$h"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
  fi
done
for pid in "${pids[@]}"; do
  if wait "$pid"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
