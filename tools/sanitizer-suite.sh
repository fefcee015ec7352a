# Sourced by the sanitizer scripts: run_suite builds one product's tests
# under the given sanitizers in their own build folder and runs them there.
#
# run_suite DIR SANITIZERS NAME [cmake options...]; the options choose the
# product (-DBUILD_CASEMOOR=OFF, -DBUILD_FLICKPORT=OFF).
export JOBS=${JOBS:-$(nproc)}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}

run_suite() {
  local dir=$1 sanitize=$2 name=$3
  shift 3
  echo "== $name tests under -fsanitize=$sanitize ($dir)"
  # -O1 with line tables only: sanitizer-friendly code that compiles quickly;
  # the tests' own code without optimisation. Only the tests are repeated: no
  # header checks, no benchmarks. Each folder compiles as one unit, so a
  # name private to a source that another source of its folder repeats fails
  # here, wherever the main build's units happen to split the folder.
  cmake -S . -B "$dir" -G Ninja -DCHECK_HEADERS=OFF -DBUILD_BENCH=OFF -DWARNINGS_AS_ERRORS=ON \
    -DCMAKE_UNITY_BUILD_BATCH_SIZE=0 \
    -DSANITIZE="$sanitize" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DTEST_COMPILE_OPTIONS=-O0 "$@" >/dev/null
  cmake --build "$dir" -j"$JOBS"
  ctest --test-dir "$dir" --output-on-failure -j"$JOBS" --timeout 300
}
