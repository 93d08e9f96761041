#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)"
# With no options the game opens the first level at stage 1; its Home button leads to the menu.
if [ $# -eq 0 ]; then
  set -- --scene Level1 --stage 1
fi
exec ./build/default/hunting-ground "$@"
