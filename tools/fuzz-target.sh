# Sourced by the fuzz scripts: run_target runs one libFuzzer target of
# $BUILD_DIR for $SECONDS_EACH seconds, with its corpus under $work.
#
# run_target NAME DICT SEEDS_DIR [extra libFuzzer options...]; the corpus
# folder $work/NAME_fuzz may already hold more seeds. Inputs that once failed
# are kept beside the dictionary in regressions/NAME_fuzz.
run_target() {
  local target=$1_fuzz dict=$2 seeds=$3
  shift 3
  local corpus="$work/$target" log="$work/$target.log"
  mkdir -p "$corpus"
  cp "$seeds"/* "$corpus/"
  local fixtures
  fixtures="$(dirname "$dict")/regressions/$target"
  if [ -d "$fixtures" ] && [ -n "$(ls -A "$fixtures")" ]; then
    echo "== $target: inputs that once failed"
    "$BUILD_DIR/$target" "$@" "$fixtures"/* >"$log" 2>&1 || {
      tail -n 80 "$log" >&2; echo "$target fails on a kept input in $fixtures" >&2; exit 1; }
  fi
  echo "== $target (${SECONDS_EACH}s)"
  if ! "$BUILD_DIR/$target" "$corpus" -dict="$dict" -max_total_time="$SECONDS_EACH" \
      -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 -artifact_prefix="$BUILD_DIR/" "$@" >"$log" 2>&1; then
    tail -n 80 "$log" >&2
    echo "$target failed; the input that did it is in $BUILD_DIR (crash-*, oom-*, timeout-*)" >&2
    exit 1
  fi
  grep -E '^Done|peak_rss' "$log"
}
