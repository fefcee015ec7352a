#!/usr/bin/env bash
# Fails when a C or C++ file of the tree is not laid out as .clang-format
# says (Debian's clang-format 14), naming each such file; `clang-format -i
# FILE` fixes one. The files are git's tracked ones; outside a clone, every
# source but the build folders'.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z -- '*.c' '*.cpp' '*.h')
else
  mapfile -d '' files < <(find . \( -path './build*' -o -path './.*' -o -path ./casemoor-home \) -prune -o \
    -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print0)
fi
# Without files clang-format would read standard input.
[ ${#files[@]} -gt 0 ] || { echo "no C or C++ files found" >&2; exit 1; }
if ! report=$(clang-format --dry-run -Werror "${files[@]}" 2>&1); then
  named=$(grep -E '^[^ ]+:[0-9]+:[0-9]+: error:' <<<"$report" | cut -d: -f1 | sort -u || true)
  if [ -z "$named" ]; then
    echo "$report" >&2
  else
    sed 's/^/not formatted: /' <<<"$named" >&2
    echo "$(clang-format --version): run clang-format -i on the files above" >&2
  fi
  exit 1
fi
echo "== ${#files[@]} C and C++ files formatted as .clang-format says"
