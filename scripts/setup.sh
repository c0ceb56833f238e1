# Shared set-up of ./play and ./test: installs the missing Debian packages, then configures
# and builds one CMake preset. Sourced, not run; expects PRESET to be set.

# Everything the build, the asset generator and the tests need, by Debian package name.
PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libbox2d-dev nlohmann-json3-dev
  libcairo2-dev libpng-dev libfreetype-dev libvorbis-dev libogg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dotgothic16 fonts-league-spartan
)

# What the web build and its browser tests need besides: emscripten (whose JavaScript tools
# find Debian's node modules through NODE_PATH) and Chromium. Node and npm are taken from
# Debian only when the machine has none (the browser tests need node 20 or later).
WEB_PACKAGES=(emscripten chromium)
command -v node >/dev/null 2>&1 || WEB_PACKAGES+=(nodejs)
command -v npm >/dev/null 2>&1 || WEB_PACKAGES+=(npm)

die() {
  printf '%s\n' "$*" >&2
  exit 1
}

install_missing_packages() {
  local missing=() pkg
  for pkg in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local line="apt-get install -y --no-install-recommends ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    die "Missing Debian packages: ${missing[*]}
Install them as root, then run this command again:
  sudo apt-get update && sudo $line"
  fi
  printf 'Installing missing Debian packages: %s\n' "${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q || die "apt-get update failed"
  $line || die "apt-get install failed; the command was: $line"
}

build_preset() {
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  cmake --preset "$PRESET" >/dev/null || die "CMake configuration failed (preset $PRESET)"
  cmake --build --preset "$PRESET" --parallel "$jobs" || die "The build failed (preset $PRESET)"
}

# The web build in build/web/site: the native release build first (its asset generator makes
# the assets the page carries, and the browser tests compare with its pictures), then the
# libraries for the web (built once, then cached in build/web/deps), then the page.
build_web() {
  local jobs saved=$PRESET
  PACKAGES+=("${WEB_PACKAGES[@]}")
  install_missing_packages
  PRESET=release
  build_preset
  PRESET=$saved
  scripts/web/deps.sh build/web/deps || die "The web libraries did not build"
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  jobs=$(nproc 2>/dev/null || echo 2)
  [ "$jobs" -gt 8 ] && jobs=8
  cmake --preset web >/dev/null || die "CMake configuration failed (preset web)"
  cmake --build --preset web --parallel "$jobs" || die "The build failed (preset web)"
}

# The browser tests of tests/web against build/web/site, in Debian's headless Chromium, with
# playwright-core as package-lock.json pins it. Prints what the page downloads first.
run_web_tests() {
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error) ||
    die "npm ci in tests/web failed"
  node scripts/web/sizes.mjs build/web/site || die "The page's sizes could not be read"
  local major failed=() file
  major=$(node -p 'process.versions.node.split(".")[0]')
  [ "$major" -ge 20 ] || die "The browser tests need node 20 or later (playwright-core); this is $(node --version)"
  # One file at a time: each starts its own browser.
  for file in tests/web/*.test.mjs; do
    (cd tests/web && node --test "$(basename "$file")") || failed+=("$file")
  done
  [ ${#failed[@]} -eq 0 ] || die "Browser tests failed in: ${failed[*]}"
}
