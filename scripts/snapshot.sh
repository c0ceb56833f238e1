#!/usr/bin/env bash
# Writes what the game does, frame for frame, into OUT: the frame benchmark's digest of a long
# autopilot flight and the --dump files of scripted sessions (home, an autopilot run with hits,
# revives, fights and replays, the pause panel and the missions popup above it, a hit with a
# revive, and a whole fight).
# A change meant to keep behaviour leaves every file identical:
#   scripts/snapshot.sh build/release /tmp/before   # before the change
#   scripts/snapshot.sh build/release /tmp/after    # after it
#   diff -r /tmp/before /tmp/after
set -euo pipefail
BUILD=${1:?usage: scripts/snapshot.sh BUILD_DIR OUT_DIR}
OUT=${2:?usage: scripts/snapshot.sh BUILD_DIR OUT_DIR}
GAME="$BUILD/pinkflight"
BENCH="$BUILD/bench/pinkflight_bench"
mkdir -p "$OUT"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

PINKFLIGHT_BENCH_BREAKDOWN=1 PINKFLIGHT_BENCH_DIGEST=1 PINKFLIGHT_BENCH_FLIGHT_FRAMES=${FLIGHT_FRAMES:-12000} \
  "$BENCH" --benchmark_filter=RunFrameUpdate 2>&1 >/dev/null | grep '^flight digest' >"$OUT/digest.txt"

session() {  # NAME FRAMES DUMP_FRAMES [game arguments...]; a store in $work/seed is copied in
  local name=$1 frames=$2 dumps=$3
  shift 3
  local args=()
  for f in $dumps; do
    args+=(--dump "$f:$OUT/$name-$f.json")
  done
  rm -rf "$work/store"
  if [ -d "$work/seed" ]; then
    cp -r "$work/seed" "$work/store"
  fi
  "$GAME" --headless --clock virtual --seed 7 --frames "$frames" --store-dir "$work/store" \
    "${args[@]}" "$@" >"$OUT/$name.log" 2>&1
}

session home 90 "30 89"
session autopilot 7200 "600 1200 1800 2400 3000 3600 4200 4800 5400 6000 6600 7199" --autopilot
cat >"$work/pause.txt" <<'SCRIPT'
60 down 220 200
61 up
150 down 150 160
200 key back
240 down 95 195
241 up
300 key back
330 deactivate
340 activate
400 down 270 261
401 up
SCRIPT
session pause 500 "230 290 320 360 420 499" --script "$work/pause.txt"

# Held at the ceiling until a cell ends the flight; then taps at the screen's middle buy the
# second life, strike in the fight and hit what the game-over panel shows there.
mkdir -p "$work/seed"
echo '{"boobsCollected": 5000}' >"$work/seed/QF-Vornhalt.json"
{
  echo "60 down 220 200"
  echo "61 up"
  echo "150 down 150 160"
  for ((f = 400; f < 4000; f += 15)); do
    echo "$f up"
    echo "$((f + 1)) down 240 150"
  done
} >"$work/hit.txt"
session hit 4000 "$(seq -s ' ' 300 300 3900)" --script "$work/hit.txt"

# The same flight carried on through the fight: once it has ended, taps sweep a grid of the
# screen, striking the cell wherever it goes, until the game-over panel's buttons are hit.
{
  echo "60 down 220 200"
  echo "61 up"
  echo "150 down 150 160"
  for ((f = 400; f < 3800; f += 15)); do
    echo "$f up"
    echo "$((f + 1)) down 240 150"
  done
  echo "3800 up"
  i=0
  for ((f = 3802; f < 5200; f += 2)); do
    echo "$f down $((20 + (i * 37) % 440)) $((150 + (i * 23) % 160))"
    echo "$((f + 1)) up"
    i=$((i + 1))
  done
} >"$work/fight.txt"
session fight 5200 "$(seq -s ' ' 3800 25 5175)" --script "$work/fight.txt"
rm -rf "$work/seed"
echo "snapshot written to $OUT"
