#!/usr/bin/env bash
# Builds the fuzz targets of the file readers (the preference file, scenarios, recordings) and runs each for
# a bounded time, starting from the project's own files. Any crash, sanitizer report or broken round trip
# fails the run and leaves the input that caused it in build/fuzz/findings/.
#
#   scripts/fuzz.sh                 each target 25 seconds (what CI runs)
#   scripts/fuzz.sh 3600            each target an hour
#   scripts/fuzz.sh 600 fuzz_replay_round_trip
#
# The corpus each target grows is kept in build/fuzz/corpus/TARGET, so a later run goes on from there.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-25}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_prefs_reader fuzz_scenario_reader fuzz_replay_round_trip)
fi
bash scripts/setup.sh --fuzz
jobs=$(nproc)
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"

seeds_of() {
  case "$1" in
  fuzz_prefs_reader) echo tests/fuzz/seeds/prefs ;;
  fuzz_scenario_reader) echo tests/flows/scenarios scripts/shots ;;
  fuzz_replay_round_trip) echo tests/fuzz/seeds/replay ;;
  esac
}

mkdir -p build/fuzz/findings
status=0
for t in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$t
  mkdir -p "$corpus"
  args=(-max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="build/fuzz/findings/$t-")
  if [ -f "tests/fuzz/$t.dict" ]; then
    args+=(-dict="tests/fuzz/$t.dict")
  fi
  read -r -a seeds <<<"$(seeds_of "$t")"
  echo "fuzz: $t for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "build/fuzz/$t" "${args[@]}" "$corpus" "${seeds[@]}" 2>"build/fuzz/$t.log"; then
    echo "fuzz: $t FOUND A FAULT:"
    tail -n 60 "build/fuzz/$t.log"
    status=1
    continue
  fi
  grep -E "^stat::(number_of_executed_units|peak_rss_mb)|^#[0-9]+[[:space:]]+DONE" "build/fuzz/$t.log" | sed "s/^/fuzz: $t: /"
done
exit $status
