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
