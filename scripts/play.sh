#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)" --target hunting-ground
# With no options the game starts at the first scene of the build: the consent question, then the menus.
exec ./build/default/hunting-ground "$@"
