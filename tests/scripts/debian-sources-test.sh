#!/usr/bin/env bash
# The Windows codec build on machines whose apt sources and archive differ from CI's: sources in both
# shapes (one-line lists and deb822 stanzas, in any file name, mixed), with and without a deb-src entry,
# and an archive that has moved on to a later Debian revision or a later upstream release. The functions
# run on small fixtures; the whole script runs against them with apt and the compiler stubbed.
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
source "$here/expect.sh"
source "$repo/scripts/lib/debian-sources.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# fixture NAME: an empty apt configuration folder; prints its root. APT_CONFIG="$root/apt.conf" points
# apt's own tools at it, its lists and cache included, so apt can be asked what it makes of the sources
# without touching the machine's.
fixture() {
    local root="$scratch/$1"
    mkdir -p "$root/etc/apt/sources.list.d" "$root/etc/apt/apt.conf.d" "$root/state/lists/partial" "$root/cache"
    printf 'Dir::Etc "%s";\nDir::State "%s";\nDir::Cache "%s";\nDebug::NoLocking "true";\n' \
        "$root/etc/apt" "$root/state" "$root/cache" > "$root/apt.conf"
    echo "$root"
}

# sources ROOT: the source files apt would read under ROOT.
sources() {
    APT_CONFIG="$1/apt.conf" apt_source_files
}

# describe ROOT: "has-source|mirror|entry" for the fixture, the entry's lines joined by " / ".
describe() {
    local -a files
    mapfile -t files < <(sources "$1")
    local has=no entry
    if has_bookworm_main_source "${files[@]}"; then has=yes; fi
    entry=$(bookworm_main_source_entry "${files[@]}")
    echo "$has|$(bookworm_main_mirror "${files[@]}")|${entry//$'\n'/ / }"
}

# expect_apt_accepts NAME ROOT: with the entry added beside the fixture's own, apt reads every source
# and would fetch bookworm main's source index.
expect_apt_accepts() {
    local -a files
    mapfile -t files < <(sources "$2")
    local entry uris
    entry=$(bookworm_main_source_entry "${files[@]}")
    printf '%s\n' "${entry#*$'\n'}" > "$2/etc/apt/sources.list.d/ostrel-bookworm-src.${entry%%$'\n'*}"
    uris=$(APT_CONFIG="$2/apt.conf" apt-get update --print-uris 2>&1)
    expect_contains "$1: apt takes the added entry" "$uris" "/dists/bookworm/main/source/Sources"
    expect_lacks "$1: apt has no complaint" "$uris" "E: "
}

# The shape debootstrap writes, and the Debian installer's with a disc line and no deb-src.
root=$(fixture classic-only)
echo "deb http://deb.debian.org/debian bookworm main" > "$root/etc/apt/sources.list"
expect_equal "classic only" \
    "no|http://deb.debian.org/debian|list / deb-src http://deb.debian.org/debian bookworm main" "$(describe "$root")"
expect_apt_accepts "classic only" "$root"

root=$(fixture installer)
cat > "$root/etc/apt/sources.list" << 'EOF'
# deb cdrom:[Debian GNU/Linux 12.8.0 _Bookworm_ - Official amd64 NETINST with firmware 20241109-11:05]/ bookworm contrib main non-free-firmware

deb cdrom:[Debian GNU/Linux 12.8.0 _Bookworm_ - Official amd64 NETINST with firmware 20241109-11:05]/ bookworm contrib main non-free-firmware
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://ftp.de.debian.org/debian/ bookworm main non-free-firmware
# deb-src http://ftp.de.debian.org/debian/ bookworm main non-free-firmware
deb-src http://security.debian.org/debian-security bookworm-security main non-free-firmware
EOF
expect_equal "installer's list: disc line skipped, options kept, commented and security deb-src ignored" \
    "no|http://ftp.de.debian.org/debian/|list / deb-src [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://ftp.de.debian.org/debian/ bookworm main" \
    "$(describe "$root")"
expect_apt_accepts "installer's list" "$root"

# A file written on another system: apt reads CRLF line ends, and so must we.
root=$(fixture crlf)
printf 'deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main\r\n' \
    > "$root/etc/apt/sources.list"
printf 'Types: deb-src\r\nURIs: http://deb.debian.org/debian\r\nSuites: bookworm\r\nComponents: main\r\n' \
    > "$root/etc/apt/sources.list.d/src.sources"
expect_equal "CRLF line ends: the deb-src stanza serves" "yes" "$(describe "$root" | cut -d'|' -f1)"
rm "$root/etc/apt/sources.list.d/src.sources"
expect_equal "CRLF line ends: the one-line entry's options are copied" \
    "no|http://deb.debian.org/debian|list / deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
    "$(describe "$root")"
expect_apt_accepts "CRLF line ends" "$root"

# CI's shape: deb822 only, with the security suite in a stanza of its own.
root=$(fixture deb822-only)
cat > "$root/etc/apt/sources.list.d/debian.sources" << 'EOF'
Types: deb
# http://snapshot.debian.org/archive/debian/20250520T000000Z
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
expect_equal "deb822 only" \
    "no|http://deb.debian.org/debian|sources / Types: deb-src / URIs: http://deb.debian.org/debian / Suites: bookworm / Components: main / Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" \
    "$(describe "$root")"
expect_apt_accepts "deb822 only" "$root"

# Both shapes: the one-line list holds only security, the packages come from a stanza in a file of any
# name, whose inline key and continued fields are copied as they stand.
root=$(fixture both)
echo "deb http://security.debian.org/debian-security bookworm-security main" > "$root/etc/apt/sources.list"
echo "deb http://example.org/ignored bookworm main" > "$root/etc/apt/sources.list.d/old.list.disabled"
cat > "$root/etc/apt/sources.list.d/mirror.sources" << 'EOF'
types: deb
URIs: http://mirror.example.net/debian
Suites: bookworm
 bookworm-updates
Components: main contrib
Architectures: amd64
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGPL0BUBEADmW5NdOOHwPIJlgPu6JDcKw/NZJPR8lsD9K7UgrEl3
 -----END PGP PUBLIC KEY BLOCK-----
EOF
expect_equal "both shapes: the stanza serves bookworm main" \
    "no|http://mirror.example.net/debian|sources / Types: deb-src / URIs: http://mirror.example.net/debian / Suites: bookworm / Components: main / Architectures: amd64 / Signed-By: /  -----BEGIN PGP PUBLIC KEY BLOCK----- /  . /  mQINBGPL0BUBEADmW5NdOOHwPIJlgPu6JDcKw/NZJPR8lsD9K7UgrEl3 /  -----END PGP PUBLIC KEY BLOCK-----" \
    "$(describe "$root")"
expect_equal "only .list and .sources files are read, the one-line list first" \
    "$root/etc/apt/sources.list $root/etc/apt/sources.list.d/mirror.sources" "$(sources "$root" | tr '\n' ' ' | sed 's/ $//')"

root=$(fixture neither)
expect_equal "no sources at all: Debian's own mirror, signed by Debian's keyring" \
    "no|http://deb.debian.org/debian|sources / Types: deb-src / URIs: http://deb.debian.org/debian / Suites: bookworm / Components: main / Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" \
    "$(describe "$root")"
expect_apt_accepts "no sources at all" "$root"

# A stanza that names a disc and a mirror: the entry keeps the mirror alone.
root=$(fixture disc-and-mirror)
printf 'Types: deb\nURIs: cdrom:/media/cdrom/ http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\n' \
    > "$root/etc/apt/sources.list.d/debian.sources"
expect_equal "disc and mirror in one stanza" \
    "no|http://deb.debian.org/debian|sources / Types: deb-src / URIs: http://deb.debian.org/debian / Suites: bookworm / Components: main" \
    "$(describe "$root")"

# A deb-src entry that already serves bookworm main, in each shape; and entries that only look like one.
root=$(fixture deb-src-one-stanza)
printf 'Types: deb deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\n' \
    > "$root/etc/apt/sources.list.d/debian.sources"
expect_equal "Types: deb deb-src in one stanza" "yes" "$(describe "$root" | cut -d'|' -f1)"

root=$(fixture deb-src-classic)
printf 'deb http://deb.debian.org/debian bookworm main\ndeb-src [ signed-by=/k.gpg ] http://deb.debian.org/debian bookworm contrib main\n' \
    > "$root/etc/apt/sources.list.d/extra.list"
expect_equal "deb-src line with spaced options in a .list part" "yes" "$(describe "$root" | cut -d'|' -f1)"

root=$(fixture deb-src-look-alikes)
cat > "$root/etc/apt/sources.list.d/debian.sources" << 'EOF'
Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main

Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Enabled: no

Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm-updates
Components: main

Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: contrib
EOF
echo "#deb-src http://deb.debian.org/debian bookworm main" > "$root/etc/apt/sources.list"
expect_equal "disabled, other-suite, other-component and commented deb-src entries do not count" \
    "no" "$(describe "$root" | cut -d'|' -f1)"

# The revision: the newest Debian revision of the expected upstream release, in dpkg's order (u10 is
# newer than u6); a later upstream release alone stops with both versions named.
showsrc() {
    local version
    for version in "$@"; do printf 'Package: %s\nBinary: %s-dev\nVersion: %s\n\n' "$package" "$package" "$version"; done
}
package=libpng1.6
expect_equal "newest revision of 1.6.39, later upstream ignored" "1.6.39-2+deb12u10" \
    "$(showsrc 1.6.39-2+deb12u6 1.6.43-1 1.6.39-2+deb12u10 | pick_source_revision libpng1.6 1.6.39)"
message=$(showsrc 1.6.40-1 1.6.43-1 | pick_source_revision libpng1.6 1.6.39 2>&1 > /dev/null; echo "status $?")
expect_contains "upstream moved: status 1" "$message" "status 1"
expect_contains "upstream moved: names the newest release found" "$message" "upstream release 1.6.43"
expect_contains "upstream moved: names the release expected" "$message" "expected 1.6.39"
expect_equal "no source record: status 2" 2 "$(: | pick_source_revision libpng1.6 1.6.39 > /dev/null 2>&1; echo $?)"
package=libjpeg-turbo
expect_equal "epoch kept in the version, ignored in the upstream release" "1:2.1.5-2+deb12u1" \
    "$(showsrc 1:2.1.5-2 1:2.1.5-2+deb12u1 | pick_source_revision libjpeg-turbo 2.1.5)"

# The whole script, with apt, sudo and the compiler stubbed: what it adds to the sources, what it asks apt
# for, and what it says when apt fails.
stubs="$scratch/stubs"
mkdir -p "$stubs"
cat > "$stubs/apt-cache" << 'EOF'
#!/usr/bin/env bash
# showsrc --only-source PACKAGE: the fixture's versions of PACKAGE.
for version in $(grep "^$3 " "$STUB_ARCHIVE" | cut -d' ' -f2); do
    printf 'Package: %s\nVersion: %s\n\n' "$3" "$version"
done
EOF
cat > "$stubs/apt-get" << 'EOF'
#!/usr/bin/env bash
# update: refuses the sources where the fixture says so, else the archive moves on where it says how;
# source: fails as a mirror does for a revision it no longer has.
echo "$*" >> "$STUB_CALLS"
if [ "$1" = update ] && [ -f "$STUB_ARCHIVE.refused" ]; then
    cat "$STUB_ARCHIVE.refused" >&2
    exit 100
fi
if [ "$1" = update ] && [ -f "$STUB_ARCHIVE.after-update" ]; then
    mv "$STUB_ARCHIVE.after-update" "$STUB_ARCHIVE"
fi
if [ "$1" = source ]; then
    echo "E: Failed to fetch http://deb.debian.org/debian/pool/main/libp/libpng1.6/libpng1.6_1.6.39.orig.tar.xz  404  Not Found" >&2
    exit 100
fi
EOF
printf '#!/bin/sh\necho 12-stub\n' > "$stubs/x86_64-w64-mingw32-gcc-posix"
printf '#!/bin/sh\nexec "$@"\n' > "$stubs/sudo"
chmod +x "$stubs"/*

# run_codecs ROOT: runs build-codecs.sh against the fixture; its exit status and output in $status, $output.
run_codecs() {
    STUB_CALLS="$1/calls"
    : > "$STUB_CALLS"
    output=$(PATH="$stubs:$PATH" APT_CONFIG="$1/apt.conf" STUB_ARCHIVE="$1/archive" STUB_CALLS="$STUB_CALLS" \
        OSTREL_CACHE_DIR="$1/cache" "$repo/scripts/windows/build-codecs.sh" 2>&1)
    status=$?
}

root=$(fixture run-classic)
echo "deb http://deb.debian.org/debian bookworm main" > "$root/etc/apt/sources.list"
printf 'libjpeg-turbo 1:2.1.5-2\nlibpng1.6 1.6.39-2+deb12u6\nlibpng1.6 1.6.39-2+deb12u10\nlibpng1.6 1.6.43-1\n' > "$root/archive"
run_codecs "$root"
expect_equal "classic only: adds a one-line deb-src entry, a whole line" $'deb-src http://deb.debian.org/debian bookworm main\n.' \
    "$(cat "$root/etc/apt/sources.list.d/ostrel-bookworm-src.list" 2>&1; echo .)"
expect_equal "classic only: says so in one line" 1 "$(grep -c "adding .*ostrel-bookworm-src.list" <<< "$output")"
expect_contains "classic only: fetches the newest revisions" "$(cat "$STUB_CALLS")" \
    "source -qq --only-source libjpeg-turbo=1:2.1.5-2 libpng1.6=1.6.39-2+deb12u10"
expect_equal "a failed fetch: non-zero status" 1 "$status"
expect_contains "a failed fetch: apt's own error text" "$output" "404  Not Found"
expect_contains "a failed fetch: which step failed" "$output" \
    "build-codecs.sh: failed at step \"Fetching the sources of libjpeg-turbo 1:2.1.5-2 and libpng1.6 1.6.39-2+deb12u10\""

run_codecs "$root"
expect_lacks "an entry once added serves: no second one" "$output" "adding"

mkdir -p "$root/cache/mingw-w64-x86_64/codecs-gcc12-stub-jpeg2.1.5-2-png1.6.39-2+deb12u10"
touch "$root/cache/mingw-w64-x86_64/codecs-gcc12-stub-jpeg2.1.5-2-png1.6.39-2+deb12u10/.complete"
run_codecs "$root"
expect_equal "built before: the cache named by the revisions, nothing fetched" \
    "0|$root/cache/mingw-w64-x86_64/codecs-gcc12-stub-jpeg2.1.5-2-png1.6.39-2+deb12u10|" \
    "$status|$(tail -n 1 <<< "$output")|$(grep source "$STUB_CALLS")"

# A list older than the archive: the fetch fails, the lists are updated, the revision chosen again, and a
# build of that revision is taken from the cache.
root=$(fixture run-stale)
cp "$scratch/deb-src-one-stanza/etc/apt/sources.list.d/debian.sources" "$root/etc/apt/sources.list.d/"
printf 'libjpeg-turbo 1:2.1.5-2\nlibpng1.6 1.6.39-2+deb12u10\n' > "$root/archive"
printf 'libjpeg-turbo 1:2.1.5-2\nlibpng1.6 1.6.39-2+deb12u11\n' > "$root/archive.after-update"
mkdir -p "$root/cache/mingw-w64-x86_64/codecs-gcc12-stub-jpeg2.1.5-2-png1.6.39-2+deb12u11"
touch "$root/cache/mingw-w64-x86_64/codecs-gcc12-stub-jpeg2.1.5-2-png1.6.39-2+deb12u11/.complete"
run_codecs "$root"
expect_equal "stale lists: fetch, update, choose again, take the cached build" \
    "0|$root/cache/mingw-w64-x86_64/codecs-gcc12-stub-jpeg2.1.5-2-png1.6.39-2+deb12u11|source -qq --only-source libjpeg-turbo=1:2.1.5-2 libpng1.6=1.6.39-2+deb12u10 / update -qq" \
    "$status|$(tail -n 1 <<< "$output")|$(paste -sd'|' "$STUB_CALLS" | sed 's/|/ \/ /g')"
expect_equal "stale lists: no build folder left behind" "" "$(compgen -G "$root/cache/codecs-build.*")"

# An entry that apt refuses (here: another Signed-By for the same mirror in a file we could not read) is
# taken back, so that the machine's later updates still work.
root=$(fixture run-refused)
echo "deb http://deb.debian.org/debian bookworm main" > "$root/etc/apt/sources.list"
printf 'libjpeg-turbo 1:2.1.5-2\nlibpng1.6 1.6.39-2+deb12u6\n' > "$root/archive"
echo "E: Conflicting values set for option Signed-By regarding source http://deb.debian.org/debian/ bookworm" \
    > "$root/archive.refused"
run_codecs "$root"
expect_equal "refused entry: stops, and the entry is gone" "1|" "$status|$(ls "$root/etc/apt/sources.list.d")"
expect_contains "refused entry: apt's own text" "$output" "E: Conflicting values set for option Signed-By"
expect_contains "refused entry: says it was taken back" "$output" \
    "apt refused the deb-src entry $root/etc/apt/sources.list.d/ostrel-bookworm-src.list (apt's answer above), so it was removed again"

root=$(fixture run-moved)
cp "$scratch/deb-src-one-stanza/etc/apt/sources.list.d/debian.sources" "$root/etc/apt/sources.list.d/"
printf 'libjpeg-turbo 1:2.1.5-2\nlibpng1.6 1.6.40-1\n' > "$root/archive"
run_codecs "$root"
expect_equal "upstream moved: stops, adds nothing, fetches nothing" "1||" \
    "$status|$(compgen -G "$root/etc/apt/sources.list.d/ostrel*")|$(cat "$STUB_CALLS")"
expect_contains "upstream moved: names found and expected" "$output" \
    "libpng1.6: Debian offers upstream release 1.6.40 (1.6.40-1), expected 1.6.39"

root=$(fixture run-no-record)
cp "$scratch/deb-src-one-stanza/etc/apt/sources.list.d/debian.sources" "$root/etc/apt/sources.list.d/"
: > "$root/archive"
run_codecs "$root"
expect_equal "no source record: updates the lists once, then stops" "1|update -qq" "$status|$(cat "$STUB_CALLS")"
expect_contains "no source record: says why" "$output" "libjpeg-turbo: apt has no source record of it"

finish
