#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
# A test that would skip for want of an outside program fails instead,
# naming it, here and in the suites below.
export REQUIRE_TEST_TOOLS=1
./tools/check-format.sh
BUILD_DIR=${BUILD_DIR:-build}
# The benchmarks are built too, so that they keep compiling; they are run by
# hand. A compiler warning fails the build, here and in the suites below.
./tools/configure-build.sh "$BUILD_DIR" -DBUILD_BENCH=ON
cmake --build "$BUILD_DIR" -j"$(nproc)"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)" --timeout 300

# Further suites (sanitizer builds of both products, bounded fuzz runs) each
# keep their own script so they can also be run alone.
for extra in tools/test-*.sh; do
  [ -e "$extra" ] || continue
  echo "== $extra"
  bash "$extra"
done
