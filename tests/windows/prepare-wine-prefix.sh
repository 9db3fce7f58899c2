#!/usr/bin/env bash
# Makes a Wine prefix ready for the Windows checks and keeps its server running for a while after the last
# program ends, so that each check starts its program in a fraction of a second.
source "$(dirname "$0")/../../scripts/lib/report-errors.sh"

[ $# -eq 1 ] || fail "usage: prepare-wine-prefix.sh WINE_PREFIX_FOLDER"
export WINEPREFIX=$1
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
export WINEDEBUG=-all

mkdir -p "$WINEPREFIX"
# A server that stays for two minutes after its last program; one that runs already is left be.
wineserver --persistent=120 > /dev/null 2>&1 || true
step "Initialising the Wine prefix"
if ! wineboot_output=$(wineboot --init 2>&1); then
    echo "$wineboot_output" >&2
    fail "wineboot could not initialise $WINEPREFIX; its output is above"
fi
echo "Wine prefix ready: $WINEPREFIX"
