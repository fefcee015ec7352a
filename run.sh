#!/usr/bin/env bash
# Installs what is missing, builds, creates data/inforeport.mdb when there is
# none, and starts Casemoor in this folder.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" -j"$(nproc)" --target casemoor casemoor-initdb casemoor_data
mkdir -p data
if [ ! -e data/inforeport.mdb ]; then
  "$BUILD_DIR"/casemoor/casemoor-initdb data/inforeport.mdb
fi
exec "$BUILD_DIR"/casemoor/casemoor "$@"
