#!/usr/bin/env bash
# Builds Ostrel.vst3 in Release, installs it into ~/.vst3 and renders a short
# demo through the installed bundle with our console host.
cd "$(dirname "$0")/.."
source scripts/lib/report-errors.sh

scripts/install-deps.sh

step "Building the plug-in and the console host in Release"
build_dir=build/release
jobs=$(nproc)
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOSTREL_BUILD_TESTS=OFF
cmake --build "$build_dir" -j "$jobs" --target Ostrel_VST3 OstrelHost

step "Installing Ostrel.vst3 into ~/.vst3"
bundle="$build_dir/Ostrel_artefacts/Release/VST3/Ostrel.vst3"
install_dir="$HOME/.vst3"
mkdir -p "$install_dir"
rm -rf "$install_dir/Ostrel.vst3"
cp -r "$bundle" "$install_dir/"
echo "Installed $install_dir/Ostrel.vst3"

# The plug-in's diagnostic trace goes to stderr; keep it beside the build. The phrase's chords stack up
# to six voices of the default patch, so "output | level" (parameter 183) at -6 dB leaves headroom; the
# render says so plainly if it clips all the same.
step "Rendering the demo through the installed bundle"
render_log="$build_dir/demo-render.log"
if ! "$build_dir/host/ostrel-host" render "$install_dir/Ostrel.vst3" --phrase --set 183=-6 --out ostrel-demo.wav \
    2> "$render_log"; then
    tail -n 20 "$render_log" >&2
    fail "the demo render failed; the end of its log is above, the whole of it in $render_log"
fi
echo "Rendered ostrel-demo.wav (plug-in trace in $render_log)"
