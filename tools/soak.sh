#!/usr/bin/env bash
# Plays the monkey scenario (tests/game/MonkeyScenarioTest.cpp) for FRAMES frames per control
# scheme with the test program of BUILD_DIR (a sanitizer build), sampling its resident memory
# every two seconds. Prints the memory at each tenth of the run and its peak.
set -euo pipefail
build_dir=${1:?usage: soak.sh BUILD_DIR FRAMES}
frames=${2:?usage: soak.sh BUILD_DIR FRAMES}
samples="$build_dir/soak_rss.log"
: >"$samples"
SANDBOX_MONKEY_FRAMES="$frames" "$build_dir/sandbox_tests" --gtest_filter='*MonkeyScenarioTest*' \
  >"$build_dir/soak.log" 2>&1 &
pid=$!
start=$(date +%s)
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] && echo "$(( $(date +%s) - start )) $rss" >>"$samples"
  sleep 2
done
set +e
wait "$pid"
status=$?
set -e
tail -n 12 "$build_dir/soak.log"
awk -v frames="$frames" '
  { t[NR] = $1; kb[NR] = $2; if ($2 > peak) peak = $2 }
  END {
    if (NR == 0) { print "no memory samples"; exit }
    printf "soak: %d frames per scheme in %d s; resident memory (MiB) by time:", frames, t[NR]
    for (i = 1; i <= 10; ++i) { k = int(NR * i / 10); if (k < 1) k = 1; printf " %ds %.1f", t[k], kb[k] / 1024 }
    printf "; peak %.1f\n", peak / 1024
  }' "$samples"
exit $status
