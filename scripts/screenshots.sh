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
run scope-half-view 1 1 --view-scale 0.5
# Each landscape's first firing position at the scope's top stop: wolf, bear and lion beside their goat.
for n in 1 2 3; do run "silhouettes-level$n" "$n" "$n"; done
run lastbullet 1 1
run lastbullet-hit 1 1
run hit 1 1
run minimap 1 1
run look-aside 1 1
run pause 1 1
run fail 1 1
run win 2 1 --autoplay
run cleared 1 1
# The stage screen on the preference file the win left, with the stars it earned.
echo "screenshots: stars"
"$exe" --headless --prefs "$prefs/win.json" --script scripts/shots/stars.txt 2>"$prefs/stars.log" ||
  { tail -5 "$prefs/stars.log"; exit 1; }
echo "screenshots: outpost"
"$exe" --headless --scene Outpost --prefs "$prefs/outpost.json" --script scripts/shots/outpost.txt 2>"$prefs/outpost.log" ||
  { tail -5 "$prefs/outpost.log"; exit 1; }
echo "screenshots: outpost-hit"
"$exe" --headless --scene Outpost --prefs "$prefs/outpost-hit.json" --script scripts/shots/outpost-hit.txt \
  2>"$prefs/outpost-hit.log" || { tail -5 "$prefs/outpost-hit.log"; exit 1; }
echo "screenshots: ragdoll"
"$exe" --headless --scene Outpost --prefs "$prefs/ragdoll.json" --script scripts/shots/ragdoll.txt \
  2>"$prefs/ragdoll.log" || { tail -5 "$prefs/ragdoll.log"; exit 1; }
echo "screenshots: ads demo"
"$exe" --headless --scene AdsDemo --prefs "$prefs/ads.json" --script scripts/shots/ads-demo.txt 2>"$prefs/ads.log" ||
  { tail -5 "$prefs/ads.log"; exit 1; }
echo "screenshots: save notice"
echo "a file where the save folder should be" > "$prefs/blocker"
"$exe" --headless --prefs "$prefs/blocker/prefs.json" --script scripts/shots/save-notice.txt 2>"$prefs/notice.log" ||
  { tail -5 "$prefs/notice.log"; exit 1; }
classic() { # scenario scene [extra options]
  local s=$1 scene=$2
  shift 2
  echo "screenshots: $s"
  "$exe" --headless --build classic --scene "$scene" --prefs "$prefs/$s.json" --script "scripts/shots/$s.txt" "$@" \
    2>"$prefs/$s.log" || { tail -5 "$prefs/$s.log"; return 1; }
}
classic classic-menu ClassicMenu
# The back key opens the quit question on a phone only.
classic classic-quit ClassicMenu --platform android
classic classic-dialog Level1
classic classic-wave Level3
classic classic-gameover Level1
classic title-tour Title
ls -l docs/shots/*.png
