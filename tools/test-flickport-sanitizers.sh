#!/usr/bin/env bash
# Builds the Flickport library, the download library and their tests under
# AddressSanitizer with UndefinedBehaviorSanitizer, and under ThreadSanitizer,
# each in its own build folder, and runs their tests there.
set -euo pipefail
cd "$(dirname "$0")/.."
export JOBS=${JOBS:-$(nproc)}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}

run_suite() {
  local dir=$1 sanitize=$2
  echo "== Flickport tests under -fsanitize=$sanitize ($dir)"
  # -O1 with line tables only: sanitizer-friendly code that compiles quickly.
  cmake -S . -B "$dir" -G Ninja -DBUILD_CASEMOOR=OFF -DCHECK_HEADERS=OFF -DSANITIZE="$sanitize" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" >/dev/null
  cmake --build "$dir" -j"$JOBS"
  ctest --test-dir "$dir" --output-on-failure -j"$JOBS" --timeout 300
}

if [ "${1:-}" = "--thread-only" ]; then
  run_suite build-tsan thread
  exit
fi
run_suite build-asan address,undefined
# Some kernels map memory where ThreadSanitizer cannot work; without address
# randomisation (setarch -R) it always can.
if setarch "$(uname -m)" -R true 2>/dev/null; then
  setarch "$(uname -m)" -R "$0" --thread-only
else
  run_suite build-tsan thread
fi
