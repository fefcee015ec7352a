#!/usr/bin/env bash
# Builds the workbook reader's fuzz target with clang (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) in its own build folder and
# runs it for a bounded time from the sample workbooks, both formats, and a
# few sheet parts, after replaying the inputs that once broke it
# (regressions/workbook_reader_fuzz). Any crash or sanitizer report fails it,
# and so does one allocation past 256 MB: a small input that makes the reader
# build far more than it holds shows up as a finding, well before the RSS
# limit.
# FUZZ_SECONDS sets the time (default 20).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}-casemoor
SECONDS_EACH=${FUZZ_SECONDS:-20}
fuzz_dir=casemoor/exchange/fuzz
cmake -S "$fuzz_dir" -B "$BUILD_DIR" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$BUILD_DIR" -j"${JOBS:-$(nproc)}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=tools/fuzz-target.sh
source tools/fuzz-target.sh
corpus="$work/seeds"
mkdir -p "$corpus"
# Whole files start with a 0 byte; sheet rows with 1; whole sheet parts, in
# their own encoding, with 2 (see the target).
n=0
for f in casemoor/spreadsheet/tests/data/*.xls casemoor/spreadsheet/tests/data/*.xlsx casemoor/data/*.xlsx; do
  [ -e "$f" ] || continue
  n=$((n + 1))
  { printf '\000'; cat "$f"; } >"$corpus/file-$n"
done
printf '\001<row r="23"><c r="BA23" s="1"><v>40550</v></c><c t="s"><v>0</v></c></row>\000<si><r><t>公安</t></r><rPh><t>g</t></rPh></si>\000<numFmts><numFmt numFmtId="164" formatCode="yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;"/></numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="164"/></cellXfs>' >"$corpus/sheet-1"
printf '\001<row r="13"><c r="A13" t="inlineStr"><is><t>公安</t></is></c><c r="C13"><v>1</v></c><c r="D13"><v>2.5</v></c></row><row r="57"><c r="A57" t="str"><v>合计</v></c></row>' >"$corpus/sheet-2"

part='<?xml version="1.0" encoding="UTF-16"?><worksheet><sheetData><row r="13"><c r="A13" t="inlineStr"><is><t>公安 𠀀</t></is></c><c r="C13"><v>1</v></c></row></sheetData></worksheet>'
{ printf '\002\377\376'; printf '%s' "$part" | iconv -f UTF-8 -t UTF-16LE; } >"$corpus/part-utf16le"
{ printf '\002\376\377'; printf '%s' "$part" | iconv -f UTF-8 -t UTF-16BE; } >"$corpus/part-utf16be"
printf '\002<?xml version="1.0" encoding="ISO-8859-1"?><worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>caf\351</t></is></c></row></sheetData></worksheet>' >"$corpus/part-latin1"

run_target workbook_reader "$fuzz_dir/workbook.dict" "$corpus" -max_len=65536 -malloc_limit_mb=256
