#!/usr/bin/env bash
# Builds Ostrel and the benchmark in Release and renders the same note patterns
# through Ostrel.vst3 and the peer synthesiser (synthv1, LV2), printing the CPU
# time of each, then what Ostrel's editor costs. Arguments go to the benchmark,
# e.g. --reps 3 --seconds 5, or --editor-only.
# JOBS sets the build's parallel jobs (default: all cores).
cd "$(dirname "$0")/.."
source scripts/lib/report-errors.sh
source scripts/lib/debian-packages.sh

scripts/install-deps.sh

peer_package=synthv1-lv2
if ! dpkg-query -W -f='${Status}' "$peer_package" 2>/dev/null | grep -q "install ok installed"; then
    step "Installing the peer synthesiser: $peer_package"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "$peer_package"
fi

step "Building Ostrel and the benchmark in Release"
build_dir=build/bench
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOSTREL_BUILD_TESTS=OFF
cmake --build "$build_dir" -j "${JOBS:-$(nproc)}" --target OstrelBench

# The peer's DSP library brings up a Qt application; without a display it needs the offscreen platform.
# The editor is measured on a virtual display of the benchmark's own, the same on every machine.
step "Running the benchmark"
QT_QPA_PLATFORM=offscreen xvfb-run -a -s "-screen 0 1600x900x24" "$build_dir/bench/ostrel-bench" "$@"
