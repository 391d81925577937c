#!/usr/bin/env bash
# Checks that every tracked C and C++ file of the tree is formatted as its
# folder's .clang-format says (found by path, as clang-format -i would).
# Lists the files that are not and fails; changes nothing.
# Usage: scripts/check_format.sh [clang-format binary]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
format=${1:-clang-format}
cd "$root"
mapfile -t files < <(git ls-files '*.c' '*.cc' '*.cpp' '*.h' '*.hpp')
if [ "${#files[@]}" -eq 0 ]; then
  echo "format: no tracked sources found in $root" >&2
  exit 2
fi
status=0
printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 32 "$format" --dry-run --Werror || status=$?
if [ "$status" -ne 0 ]; then
  echo "format: files above differ from their .clang-format; fix with: clang-format -i FILE" >&2
  exit 1
fi
echo "format: ${#files[@]} files clean"
