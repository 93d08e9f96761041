#!/usr/bin/env bash
# The naming check of CI: clang-tidy's identifier naming (the rule and its exceptions are in .clang-tidy) over
# every source of the engine, kit, game, content and app, one clang-tidy per core (compiler warnings are the
# build's business: -w). Needs a configured build
# folder for its compile commands (default build/ci).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/ci}
log="$build/check-names.log"
if ! run-clang-tidy -p "$build" -j "$(nproc)" -quiet -extra-arg=-w "$PWD/(engine|kit|game|content|app)/" >"$log" 2>&1; then
  grep -E "(error|warning):" "$log" | sort -u | head -40 || true
  echo "check-names: names off the rule above (everything in $log)"
  exit 1
fi
echo "check-names: every name follows the rule"
