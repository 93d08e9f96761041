#!/usr/bin/env bash
# Installs what is missing, builds the game with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
cmake --preset ci
cmake --build --preset ci -j "$jobs"
bash scripts/check-names.sh build/ci
export SDL_AUDIODRIVER=dummy
ctest --preset ci -j "$jobs"
