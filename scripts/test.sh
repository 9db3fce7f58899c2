#!/usr/bin/env bash
# Builds and runs every test: the unit tests and the tests through the real
# VST3 bundle (GUI tests under a virtual X display), the Windows module
# cross-built and checked under Wine against the Linux one, then the unit tests and
# the editor's tests through the bundle again in a checked build (AddressSanitizer on
# the plug-in and the tests, UndefinedBehaviorSanitizer on our own sources and tests).
cd "$(dirname "$0")/.."
source scripts/lib/report-errors.sh

scripts/install-deps.sh

jobs=$(nproc)

step "Cross-building the Windows module and its console host"
BUILD_DIR=build/windows scripts/build-windows.sh --host

step "Building every test in Release"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Release -DOSTREL_WINDOWS_BUILD_DIR="$PWD/build/windows" \
    -DOSTREL_BUILD_BENCH=OFF
cmake --build build/test -j "$jobs"
step "Running every test (ctest, on a virtual display)"
xvfb-run -a -s "-screen 0 1600x900x24" ctest --test-dir build/test --output-on-failure -j "$jobs"

# At -O1 with line tables only, as the address sanitiser advises: at -O2 with full debug info the
# checked framework modules took several times as long to compile as the whole Release build's.
step "Building the unit tests and the bundle with the sanitisers"
checked_flags="-O1 -g1 -DNDEBUG"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTREL_BUILD_HOST=ON \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="$checked_flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$checked_flags" \
    -DOSTREL_BUILD_BENCH=OFF -DOSTREL_SANITIZE=ON
cmake --build build/sanitize -j "$jobs" --target OstrelUnitTests OstrelHostTests
# The unit tests under the virtual display too, so the editor's menus and call-outs open and close
# under ASan. A checked process is slow to start, so the tests run in one process per core (shards of
# the list), not one per test; the leak check at each exit covers every test of its shard.
step "Running the unit tests with the sanitisers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    xvfb-run -a -s "-screen 0 1600x900x24" scripts/run-shards.sh "$jobs" build/sanitize/OstrelUnitTests
# Through the bundle, the editor's tests only (each on a virtual display of its own): they open, drive
# and close the editor in a host, where freed panels would be touched; the renders are the unit tests'.
step "Running the editor's tests through the bundle with the sanitisers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/sanitize --output-on-failure -j "$jobs" -L host -R Editor
