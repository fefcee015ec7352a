#!/usr/bin/env bash
# Builds the resolver fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in their own build folder and runs each for a
# bounded time from the saved site replies. Any crash or sanitizer report
# fails the suite. FUZZ_SECONDS sets the time per target (default 20).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
SECONDS_EACH=${FUZZ_SECONDS:-20}
cmake -S flickport/resolvers/fuzz -B "$BUILD_DIR" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" -j3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fuzz_dir=flickport/resolvers/fuzz
data_dir=flickport/resolvers/tests/data
for name in site_parsers reply_reader site_chain; do
  target=${name}_fuzz
  corpus="$work/$target"
  mkdir -p "$corpus"
  cp "$data_dir"/* "$corpus/"
  if [ "$name" = reply_reader ]; then
    # Replies around the saved bodies: sized with a gzip body, and chunked.
    for f in "$data_dir"/*; do
      packed=$(mktemp -p "$work")
      gzip -9 -n -c "$f" >"$packed"
      { printf '\001HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n' "$(stat -c %s "$packed")"
        cat "$packed"; } >"$corpus/gz-$(basename "$f")"
      { printf '\000HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n%x;ext\r\n' "$(stat -c %s "$f")"
        cat "$f"; printf '\r\n0\r\n\r\n'; } >"$corpus/chunked-$(basename "$f")"
    done
  fi
  echo "== $target (${SECONDS_EACH}s)"
  log="$work/$target.log"
  if ! "$BUILD_DIR/$target" "$corpus" -dict="$fuzz_dir/$name.dict" -max_total_time="$SECONDS_EACH" \
      -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 -artifact_prefix="$BUILD_DIR/" >"$log" 2>&1; then
    tail -n 80 "$log" >&2
    echo "$target failed; the input that did it is in $BUILD_DIR (crash-*, oom-*, timeout-*)" >&2
    exit 1
  fi
  grep -E '^Done|peak_rss' "$log"
done
