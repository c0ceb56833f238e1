#!/usr/bin/env bash
# Runs scripts/screens.sh at three small sizes and checks what it leaves: every screen's
# sheet and, for each size, every screenshot, none of them one flat colour.
#   tests/screens/screens_test.sh BUILD_DIR
set -euo pipefail
BUILD=${1:?usage: screens_test.sh BUILD_DIR}
HERE=$(cd "$(dirname "$0")" && pwd)
TOOL="$BUILD/tools/screensheet/screensheet"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$HERE/../../scripts/screens.sh" "$BUILD" "$out" "$HERE/sizes.json"

screens="loading home message missions-home prompt flight pause missions-pause revive fight gameover
  store store-skins store-confirm store-backgrounds store-music store-upgrades settings"
pngs=()
for screen in $screens; do
  pngs+=("$out/$screen.png")
  grep -q "src=\"$screen.png\"" "$out/index.html" || { echo "index.html does not show $screen.png" >&2; exit 1; }
  for size in 480x320 1136x640 640x480; do
    pngs+=("$out/shots/$size/$screen.png")
  done
done
"$TOOL" --flat "${pngs[@]}"
echo "screens: ${#pngs[@]} pictures, none flat"
