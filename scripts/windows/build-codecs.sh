#!/usr/bin/env bash
# Builds the image codecs JUCE's graphics module needs (libjpeg, libpng) as static MinGW-w64 libraries
# from Debian's own source packages, pinned to the versions in bookworm main, and keeps them in a cache
# outside the source tree. Debian ships zlib for MinGW but not these two; its JUCE cannot fall back on
# the copies upstream bundles. Prints the install prefix as its last line.
#
# OSTREL_CACHE_DIR sets the cache (default: ~/.cache/ostrel); JOBS the parallel jobs (default: all cores).
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
toolchain="$repo/cmake/toolchains/mingw-w64-x86_64.cmake"
jobs=${JOBS:-$(nproc)}

jpeg_source=libjpeg-turbo
jpeg_version=1:2.1.5-2
png_source=libpng1.6
png_version=1.6.39-2+deb12u5

cache=${OSTREL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ostrel}
compiler_version=$(x86_64-w64-mingw32-gcc-posix -dumpfullversion)
prefix="$cache/mingw-w64-x86_64/codecs-gcc$compiler_version-jpeg${jpeg_version#*:}-png$png_version"

if [ -f "$prefix/.complete" ]; then
    echo "Image codecs for Windows already built" >&2
    echo "$prefix"
    exit 0
fi

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

has_source() {
    apt-cache showsrc --only-source "$1" 2>/dev/null | grep -qx "Version: $2"
}

# apt-get source needs a deb-src entry; add one beside the existing bookworm main entry when missing.
if ! has_source "$jpeg_source" "$jpeg_version" || ! has_source "$png_source" "$png_version"; then
    mirror=$( (grep -hs '^URIs:' /etc/apt/sources.list.d/debian.sources || true) | awk '{print $2}' \
        | grep -v -- '-security' | head -n 1)
    if [ -z "$mirror" ]; then
        mirror=$( (grep -hs '^deb .* bookworm main' /etc/apt/sources.list || true) | awk '{print $2}' | head -n 1)
    fi
    mirror=${mirror:-http://deb.debian.org/debian}
    echo "Adding a deb-src entry for bookworm main ($mirror)" >&2
    printf 'Types: deb-src\nURIs: %s\nSuites: bookworm\nComponents: main\nSigned-By: %s\n' \
        "$mirror" /usr/share/keyrings/debian-archive-keyring.gpg \
        | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/ostrel-bookworm-src.sources > /dev/null
    "${sudo_cmd[@]}" apt-get update -qq
fi

mkdir -p "$cache"
work=$(mktemp -d "$cache/codecs-build.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$prefix/include" "$prefix/lib"

cd "$work"
echo "Fetching $jpeg_source $jpeg_version and $png_source $png_version" >&2
apt-get source -qq --only-source "$jpeg_source=$jpeg_version" "$png_source=$png_version" > apt-source.log 2>&1 \
    || { cat apt-source.log >&2; exit 1; }

cross=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DCMAKE_INSTALL_PREFIX="$prefix" -Wno-dev)

jpeg_dir=$(find . -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)
cmake -S "$jpeg_dir" -B jpeg-build "${cross[@]}" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF > jpeg.log
cmake --build jpeg-build -j "$jobs" --target jpeg-static >> jpeg.log
cp jpeg-build/libjpeg.a "$prefix/lib/"
cp "$jpeg_dir"/jpeglib.h "$jpeg_dir"/jmorecfg.h "$jpeg_dir"/jerror.h "$jpeg_dir"/jpegint.h jpeg-build/jconfig.h "$prefix/include/"

png_dir=$(find . -maxdepth 1 -type d -name 'libpng1.6-*' | head -n 1)
cmake -S "$png_dir" -B png-build "${cross[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF > png.log
cmake --build png-build -j "$jobs" --target png_static >> png.log
cp png-build/libpng16.a "$prefix/lib/libpng.a"
cp "$png_dir"/png.h "$png_dir"/pngconf.h png-build/pnglibconf.h "$prefix/include/"

touch "$prefix/.complete"
echo "Built the image codecs for Windows in $prefix" >&2
echo "$prefix"
