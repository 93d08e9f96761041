#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those that are missing. Safe to run again.
# With --fuzz, also what the fuzz build needs.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libepoxy-dev libglm-dev libbullet-dev
  librecast-dev libstb-dev fonts-dejavu-core nlohmann-json3-dev libcli11-dev libfmt-dev libgtest-dev libgmock-dev
  libbenchmark-dev xvfb xauth mesa-utils libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri clang-format clang-tidy
  glslang-tools)
# The fuzz build (scripts/fuzz.sh) needs a clang that reads our C++20 with libstdc++ 12, and its fuzzer runtime.
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang-19 libclang-rt-19-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "setup: installing ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
