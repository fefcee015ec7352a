#!/usr/bin/env bash
# Builds the workbook reader's fuzz target with clang (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) in its own build folder and
# runs it for a bounded time from the sample workbooks, both formats, and a
# few sheet parts. Any crash or sanitizer report fails the suite.
# FUZZ_SECONDS sets the time (default 20).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}-casemoor
SECONDS_EACH=${FUZZ_SECONDS:-20}
fuzz_dir=casemoor/exchange/fuzz
cmake -S "$fuzz_dir" -B "$BUILD_DIR" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" -j3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
corpus="$work/corpus"
mkdir -p "$corpus"
# Whole files start with a 0 byte; sheet parts with 1 (see the target).
n=0
for f in casemoor/platform/tests/data/*.xls casemoor/platform/tests/data/*.xlsx casemoor/data/*.xlsx \
         "$fuzz_dir"/regressions/*; do
  [ -e "$f" ] || continue
  n=$((n + 1))
  { printf '\000'; cat "$f"; } >"$corpus/file-$n"
done
printf '\001<row r="23"><c r="BA23" s="1"><v>40550</v></c><c t="s"><v>0</v></c></row>\000<si><r><t>公安</t></r><rPh><t>g</t></rPh></si>\000<numFmts><numFmt numFmtId="164" formatCode="yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;"/></numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="164"/></cellXfs>' >"$corpus/sheet-1"
printf '\001<row r="13"><c r="A13" t="inlineStr"><is><t>公安</t></is></c><c r="C13"><v>1</v></c><c r="D13"><v>2.5</v></c></row><row r="57"><c r="A57" t="str"><v>合计</v></c></row>' >"$corpus/sheet-2"

target=workbook_reader_fuzz
echo "== $target (${SECONDS_EACH}s)"
log="$work/$target.log"
if ! "$BUILD_DIR/$target" "$corpus" -dict="$fuzz_dir/workbook.dict" -max_total_time="$SECONDS_EACH" \
    -max_len=65536 -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 -artifact_prefix="$BUILD_DIR/" >"$log" 2>&1; then
  tail -n 80 "$log" >&2
  echo "$target failed; the input that did it is in $BUILD_DIR (crash-*, oom-*, timeout-*)" >&2
  exit 1
fi
grep -E '^Done|peak_rss' "$log"
