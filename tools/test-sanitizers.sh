#!/usr/bin/env bash
# Builds both products (Casemoor's layers, the Flickport library, the download
# library) and their tests under AddressSanitizer with
# UndefinedBehaviorSanitizer in one build folder, and Flickport under
# ThreadSanitizer in another, and runs the tests there (Casemoor's offscreen,
# as in the main build).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/sanitizer-suite.sh
source tools/sanitizer-suite.sh

if [ "${1:-}" = "--thread-only" ]; then
  run_suite build-tsan thread Flickport -DBUILD_CASEMOOR=OFF
  exit
fi
run_suite build-asan address,undefined "Casemoor and Flickport"
# Some kernels map memory where ThreadSanitizer cannot work; without address
# randomisation (setarch -R) it always can.
if setarch "$(uname -m)" -R true 2>/dev/null; then
  setarch "$(uname -m)" -R "$0" --thread-only
else
  run_suite build-tsan thread Flickport -DBUILD_CASEMOOR=OFF
fi
