#!/usr/bin/env bash
# Packs the 1x and 2x pictures trimmed and turned, as artists' packing tools do, into a second
# copy of the game, reaches every screen with both copies (scripts/screens.sh) and checks that
# each screenshot is the same, byte for byte, as the one drawn from the plain atlases.
#   tests/screens/trimmed_atlas_test.sh BUILD_DIR SIZES_JSON ASSETGEN --pixel-font F --bold-font F
set -euo pipefail
BUILD=${1:?usage: trimmed_atlas_test.sh BUILD_DIR SIZES_JSON ASSETGEN FONT_ARGS...}
SIZES=${2:?}
ASSETGEN=${3:?}
shift 3
HERE=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The copy: the same binary (it finds its assets beside itself) with the repacked pictures.
copy="$work/build"
mkdir -p "$copy/assets" "$copy/tools"
cp "$BUILD/pinkflight" "$copy/"
ln -s "$(cd "$BUILD" && pwd)/tools/screensheet" "$copy/tools/screensheet"
ln -s "$(cd "$BUILD" && pwd)/sounds" "$copy/sounds"
ln -s "$(cd "$BUILD" && pwd)/assets/loading" "$copy/assets/loading"
for scale in 1 2; do
  "$ASSETGEN" --scale "$scale" --trim --rotate --out "$copy/assets/${scale}x" "$@" >/dev/null
  # Guard against comparing plain with plain.
  grep -q '"rotated": true' "$copy/assets/${scale}x"/atlas*.json ||
    { echo "the ${scale}x atlases hold no turned picture" >&2; exit 1; }
  grep -q '"trimmed": true' "$copy/assets/${scale}x"/atlas*.json ||
    { echo "the ${scale}x atlases hold no trimmed picture" >&2; exit 1; }
done

SCREENS_JOBS=2 "$HERE/../../scripts/screens.sh" "$BUILD" "$work/plain" "$SIZES" >/dev/null &
plain=$!
SCREENS_JOBS=2 "$HERE/../../scripts/screens.sh" "$copy" "$work/trimmed" "$SIZES" >/dev/null &
trimmed=$!
wait "$plain"
wait "$trimmed"

count=0
differ=0
for shot in "$work/plain"/shots/*/*.png; do
  rel=${shot#"$work/plain/"}
  count=$((count + 1))
  if ! cmp -s "$shot" "$work/trimmed/$rel"; then
    echo "differs: $rel" >&2
    differ=$((differ + 1))
  fi
done
[ "$count" -gt 0 ] || { echo "no screenshots were taken" >&2; exit 1; }
[ "$differ" -eq 0 ] || { echo "$differ of $count screenshots differ" >&2; exit 1; }
echo "trimmed and turned atlases: $count screenshots the same as the plain ones"
