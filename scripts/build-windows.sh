#!/usr/bin/env bash
# Cross-builds the Windows x86-64 module, Ostrel.vst3/Contents/x86_64-win/Ostrel.vst3, in Release with
# Debian's MinGW-w64 toolchain, and with --host also the console host ostrel-host.exe that the tests run
# under Wine. Installs what it needs; the image codecs are built once and kept in ~/.cache/ostrel.
#
# BUILD_DIR sets the build directory (default: build/windows); JOBS the parallel jobs (default: all cores).
cd "$(dirname "$0")/.."
source scripts/lib/report-errors.sh

targets=(Ostrel_VST3)
for argument in "$@"; do
    case "$argument" in
        --host) targets+=(OstrelHost) ;;
        *) echo "usage: scripts/build-windows.sh [--host]" >&2; exit 2 ;;
    esac
done

scripts/windows/install-deps.sh
step "Building the image codecs for Windows (once; kept in the cache)"
codecs=$(scripts/windows/build-codecs.sh | tail -n 1)

step "Cross-building the Windows module${targets[1]:+ and the console host}"
# The cross build cannot search the build machine's multiarch directory: point it at Debian's JUCE.
juce_config=$(dpkg -L juce-modules-source | grep '/JUCEConfig.cmake$' || true)
[ -n "$juce_config" ] || fail "juce-modules-source has no JUCEConfig.cmake"
juce_dir=$(dirname "${juce_config%%$'\n'*}")

# No link-time optimisation: JUCE compiles its modules as big COFF objects under MinGW, and binutils'
# LTO plugin cannot read those. The arithmetic is the same either way.
build_dir=${BUILD_DIR:-build/windows}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/mingw-w64-x86_64.cmake" \
    -DJUCE_DIR="$juce_dir" -DOSTREL_WINDOWS_CODECS_PREFIX="$codecs" \
    -DOSTREL_BUILD_TESTS=OFF -DOSTREL_LTO=OFF
cmake --build "$build_dir" -j "${JOBS:-$(nproc)}" --target "${targets[@]}"

echo "Built $build_dir/Ostrel_artefacts/Release/VST3/Ostrel.vst3 (Contents/x86_64-win/Ostrel.vst3)"
