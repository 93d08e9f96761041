#!/usr/bin/env bash
# Applies the naming rule to a checkout: writes the rule (docs/CONVENTIONS.md, .clang-tidy), adds the check to
# CI (scripts/check-names.sh, a step of scripts/test.sh, clang-tidy in scripts/setup.sh), renames every class,
# method and field off the rule with clang-tidy, finishes what clang-tidy cannot see with the compiler's
# suggestions, and formats what changed. Leaves the changes uncommitted, for a look before the commit.
#
#   apply.sh CHECKOUT            (JOBS=N for the parallel steps; default: the number of cores)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
wt="$(cd "${1:?usage: apply.sh CHECKOUT}" && pwd)"
jobs="${JOBS:-$(nproc)}"
build="$wt/build/rename"

cd "$wt"
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "apply.sh: $wt has uncommitted changes; commit or stash them first" >&2
  exit 2
fi

echo "== the rule and its check"
python3 "$here/make-clang-tidy.py" "$wt" "$wt/.clang-tidy"
mkdir -p "$wt/docs"
cp "$here/files/CONVENTIONS.md" "$wt/docs/CONVENTIONS.md"
install -m 755 "$here/files/check-names.sh" "$wt/scripts/check-names.sh"
python3 "$here/add-ci-step.py" "$wt"

echo "== compile commands"
cmake -S "$wt" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHG_WERROR=ON -DHG_BUILD_BENCH=ON \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null

echo "== rename with clang-tidy ($jobs at a time)"
python3 "$here/make-clang-tidy.py" "$wt" "$build/fix.clang-tidy" --fix
config="$(grep -v '^#' "$build/fix.clang-tidy")"
# Sources first, so that each header is renamed from the TUs that include it; clang-apply-replacements
# merges the same edit made from many TUs.
run-clang-tidy -p "$build" -j "$jobs" -quiet -fix -config "$config" \
  -header-filter "$wt/(engine|kit|game|content|app|tests|bench)/" \
  "$wt/(engine|kit|game|content|app|tests|bench)/" >"$build/rename.log" 2>&1 || true
echo "   $(grep -c 'readability-identifier-naming' "$build/rename.log" || true) diagnostics (log: $build/rename.log)"

echo "== put back what the rule lets pass (a safety net; normally nothing)"
python3 "$here/keep-names.py" "$wt" "$build/fix.clang-tidy"

echo "== what clang-tidy could not see: the compiler's suggestions"
python3 "$here/fix-leftovers.py" "$build"

echo "== format what changed"
git diff --name-only -- '*.h' '*.cpp' | xargs -r clang-format -i
echo "== done: $(git diff --shortstat)"
echo "   next: cmake --build --preset ci && ctest --preset ci && bash scripts/check-names.sh build/ci"
