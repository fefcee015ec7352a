#!/usr/bin/env bash
# Builds Casemoor's layers and their tests under AddressSanitizer with
# UndefinedBehaviorSanitizer in their own build folder and runs the tests
# there (offscreen, as in the main build).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/sanitizer-suite.sh
source tools/sanitizer-suite.sh
run_suite build-asan-casemoor address,undefined Casemoor -DBUILD_FLICKPORT=OFF
