#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing
# (chromium drives the browser tests of the PAC proxy).
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libqt6sql6-sqlite libgl-dev
  libzip-dev libpugixml-dev zlib1g-dev
  libcurl4-openssl-dev libsodium-dev libsqlite3-dev
  qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei poppler-utils libxml2-utils xdg-utils
  clang libclang-rt-14-dev clang-format
  chromium
  nodejs
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
