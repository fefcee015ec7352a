#!/usr/bin/env bash
# Builds the fuzz targets of the resolvers and of the proxies' relay with
# clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in their own
# build folder and runs each for a bounded time from its seeds (the saved site
# replies; the relay's own seeds), after replaying the inputs that once broke
# it. Any crash or sanitizer report fails the suite. FUZZ_SECONDS sets the
# time per target (default 20).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
SECONDS_EACH=${FUZZ_SECONDS:-20}
cmake -S flickport/resolvers/fuzz -B "$BUILD_DIR" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$BUILD_DIR" -j"${JOBS:-$(nproc)}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fuzz_dir=flickport/resolvers/fuzz
data_dir=flickport/resolvers/tests/data
# shellcheck source=tools/fuzz-target.sh
source tools/fuzz-target.sh

for name in site_parsers reply_reader site_chain; do
  target=${name}_fuzz
  corpus="$work/$target"
  mkdir -p "$corpus"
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
  run_target "$name" "$fuzz_dir/$name.dict" "$data_dir"
done

# The relay: a client's bytes and the upstream's answers on loopback sockets.
# Inputs stay small so that each side's bytes fit the socket buffers.
relay_dir=flickport/proxy/fuzz
run_target relay "$relay_dir/relay.dict" "$relay_dir/seeds" -max_len=16384
run_target relay_probe "$relay_dir/relay.dict" "$relay_dir/probe-seeds" -max_len=16384
