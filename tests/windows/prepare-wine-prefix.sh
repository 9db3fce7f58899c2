#!/usr/bin/env bash
# Makes a Wine prefix ready for the Windows checks and keeps its server running for a while after the last
# program ends, so that each check starts its program in a fraction of a second.
set -euo pipefail

export WINEPREFIX=$1
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
export WINEDEBUG=-all

mkdir -p "$WINEPREFIX"
# A server that stays for two minutes after its last program; one that runs already is left be.
wineserver --persistent=120 > /dev/null 2>&1 || true
wineboot --init > /dev/null 2>&1
echo "Wine prefix ready: $WINEPREFIX"
