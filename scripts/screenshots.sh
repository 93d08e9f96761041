#!/usr/bin/env bash
# Writes a PNG of each screen of the menus and each moment of a level to docs/shots/, driving the game
# headless with the scenarios in scripts/shots/ and drawing with the software rasteriser (offscreen EGL, no
# display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default > /dev/null
cmake --build --preset default -j "$(nproc)"
exe=./build/default/hunting-ground
prefs=$(mktemp -d)
trap 'rm -rf "$prefs"' EXIT
mkdir -p docs/shots
run() { # scenario level stage [extra options]
  local s=$1 level=$2 stage=$3
  shift 3
  echo "screenshots: $s"
  "$exe" --headless --scene "Level$level" --stage "$stage" --prefs "$prefs/$s.json" --script "scripts/shots/$s.txt" "$@" \
    2>"$prefs/$s.log" || { tail -5 "$prefs/$s.log"; return 1; }
}
# The menus from the first scene of the build, as a fresh install starts.
echo "screenshots: menus"
"$exe" --headless --prefs "$prefs/menus.json" --script scripts/shots/menus.txt 2>"$prefs/menus.log" ||
  { tail -5 "$prefs/menus.log"; exit 1; }
for n in 1 2 3; do run "intro-level$n" "$n" 1; done
run rig 1 1
run scope 1 1
run lastbullet 1 1
run lastbullet-hit 1 1
run hit 1 1
run minimap 1 1
run pause 1 1
run fail 1 1
run win 2 1 --autoplay
echo "screenshots: outpost"
"$exe" --headless --scene Outpost --prefs "$prefs/outpost.json" --script scripts/shots/outpost.txt 2>"$prefs/outpost.log" ||
  { tail -5 "$prefs/outpost.log"; exit 1; }
echo "screenshots: ragdoll"
"$exe" --headless --scene Outpost --prefs "$prefs/ragdoll.json" --script scripts/shots/ragdoll.txt \
  2>"$prefs/ragdoll.log" || { tail -5 "$prefs/ragdoll.log"; exit 1; }
echo "screenshots: ads demo"
"$exe" --headless --scene AdsDemo --prefs "$prefs/ads.json" --script scripts/shots/ads-demo.txt 2>"$prefs/ads.log" ||
  { tail -5 "$prefs/ads.log"; exit 1; }
classic() { # scenario scene
  echo "screenshots: $1"
  "$exe" --headless --build classic --scene "$2" --prefs "$prefs/$1.json" --script "scripts/shots/$1.txt" \
    2>"$prefs/$1.log" || { tail -5 "$prefs/$1.log"; return 1; }
}
classic classic-menu ClassicMenu
classic classic-dialog Level1
classic title-tour Title
ls -l docs/shots/*.png
