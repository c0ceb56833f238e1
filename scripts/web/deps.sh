#!/usr/bin/env bash
# Builds the game's libraries for the web (emscripten) from Debian's source packages, once:
# zlib, libpng, SDL2, SDL2_image, SDL2_mixer and Box2D, static, into DEPS/prefix, with
# nlohmann-json's headers copied beside them. A library whose stamp is there is not built
# again, so a second run takes no time.
#   scripts/web/deps.sh DEPS
# The sources come from `apt-get source`, which needs a deb-src entry: it is added in a file
# of its own for the download and removed after, whatever happens. Running as root is needed
# only while sources are missing.
set -euo pipefail
DEPS=$(realpath -m "${1:?usage: deps.sh DEPS}")
SRC=$DEPS/src
PREFIX=$DEPS/prefix
STAMPS=$DEPS/stamps
JOBS=$(( $(nproc 2>/dev/null || echo 2) < 8 ? $(nproc 2>/dev/null || echo 2) : 8 ))
mkdir -p "$SRC" "$PREFIX/include" "$STAMPS"

# Debian's source packages; each unpacks into NAME-VERSION.
LIBS=(zlib libpng1.6 libsdl2 libsdl2-image libsdl2-mixer box2d)

die() {
  printf 'web deps: %s\n' "$*" >&2
  exit 1
}

source_dir() {  # the unpacked tree of source package $1, empty when there is none
  find "$SRC" -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | sort | tail -n 1
}

fetch_sources() {
  local missing=() name
  for name in "${LIBS[@]}"; do
    [ -n "$(source_dir "$name")" ] || missing+=("$name")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  [ "$(id -u)" -eq 0 ] || die "the sources of ${missing[*]} are missing; run this as root once \
(it adds a deb-src entry for apt-get source, then removes it)"
  # The entry is the machine's own main archive (the first binary entry that is not the
  # security one, whose mirror has no source packages), turned into a source entry.
  local list entry
  entry=$(awk 'BEGIN { RS = ""; FS = "\n" }
    /(^|\n)Types:[^\n]*deb([ \n]|$)/ && !/-security/ {
      for (i = 1; i <= NF; i++) {
        if ($i ~ /^Types:/) $i = "Types: deb-src"
        if ($i !~ /^#/) print $i
      }
      exit
    }' /etc/apt/sources.list.d/*.sources 2>/dev/null)
  if [ -n "$entry" ]; then
    list=/etc/apt/sources.list.d/pinkflight-web-src.sources
  else
    entry=$(grep -hE '^deb[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
      2>/dev/null | grep -v -- '-security' | head -n 1 | sed 's/^deb[[:space:]]/deb-src /')
    list=/etc/apt/sources.list.d/pinkflight-web-src.list
  fi
  [ -n "$entry" ] || die "no Debian archive in the apt sources to fetch the library sources from"
  trap 'rm -f "$list"' EXIT
  printf '%s\n' "$entry" >"$list"
  apt-get update -q >/dev/null || die "apt-get update with the deb-src entry failed"
  (cd "$SRC" && apt-get source -q "${missing[@]}") || die "apt-get source ${missing[*]} failed"
  rm -f "$list"
  trap - EXIT
  # Drop the lists of the entry just removed.
  apt-get update -q >/dev/null || true
}

# emcmake configure, build and install of source package $1 with the CMake options after it.
cmake_lib() {
  local name=$1
  shift
  [ -f "$STAMPS/$name" ] && return 0
  local dir
  dir=$(source_dir "$name")
  [ -n "$dir" ] || die "no source tree for $name in $SRC"
  printf 'web deps: building %s\n' "$(basename "$dir")"
  rm -rf "$DEPS/build/$name"
  emcmake cmake -S "$dir" -B "$DEPS/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" \
    >"$DEPS/build-$name.log" 2>&1 || die "$name did not configure; see $DEPS/build-$name.log"
  cmake --build "$DEPS/build/$name" --parallel "$JOBS" >>"$DEPS/build-$name.log" 2>&1 ||
    die "$name did not build; see $DEPS/build-$name.log"
  cmake --install "$DEPS/build/$name" >>"$DEPS/build-$name.log" 2>&1 ||
    die "$name did not install; see $DEPS/build-$name.log"
  touch "$STAMPS/$name"
}

# zlib's CMake file wants Windows files Debian's tree leaves out: its own configure instead,
# in a copy of the tree.
zlib_lib() {
  [ -f "$STAMPS/zlib" ] && return 0
  local dir
  dir=$(source_dir zlib)
  [ -n "$dir" ] || die "no source tree for zlib in $SRC"
  printf 'web deps: building %s\n' "$(basename "$dir")"
  rm -rf "$DEPS/build/zlib"
  mkdir -p "$DEPS/build"
  cp -r "$dir" "$DEPS/build/zlib"
  (cd "$DEPS/build/zlib" && emconfigure ./configure --static --prefix="$PREFIX" &&
    emmake make -j"$JOBS" libz.a && emmake make install) >"$DEPS/build-zlib.log" 2>&1 ||
    die "zlib did not build; see $DEPS/build-zlib.log"
  touch "$STAMPS/zlib"
}

command -v emcmake >/dev/null || die "emcmake is missing (Debian package emscripten)"
fetch_sources
zlib_lib
cmake_lib libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_BUILD_ZLIB=OFF -DZLIB_INCLUDE_DIR="$PREFIX/include" -DZLIB_LIBRARY="$PREFIX/lib/libz.a"
cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
cmake_lib libsdl2-image -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_BACKEND_IMAGEIO=OFF
cmake_lib libsdl2-mixer -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF
cmake_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
if [ ! -f "$STAMPS/nlohmann-json" ]; then
  # Header-only: the system's copy, where the web compiler (which sees no system headers)
  # finds it.
  [ -d /usr/include/nlohmann ] || die "nlohmann-json's headers are missing (nlohmann-json3-dev)"
  rm -rf "$PREFIX/include/nlohmann"
  cp -r /usr/include/nlohmann "$PREFIX/include/nlohmann"
  touch "$STAMPS/nlohmann-json"
fi
