#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing Ostrel needs,
# asking apt only for what is missing.
source "$(dirname "$0")/lib/report-errors.sh"
source "$(dirname "$0")/lib/debian-packages.sh"

packages=(
    build-essential cmake ninja-build pkg-config
    juce-modules-source
    libasound2-dev libfreetype-dev libfontconfig1-dev libcurl4-openssl-dev
    libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxcursor-dev libgl-dev libxtst-dev
    libgtest-dev
    xvfb xauth fonts-dejavu-core
    # The editor's typeface where Arial is missing: the same metrics.
    fonts-liberation2
)

step "Installing the packages that building and testing need"
install_missing_packages "${packages[@]}"
