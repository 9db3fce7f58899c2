#!/usr/bin/env bash
# Builds and runs every test: the unit tests and the tests through the real
# VST3 bundle (GUI tests under a virtual X display), then the unit tests again
# in an AddressSanitizer + UndefinedBehaviorSanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=$(nproc)

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/test -j "$jobs"
xvfb-run -a -s "-screen 0 1600x900x24" ctest --test-dir build/test --output-on-failure -j "$jobs"

sanitize_flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTREL_BUILD_HOST=OFF \
    -DCMAKE_C_FLAGS="$sanitize_flags" -DCMAKE_CXX_FLAGS="$sanitize_flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build build/sanitize -j "$jobs" --target OstrelUnitTests
# Under the virtual display too, so the editor's menus and call-outs are opened and closed under ASan.
# GCC 12's standard library frees the temporary buffer of std::stable_sort (which the framework's
# focus order uses) with a sized delete that ASan takes for a mismatch: not a fault of ours.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:alloc_dealloc_mismatch=0 UBSAN_OPTIONS=print_stacktrace=1 \
    xvfb-run -a -s "-screen 0 1600x900x24" ctest --test-dir build/sanitize --output-on-failure -j "$jobs"
