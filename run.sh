#!/usr/bin/env bash
# Installs what is missing, builds, installs Casemoor into its installation
# folder (CASEMOOR_HOME, default casemoor-home/ here), creates
# data/inforeport.mdb there when there is none, and starts Casemoor with that
# folder as its working folder: every file of one installation in one place.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh casemoor
BUILD_DIR=${BUILD_DIR:-build}
INSTALL_DIR=$(realpath -m "${CASEMOOR_HOME:-casemoor-home}")
# The same configure as ./test.sh's: neither compiles Casemoor again after the other.
./tools/configure-build.sh "$BUILD_DIR"
cmake --build "$BUILD_DIR" -j"$(nproc)" --target casemoor casemoor-initdb casemoor_data
cmake --install "$BUILD_DIR" --component casemoor --prefix "$INSTALL_DIR" >/dev/null

# A database kept in data/ here, and "password.txt" kept in the build folder,
# move once to the default installation, readable by their owner only
# (Casemoor also tightens a database it opens).
if [ -z "${CASEMOOR_HOME:-}" ] && [ -e data/inforeport.mdb ] && [ ! -e "$INSTALL_DIR/data/inforeport.mdb" ]; then
  for f in data/inforeport.mdb data/inforeport.mdb-wal data/inforeport.mdb-shm; do
    if [ -e "$f" ]; then
      mv "$f" "$INSTALL_DIR/data/"
      chmod go-rwx "$INSTALL_DIR/data/$(basename "$f")"
    fi
  done
  if [ -e "$BUILD_DIR/casemoor/password.txt" ] && [ ! -e "$INSTALL_DIR/password.txt" ]; then
    mv "$BUILD_DIR/casemoor/password.txt" "$INSTALL_DIR/"
    chmod go-rwx "$INSTALL_DIR/password.txt"
  fi
  echo "The database was moved to $INSTALL_DIR/data/inforeport.mdb"
fi

cd "$INSTALL_DIR"
if [ ! -e data/inforeport.mdb ]; then
  ./casemoor-initdb data/inforeport.mdb
fi
exec ./casemoor "$@"
