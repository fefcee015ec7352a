#!/usr/bin/env bash
# Configures the main build folder ($1) as ./test.sh and ./run.sh both use
# it, so that either builds on what the other compiled instead of compiling
# Casemoor again under other flags. Further arguments go to cmake.
# Line tables are enough for a backtrace and compile far faster than full
# debug information; the tests' own code needs no optimisation. A compiler
# warning fails the build.
set -euo pipefail
dir=$1
shift
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DTEST_COMPILE_OPTIONS=-O0 "$@"
