#!/usr/bin/env bash
# Installs the Debian 12 packages the program, its tests and benchmarks need
# (only those missing).
set -euo pipefail
packages=(
    cmake ninja-build g++ lld ccache pkg-config
    qt6-base-dev libqt6sql6-sqlite libpq-dev libgl-dev
    libsodium-dev libxlsxwriter-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    postgresql poppler-utils unzip xvfb xauth fonts-liberation2
    libcurl4-openssl-dev python3-aiosmtpd
    libfprint-2-dev libglib2.0-dev
    libx11-dev libxss-dev
    libhunspell-dev hunspell-en-us hunspell-en-med hunspell-tools
    qt6-multimedia-dev libpocketsphinx-dev pocketsphinx-en-us pocketsphinx-testdata
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" = 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
