#!/usr/bin/env bash
# Builds Ostrel and the benchmark in Release and renders the same note patterns
# through Ostrel.vst3 and the peer synthesiser (synthv1, LV2), printing the CPU
# time of each, then what Ostrel's editor costs. Arguments go to the benchmark,
# e.g. --reps 3 --seconds 5, or --editor-only.
# JOBS sets the build's parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

peer_package=synthv1-lv2
if ! dpkg-query -W -f='${Status}' "$peer_package" 2>/dev/null | grep -q "install ok installed"; then
    echo "Installing the peer synthesiser: $peer_package"
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "$peer_package"
fi

build_dir=build/bench
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOSTREL_BUILD_TESTS=OFF
cmake --build "$build_dir" -j "${JOBS:-$(nproc)}" --target OstrelBench

# The peer's DSP library brings up a Qt application; without a display it needs the offscreen platform.
# The editor is measured on a virtual display of the benchmark's own, the same on every machine.
QT_QPA_PLATFORM=offscreen xvfb-run -a -s "-screen 0 1600x900x24" "$build_dir/bench/ostrel-bench" "$@"
