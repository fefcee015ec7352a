#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing. `install-deps.sh casemoor`
# installs what building and running Casemoor needs (./run.sh); without an
# argument it adds what the tests need (./test.sh). As root it runs apt-get,
# otherwise through sudo; with neither it prints the line for root and fails.
set -euo pipefail

# The tree's one configure finds both products' libraries and GoogleTest.
build=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libqt6sql6-sqlite libgl-dev
  libzip-dev libpugixml-dev zlib1g-dev
  libcurl4-openssl-dev libsodium-dev libsqlite3-dev
  libgtest-dev libgmock-dev
)
# Casemoor at run time: Qt's own translations, the Chinese font and the
# folder opener.
casemoor=(qt6-translations-l10n fonts-wqy-microhei xdg-utils)
# The tests and what they run: the benchmarks, pdftotext and xmllint reading
# output back, the sanitizer and fuzz builds (clang) and the format check,
# chromium for the PAC proxy's browser tests, node for its script, ffprobe
# (ffmpeg) for the generated videos, universal-ctags for what the map test
# reads as defined.
tests=(
  libbenchmark-dev universal-ctags
  poppler-utils libxml2-utils
  clang libclang-rt-14-dev clang-format
  chromium nodejs ffmpeg
)

case "${1:-all}" in
  casemoor) packages=("${build[@]}" "${casemoor[@]}") ;;
  all) packages=("${build[@]}" "${casemoor[@]}" "${tests[@]}") ;;
  *)
    echo "usage: $0 [casemoor]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0

install=(apt-get install -y -qq --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${install[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq
  # sudo drops the caller's environment; env carries the setting through.
  sudo env DEBIAN_FRONTEND=noninteractive "${install[@]}"
else
  echo "Installing the missing Debian packages needs root or sudo, and this user has neither; as root, run:" >&2
  echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
