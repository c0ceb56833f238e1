#!/usr/bin/env bash
# Takes a screenshot of every screen of the game at every screen size of SCREENS_JSON (by
# default shared/screens.json beside the repository) and writes into OUT_DIR one sheet per
# screen with all the sizes side by side (SCREEN.png), every screenshot at full size
# (shots/SIZE/SCREEN.png, with the --dump file of its frame beside it) and index.html with
# them all.
#   scripts/screens.sh build/release /tmp/screens
# Sizes run side by side, at most SCREENS_JOBS (default 4) at once. Every tap is placed from a
# --dump of the screen it lands on, and every screenshot's dump is checked to show the screen
# meant: a screen not reached fails the command, naming the size and the screen.
set -euo pipefail
usage='usage: scripts/screens.sh BUILD_DIR OUT_DIR [SCREENS_JSON]'
BUILD=${1:?$usage}
OUT=${2:?$usage}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
SIZES=${3:-$ROOT/../shared/screens.json}
GAME="$BUILD/pinkflight"
TOOL="$BUILD/tools/screensheet/screensheet"
JOBS=${SCREENS_JOBS:-4}
[ "$JOBS" -ge 1 ] 2>/dev/null && [ "$JOBS" -le 4 ] || JOBS=4

for exe in "$GAME" "$TOOL"; do
  [ -x "$exe" ] || { echo "screens: $exe is not built (cmake --build --preset release)" >&2; exit 1; }
done

# The screens in sheet order: file name and title.
SCREENS=(
  "loading|Loading picture"
  "home|Home screen"
  "message|Message popup (from the daily caption)"
  "missions-home|Missions popup from home"
  "prompt|Run waiting for the first touch"
  "flight|Run in flight with hazards"
  "pause|Pause panel"
  "missions-pause|Missions popup over the pause panel"
  "revive|Revive offer after a hit"
  "fight|Fight"
  "gameover|Game-over panel"
  "store|Store: tab chooser"
  "store-skins|Store: skins"
  "store-confirm|Store: an unlock to confirm"
  "store-backgrounds|Store: backgrounds"
  "store-music|Store: music"
  "store-upgrades|Store: upgrades"
  "settings|Settings panel"
)

sizes=$("$TOOL" --sizes "$SIZES") || { echo "screens: no screen sizes in $SIZES" >&2; exit 1; }
mkdir -p "$OUT/shots"
work=$(mktemp -d)
# SCREENS_KEEP=1 keeps the sessions' scripts, logs and dumps (the folder is named on exit).
if [ -n "${SCREENS_KEEP:-}" ]; then
  trap 'echo "screens: sessions kept in $work"' EXIT
else
  trap 'rm -rf "$work"' EXIT
fi

# One size, in two sessions: the menus and a paused flight, then a hit, the revive offer, the
# fight and the game-over panel. Each is played first to learn from its dumps where to tap
# and when its screens show, then again to take the screenshots. Runs in a subshell of its
# own; prints what failed and exits 1.
capture() {
  local name=$1 w=$2 h=$3 slug=$4
  local dir="$work/$slug" shots="$OUT/shots/$slug"
  mkdir -p "$dir" "$shots"
  rm -f "$shots"/*.png "$shots"/*.json

  fail() {
    echo "screens: $name ${w}x$h: $*" >&2
    exit 1
  }
  play() {  # LOG STORE_SEED(or -) [game arguments...]: a fresh store, copied from the seed
    local log=$1 seed=$2
    shift 2
    rm -rf "$dir/store"
    mkdir -p "$dir/store"
    [ "$seed" = - ] || cp "$seed" "$dir/store/"
    "$GAME" --headless --clock virtual --seed 7 --size "${w}x$h" --store-dir "$dir/store" "$@" \
      >"$dir/$log.log" 2>&1 || fail "the game failed; its log: $(tail -3 "$dir/$log.log")"
  }
  get() {  # DUMP POINTER...: values, one a line
    "$TOOL" --get "$@" 2>"$dir/get.err" || fail "$(cat "$dir/get.err")"
  }
  points() {  # DUMP POINTER...: the numbers there rounded to whole points, on one line
    get "$@" | awk '{ printf "%s%d", (NR > 1 ? " " : ""), ($1 < 0 ? $1 - 0.5 : $1 + 0.5) } END { print "" }'
  }
  first() {  # WHAT COND... -- DUMP...: the frame of the first dump that matches
    local what=$1 found
    shift
    found=$("$TOOL" --match "$@" 2>"$dir/match.err") || fail "$what never shows: $(tail -1 "$dir/match.err")"
    basename "$found" .json
  }
  expect() {  # SCREEN COND...: the screenshot's dump shows that screen
    local screen=$1
    shift
    "$TOOL" --match "$@" -- "$shots/$screen.json" >/dev/null 2>"$dir/match.err" ||
      fail "the $screen screen was not reached: $(tail -1 "$dir/match.err")"
  }
  shoot() {  # FRAME SCREEN: arguments that take a screenshot and a dump of FRAME
    printf -- '--screenshot\n%s:%s\n--dump\n%s:%s\n' "$1" "$shots/$2.png" "$1" "$shots/$2.json"
  }
  dumps() {  # FROM TO STEP: arguments that dump every STEP frames into $dir/scan
    local f
    for ((f = $1; f <= $2; f += $3)); do
      printf -- '--dump\n%s:%s/scan/%05d.json\n' "$f" "$dir" "$f"
    done
  }
  scan() {  # the dumps written, in frame order
    printf '%s\n' "$dir"/scan/*.json
  }
  tap() {  # FRAME X Y: a touch down and up a frame later, in screen points
    printf '%s down %s %s\n%s up\n' "$1" "$2" "$3" "$(($1 + 1))"
  }

  # Home: where its buttons are at this size (each layout entry is a top-left corner).
  play probe - --frames 101 --dump "100:$dir/home.json"
  "$TOOL" --match '/state==HomePageState' '/home/buttons/playBtn/enabled==true' \
    -- "$dir/home.json" >/dev/null 2>"$dir/match.err" ||
    fail "the home screen is not ready at frame 100: $(tail -1 "$dir/match.err")"
  local v vh daily missions playb
  v=$(points "$dir/home.json" /realBaseWidth)
  vh=$(points "$dir/home.json" /realBaseHeight)
  daily=$(points "$dir/home.json" /home/layout/iconBg/0 /home/layout/iconBg/1)
  missions=$(points "$dir/home.json" /home/layout/missionsBtn/0 /home/layout/missionsBtn/1)
  playb=$(points "$dir/home.json" /home/layout/playBtn/0 /home/layout/playBtn/1)
  read -r dx dy <<<"$daily"
  read -r mx my <<<"$missions"
  read -r px py <<<"$playb"

  # Menus, then a run paused in flight. Frames: the message popup opens at 110 and closes at
  # 180, the missions popup opens at 230 and closes at 300, play at 350; the run's prompt is
  # fully shown 75 frames after play; the first touch (held) at 480 launches the hero and
  # the back key at 530 pauses the flight.
  local prompt=460 launch=480 pause=530
  {
    tap 110 $((dx + 10)) $((dy + 10))
    echo "180 key back"
    tap 230 $((mx + 10)) $((my + 10))
    echo "300 key back"
    tap 350 $((px + 20)) $((py + 20))
    echo "$launch down $((v / 2)) 160"
    echo "$pause key back"
  } >"$dir/menus.txt"
  play pause - --frames $((pause + 61)) --script "$dir/menus.txt" --dump "$((pause + 60)):$dir/pause.json"
  "$TOOL" --match '/popupsOnStage~gamePausedPopup' '/gamePausedPopup/mode==paused' \
    -- "$dir/pause.json" >/dev/null 2>"$dir/match.err" ||
    fail "the pause panel is not shown after the back key: $(tail -1 "$dir/match.err")"
  local panel icon
  panel=$(points "$dir/pause.json" /gamePausedPopup/panelX /gamePausedPopup/panelY)
  icon=$(points "$dir/pause.json" /gamePausedPopup/missions/0/x /gamePausedPopup/missions/0/y)
  read -r qx qy <<<"$panel"
  read -r ix iy <<<"$icon"
  tap $((pause + 80)) $((qx + ix + 12)) $((qy + iy + 12)) >>"$dir/menus.txt"
  local args=()
  mapfile -t args < <(shoot 1 loading; shoot 100 home; shoot 160 message; shoot 280 missions-home
    shoot "$prompt" prompt; shoot $((pause + 60)) pause; shoot $((pause + 140)) missions-pause)
  play menus - --frames $((pause + 141)) --script "$dir/menus.txt" "${args[@]}"
  expect loading '/loading==true'
  expect home '/state==HomePageState' '/popupsOnStage#==0'
  expect message '/popupsOnStage~popup' '/popup/open==true' '/popup/panelAlpha>=1'
  expect missions-home '/state==HomePageState' '/popupsOnStage~missionsPopup' '/missionsPopup/panelAlpha>=1'
  expect prompt '/state~Gameplay' '/stateData/phase==waiting' '/stateData/tapToFly/alpha>=1'
  expect pause '/popupsOnStage~gamePausedPopup' '/gamePausedPopup/mode==paused' '/gamePausedPopup/panelAlpha>=1'
  expect missions-pause '/popupsOnStage~gamePausedPopup' '/popupsOnStage~missionsPopup' \
    '/missionsPopup/panelAlpha>=1'

  # The store: the chooser, each tab in turn through the back button, and over the skins
  # the confirmation of an unlock the balance allows. Taps are placed from the frame's place
  # and the parts' places in it, read from a dump of the open store.
  local storeb seed="$dir/QF-Vornhalt.json"
  echo '{"boobsCollected": 5000}' >"$seed"
  storeb=$(points "$dir/home.json" /home/layout/storeBtn/0 /home/layout/storeBtn/1)
  read -r sx sy <<<"$storeb"
  tap 100 $((sx + 10)) $((sy + 10)) >"$dir/store.txt"
  play storeprobe "$seed" --frames 141 --script "$dir/store.txt" --dump "140:$dir/store.json"
  "$TOOL" --match '/storePopup/state==chooser' -- "$dir/store.json" >/dev/null 2>"$dir/match.err" ||
    fail "the store's chooser is not shown after its button: $(tail -1 "$dir/match.err")"
  local frame
  frame=$(points "$dir/store.json" /storePopup/panelX /storePopup/panelY)
  read -r fx fy <<<"$frame"
  tabtap() {  # FRAME TAB_INDEX: a tap in the middle of that chooser button
    local b
    b=$(points "$dir/store.json" "/storePopup/tabButtons/$2/x" "/storePopup/tabButtons/$2/y")
    read -r bx by <<<"$b"
    tap "$1" $((fx + bx + 42)) $((fy + by + 42))
  }
  # The third skin's unlock button: the card's place in the tab, the tab's in the frame.
  local card
  card=$(get "$dir/store.json" /storePopup/tabs/StorePopupSkinsCnt/cards/2/x | awk '{ printf "%d", $1 + 0.5 }')
  {
    tabtap 160 0
    tap 220 $((fx + 4 + card + 64)) $((fy + 53 + 140 + 15))
    echo "260 key back"
    tap 300 $((fx + 26)) $((fy + 26))
    tabtap 350 1
    tap 410 $((fx + 26)) $((fy + 26))
    tabtap 460 2
    tap 520 $((fx + 26)) $((fy + 26))
    tabtap 570 3
  } >>"$dir/store.txt"
  # The settings panel, after the store has closed; a key chooses its first row.
  local settingsb
  settingsb=$(points "$dir/home.json" /home/layout/settingsBtn/0 /home/layout/settingsBtn/1)
  read -r gx gy <<<"$settingsb"
  {
    echo "640 key back"
    tap 700 $((gx + 10)) $((gy + 10))
    echo "760 key down down"
    echo "761 key down up"
  } >>"$dir/store.txt"
  mapfile -t args < <(shoot 140 store; shoot 210 store-skins; shoot 250 store-confirm
    shoot 400 store-backgrounds; shoot 510 store-music; shoot 620 store-upgrades
    shoot 780 settings)
  play store "$seed" --frames 781 --script "$dir/store.txt" "${args[@]}"
  expect store '/storePopup/state==chooser' '/storePopup/panelAlpha>=1'
  expect store-skins '/storePopup/state==tabOpen' '/storePopup/tab==StorePopupSkinsCnt'
  expect store-confirm '/popupsOnStage~popup' '/popup/title==UNLOCK SKIN' '/popup/panelAlpha>=1'
  expect store-backgrounds '/storePopup/state==tabOpen' '/storePopup/tab==StorePopupBgsCnt'
  expect store-music '/storePopup/state==tabOpen' '/storePopup/tab==StorePopupMusicCnt'
  expect store-upgrades '/storePopup/state==tabOpen' '/storePopup/tab==StorePopupUpgradesCnt'
  expect settings '/popupsOnStage~settingsPopup' '/settingsPopup/panelAlpha>=1' '/settingsPopup/focus==0'

  # A hit: held at the ceiling until a hazard ends the flight, with orbs enough for the
  # revive offer. It is let to pass; the fight then waits for a tap on its cell.
  local until=1100
  {
    tap 100 $((px + 20)) $((py + 20))
    echo "$((100 + launch - 350)) down $((v / 2)) 160"
  } >"$dir/hit.txt"
  mkdir -p "$dir/scan"
  mapfile -t args < <(dumps 200 "$until" 10)
  play hitprobe "$seed" --frames $((until + 1)) --script "$dir/hit.txt" "${args[@]}"
  mapfile -t args < <(scan)
  local hit offer wait
  hit=$(first "a hit by frame $until" '/stateData/phase==gameOver' -- "${args[@]}")
  offer=$(first "the revive offer" '/stateData/heart/state==tappable' -- "${args[@]}")
  wait=$(first "the fight by frame $until" '/stateData/fight/state==waiting' \
    '/stateData/fight/hitArea/touchable==true' -- "${args[@]}")
  hit=$((10#$hit)) offer=$((10#$offer)) wait=$((10#$wait))
  # The fight lays itself out in points divided by its scale: its cell's hit area, 40 × 33
  # of those, is found in its dump and its centre turned into screen points.
  cell() {  # DUMP: "X Y" of the centre of the fight's hit area in screen points
    get "$1" /stateData/fight/hitArea/x /stateData/fight/hitArea/y /stateData/fight/layout/scale |
      tr '\n' ' ' | awk '{ printf "%d %d\n", ($1 + 20) * $3 + 0.5, ($2 + 16) * $3 + 0.5 }'
  }
  local at
  at=$(cell "$dir/scan/$(printf %05d "$wait").json")
  read -r cx cy <<<"$at"
  # The fight runs ten seconds from its first strike; taps then sweep the lower half of the
  # screen, where the cell moves, and stop before the time is up. The fight then waits for a
  # finishing blow on the cell wherever it is: a second play finds where.
  local strike=$((wait + 5)) i=0 f
  {
    echo "$hit up"
    tap "$strike" "$cx" "$cy"
    for ((f = strike + 20; f < strike + 560; f += 4)); do
      tap "$f" $((20 + (i * 37) % (v - 40))) $((vh / 2 - 10 + (i * 23) % (vh / 2)))
      i=$((i + 1))
    done
  } >>"$dir/hit.txt"
  rm -rf "$dir/scan"
  mkdir -p "$dir/scan"
  local blow=$((strike + 640))
  mapfile -t args < <(dumps $((blow - 20)) $((blow - 20)) 1)
  play fightprobe "$seed" --frames $((blow - 19)) --script "$dir/hit.txt" "${args[@]}"
  local up
  up=$(printf '%s/scan/%05d.json' "$dir" $((blow - 20)))
  "$TOOL" --match '/stateData/fight/state==timeUp' '/stateData/fight/hitArea/touchable==true' \
    -- "$up" >/dev/null 2>"$dir/match.err" ||
    fail "the fight's time is not up $((blow - 20 - strike)) frames after its first strike: $(tail -1 "$dir/match.err")"
  at=$(cell "$up")
  read -r cx cy <<<"$at"
  tap "$blow" "$cx" "$cy" >>"$dir/hit.txt"
  local over=$((blow + 72 + 90))
  mapfile -t args < <(shoot $((hit - 20)) flight; shoot $((offer + 30)) revive
    shoot $((strike + 300)) fight; shoot "$over" gameover)
  play hit "$seed" --frames $((over + 1)) --script "$dir/hit.txt" "${args[@]}"
  expect flight '/stateData/phase==flying' \
    '/stateData/cancers#>=1|/stateData/groundCancers#>=1|/stateData/rockets#>=1'
  expect revive '/stateData/heart/state==tappable'
  expect fight '/stateData/phase==fight' '/stateData/fight/hits>=1'
  expect gameover '/popupsOnStage~gamePausedPopup' '/gamePausedPopup/mode==gameOver' \
    '/gamePausedPopup/panelAlpha>=1'

  local screen
  for screen in "${SCREENS[@]}"; do
    "$TOOL" --flat "$shots/${screen%%|*}.png" 2>"$dir/flat.err" || fail "$(cat "$dir/flat.err")"
  done
}

start=$(date +%s)
names=()
slugs=()
while IFS=$'\t' read -r name w h; do
  names+=("$name")
  slugs+=("${w}x$h")
done <<<"$sizes"
# The largest screens take longest: they start first, so the last to finish is a small one.
running=0
while IFS=$'\t' read -r name w h; do
  slug="${w}x$h"
  if [ "$running" -ge "$JOBS" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  # Not "capture && touch": errexit does not act inside the left side of &&.
  (
    capture "$name" "$w" "$h" "$slug"
    touch "$work/$slug.ok"
  ) &
  running=$((running + 1))
done < <(awk -F'\t' '{ print $2 * $3 "\t" $0 }' <<<"$sizes" | sort -rn -k1,1 | cut -f2-)
wait || true

failed=0
for slug in "${slugs[@]}"; do
  [ -f "$work/$slug.ok" ] || failed=$((failed + 1))
done

# The sheets, one per screen, and the page that shows them.
html="$OUT/index.html"
{
  echo '<!doctype html><meta charset="utf-8"><title>Pink Flight: every screen at every size</title>'
  echo '<style>body{background:#2a1724;color:#fde;font-family:sans-serif}img{max-width:100%}'
  echo 'a{color:#f8bbd0}</style><h1>Every screen at every size</h1>'
} >"$html"
for screen in "${SCREENS[@]}"; do
  id=${screen%%|*}
  title=${screen#*|}
  args=()
  links=""
  for k in "${!slugs[@]}"; do
    args+=(--label "${names[$k]}  ${slugs[$k]}" "$OUT/shots/${slugs[$k]}/$id.png")
    links+=" <a href=\"shots/${slugs[$k]}/$id.png\">${slugs[$k]}</a>"
  done
  "$TOOL" --sheet "$OUT/$id.png" --title "$title" "${args[@]}" 2>/dev/null || true
  printf '<h2>%s</h2><p>full size:%s</p><img src="%s.png" alt="%s">\n' "$title" "$links" "$id" "$title" >>"$html"
done
echo "screens: ${#slugs[@]} sizes in $(($(date +%s) - start)) s; sheets and $html in $OUT"
if [ "$failed" -gt 0 ]; then
  echo "screens: $failed of ${#slugs[@]} sizes failed (above); their cells say what is missing" >&2
  exit 1
fi
