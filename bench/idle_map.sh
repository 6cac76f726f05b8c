#!/usr/bin/env bash
# The processor time the program takes while it stands idle at the galaxy
# map: a window of 2x scale on a virtual X display (Xvfb), SDL's software
# renderer, a new game of the headless runner loaded and its first box
# closed by a short script (the real clock comes back when it ends), then
# 10 seconds measured from /proc.
#   bench/idle_map.sh [BUILD_DIR] [RENDERER]   (build/release, software)
# Needs Xvfb (Debian's xvfb) and a build of astrarch, astrarch-sim and the
# stand-in data set in BUILD_DIR.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
renderer=${2:-software}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for f in "$build"/data/*; do ln -s "$f" "$work/"; done
"$build/tools/sim/astrarch-sim" --seed 1 --turns 0 --size 0 --players 3 --tech 2 --human \
  --events 0 --attackers 0 --data "$build/data" --save "$work/SAVE10.GAM" >/dev/null
printf 'until main 600\nwait 10\nkey enter\nwait 60\n' >"$work/to_map.script"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1920x1080x24 >/dev/null 2>&1 &
xvfb=$!
sleep 2
cd "$work"
DISPLAY=$display SDL_RENDER_DRIVER=$renderer SDL_AUDIODRIVER=dummy \
  "$build/astrarch" --scale 2 --script to_map.script q /skipintro >/dev/null 2>&1 &
game=$!
sleep 15
ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
before=$(ticks)
sleep 10
after=$(ticks)
kill "$game" "$xvfb" 2>/dev/null || true
hz=$(getconf CLK_TCK)
echo "idle at the map, 10 s, renderer $renderer: $(( (after - before) * 1000 / hz )) ms of processor time ($(( (after - before) * 1000 / hz / 100 ))% of a core)"
