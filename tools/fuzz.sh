#!/usr/bin/env bash
# Runs every fuzzing harness built in BUILD_DIR for SECONDS each, starting from the committed seed
# corpus in tests/fuzz/corpus/<harness>/; what the fuzzer finds new is kept in BUILD_DIR/corpus.
# With --min-runs N a harness that executed fewer than N inputs in that time goes on until it has
# (at most --limit SECONDS more, default 900): on a slow or busy machine the check still mutates
# that many inputs of each harness; one that reaches the limit first says so plainly (how many it
# ran) without failing the run, since a busy machine is not a fault of the game.
# Prints each harness's executions; exits non-zero on a finding (a crash input is saved as
# BUILD_DIR/findings/<harness>-crash-...). With --parallel the harnesses run at the same time.
#   tools/fuzz.sh BUILD_DIR SECONDS [--parallel] [--min-runs N] [--limit SECONDS]
set -euo pipefail
usage="usage: fuzz.sh BUILD_DIR SECONDS [--parallel] [--min-runs N] [--limit SECONDS]"
build_dir=${1:?$usage}
seconds=${2:?$usage}
shift 2
parallel=""
min_runs=0
limit=900
while [ $# -gt 0 ]; do
  case "$1" in
    --parallel) parallel=1 ;;
    --min-runs) min_runs=${2:?$usage}; shift ;;
    --limit) limit=${2:?$usage}; shift ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
  shift
done
root="$(cd "$(dirname "$0")/.." && pwd)"
harnesses=(ContentLoaderFuzz NumberTextFuzz PreferencesFuzz ScriptFuzz)
mkdir -p "$build_dir/findings"
passed=0
failed=0

# One libFuzzer run of harness $1 with the extra options after it; its log in $log. False on a finding.
fuzz_once() {
  local h=$1
  shift
  local args=(-timeout=20 -rss_limit_mb=4096 -max_len=16384 -print_final_stats=1
              -artifact_prefix="$build_dir/findings/$h-" "$@")
  [ -f "$root/tests/fuzz/$h.dict" ] && args+=(-dict="$root/tests/fuzz/$h.dict")
  # The harnesses that load scenes keep process-wide caches (parsed content, fonts), which libFuzzer
  # would take for a leak and run every input twice; leaks are the sanitizer test run's to find.
  case "$h" in ContentLoaderFuzz | ScriptFuzz) args+=(-detect_leaks=0) ;; esac
  "$build_dir/$h" "${args[@]}" "$build_dir/corpus/$h" "$root/tests/fuzz/corpus/$h" >"$log" 2>&1
}

executions() { grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0; }

run_one() {
  local h=$1 log="$build_dir/$h.log" start runs
  mkdir -p "$build_dir/corpus/$h"
  start=$(date +%s)
  if ! fuzz_once "$h" -max_total_time="$seconds"; then
    echo "$h: FINDING (see $log and $build_dir/findings/)" >&2
    tail -n 40 "$log" >&2
    return 1
  fi
  runs=$(executions)
  if [ "$runs" -lt "$min_runs" ]; then
    cp "$log" "$log.first"
    if ! fuzz_once "$h" -runs=$((min_runs - runs)) -max_total_time="$limit"; then
      echo "$h: FINDING (see $log and $build_dir/findings/)" >&2
      tail -n 40 "$log" >&2
      return 1
    fi
    runs=$((runs + $(executions)))
  fi
  local took=$(($(date +%s) - start))
  if [ "$runs" -lt "$min_runs" ]; then
    echo "$h: warning: only $runs executions in ${took}s, fewer than the $min_runs asked for (the machine is slow or busy); no finding"
    return 0
  fi
  echo "$h: $runs executions in ${took}s, no finding"
}

pids=()
for h in "${harnesses[@]}"; do
  if [ -n "$parallel" ]; then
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
