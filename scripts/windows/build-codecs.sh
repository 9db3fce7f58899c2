#!/usr/bin/env bash
# Builds the image codecs JUCE's graphics module needs (libjpeg, libpng) as static MinGW-w64 libraries
# from Debian's own source packages and keeps them in a cache outside the source tree. Debian ships zlib
# for MinGW but not these two; its JUCE cannot fall back on the copies upstream bundles. Prints the
# install prefix as its last line.
#
# The upstream releases are fixed (those of bookworm's own libjpeg and libpng); the Debian revision is
# whichever bookworm offers today, since the archive keeps only the newest one of each source package.
# apt-get source needs a deb-src entry for bookworm main: one is added beside the machine's own entries
# when none serves it, in the same shape and with the same options as the entry that serves its
# packages. The cache key names the revisions built.
#
# OSTREL_CACHE_DIR sets the cache (default: ~/.cache/ostrel); JOBS the parallel jobs (default: all cores).
# apt's own configuration (APT_CONFIG) says where its sources are.
repo=$(cd "$(dirname "$0")/../.." && pwd)
source "$repo/scripts/lib/report-errors.sh"
source "$repo/scripts/lib/debian-packages.sh"
source "$repo/scripts/lib/debian-sources.sh"

toolchain="$repo/cmake/toolchains/mingw-w64-x86_64.cmake"
jobs=${JOBS:-$(nproc)}

jpeg_source=libjpeg-turbo
jpeg_upstream=2.1.5
png_source=libpng1.6
png_upstream=1.6.39

cache=${OSTREL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ostrel}
compiler_version=$(x86_64-w64-mingw32-gcc-posix -dumpfullversion)

# apt_update: apt-get update, its errors shown as apt gives them.
apt_update() {
    echo "Updating apt's package lists" >&2
    as_root apt-get update -qq
}

step "Looking for a deb-src entry for bookworm main"
mapfile -t source_files < <(apt_source_files)
if ! has_bookworm_main_source "${source_files[@]}"; then
    entry=$(bookworm_main_source_entry "${source_files[@]}")
    entry_file="$(apt_source_parts)/ostrel-bookworm-src.${entry%%$'\n'*}"
    echo "No deb-src entry serves bookworm main: adding $entry_file ($(bookworm_main_mirror "${source_files[@]}"))" >&2
    printf '%s\n' "${entry#*$'\n'}" | as_root tee "$entry_file" > /dev/null
    # An entry apt refuses would fail every later update on the machine too: take it back.
    if ! (apt_update); then
        as_root rm -f "$entry_file"
        fail "apt refused the deb-src entry $entry_file (apt's answer above), so it was removed again"
    fi
fi

# pick_revisions: sets jpeg_version and png_version to the newest Debian revisions of the two upstream
# releases that apt knows of, updating apt's lists once if it has no record of one of them yet.
pick_revisions() {
    local status=0
    jpeg_version=$(apt-cache showsrc --only-source "$jpeg_source" | pick_source_revision "$jpeg_source" "$jpeg_upstream") \
        && png_version=$(apt-cache showsrc --only-source "$png_source" | pick_source_revision "$png_source" "$png_upstream") \
        || status=$?
    if [ "$status" -eq 2 ] && [ "${1:-}" != --after-update ]; then
        apt_update
        pick_revisions --after-update
        return
    fi
    [ "$status" -eq 0 ] || fail "no Debian source of $jpeg_source $jpeg_upstream and $png_source $png_upstream to build (apt's answer above)"
}

# fetch_sources DIRECTORY: apt-get source of the two picked revisions into DIRECTORY; apt's own error
# text on failure.
fetch_sources() {
    (cd "$1" && apt-get source -qq --only-source "$jpeg_source=$jpeg_version" "$png_source=$png_version") \
        > "$1/apt-source.log" 2>&1
}

step "Choosing the Debian revisions of $jpeg_source $jpeg_upstream and $png_source $png_upstream"
pick_revisions
codec_prefix() {
    echo "$cache/mingw-w64-x86_64/codecs-gcc$compiler_version-jpeg${jpeg_version#*:}-png$png_version"
}
# already_built: prints the cache's prefix when the picked revisions are built there already.
already_built() {
    [ -f "$(codec_prefix)/.complete" ] || return 1
    echo "Image codecs for Windows already built ($jpeg_source $jpeg_version, $png_source $png_version)" >&2
    codec_prefix
}
if already_built; then
    exit 0
fi

step "Fetching the sources of $jpeg_source $jpeg_version and $png_source $png_version"
mkdir -p "$cache"
work=$(mktemp -d "$cache/codecs-build.XXXXXX")
at_exit 'rm -rf "$work"'
# A list older than the archive names a revision it no longer has: update once and choose again.
if ! fetch_sources "$work"; then
    echo "apt-get source failed; updating the lists and choosing again. apt said:" >&2
    sed 's/^/    /' "$work/apt-source.log" >&2
    apt_update
    pick_revisions --after-update
    if already_built; then
        exit 0
    fi
    rm -rf "${work:?}"/*
    if ! fetch_sources "$work"; then
        cat "$work/apt-source.log" >&2
        fail "apt-get source could not fetch $jpeg_source $jpeg_version and $png_source $png_version (apt's answer above)"
    fi
fi
prefix=$(codec_prefix)
mkdir -p "$prefix/include" "$prefix/lib"

# run_logged LOG COMMAND...: runs COMMAND with its output in LOG; on failure shows the end of LOG.
run_logged() {
    local log=$1
    shift
    if ! "$@" >> "$log" 2>&1; then
        echo "\`$*\` failed; the end of its log:" >&2
        tail -n 40 "$log" >&2
        return 1
    fi
}

cd "$work"
cross=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DCMAKE_INSTALL_PREFIX="$prefix" -Wno-dev)

step "Building $jpeg_source $jpeg_version"
jpeg_dir=$(find . -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)
[ -n "$jpeg_dir" ] || fail "apt-get source unpacked no libjpeg-turbo folder"
run_logged jpeg.log cmake -S "$jpeg_dir" -B jpeg-build "${cross[@]}" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
run_logged jpeg.log cmake --build jpeg-build -j "$jobs" --target jpeg-static
cp jpeg-build/libjpeg.a "$prefix/lib/"
cp "$jpeg_dir"/jpeglib.h "$jpeg_dir"/jmorecfg.h "$jpeg_dir"/jerror.h "$jpeg_dir"/jpegint.h jpeg-build/jconfig.h "$prefix/include/"

step "Building $png_source $png_version"
png_dir=$(find . -maxdepth 1 -type d -name 'libpng1.6-*' | head -n 1)
[ -n "$png_dir" ] || fail "apt-get source unpacked no libpng1.6 folder"
run_logged png.log cmake -S "$png_dir" -B png-build "${cross[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF
run_logged png.log cmake --build png-build -j "$jobs" --target png_static
cp png-build/libpng16.a "$prefix/lib/libpng.a"
cp "$png_dir"/png.h "$png_dir"/pngconf.h png-build/pnglibconf.h "$prefix/include/"

touch "$prefix/.complete"
echo "Built the image codecs for Windows ($jpeg_source $jpeg_version, $png_source $png_version) in $prefix" >&2
echo "$prefix"
