#!/usr/bin/env bash
# Installs the Debian 12 packages that cross-building the Windows module and checking it under Wine
# need, asking apt only for what is missing.
source "$(dirname "$0")/../lib/report-errors.sh"
source "$(dirname "$0")/../lib/debian-packages.sh"

packages=(
    cmake ninja-build dpkg-dev
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    libz-mingw-w64-dev
    juce-modules-source
    wine wine64
)

step "Installing the packages that the Windows module and its checks need"
install_missing_packages "${packages[@]}"
