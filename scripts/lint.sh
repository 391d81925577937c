#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over the system's sources in src/
# with the compile commands of a configured build folder, by default
# build/plain. Any finding fails the command.
# Usage: scripts/lint.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/plain}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "lint: no $build/compile_commands.json (configure the build first)" >&2
  exit 2
fi
cd "$root"
mapfile -t sources < <(git ls-files 'src/*.cpp')
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
# The build's flags are GCC's: clang-tidy need not know every warning option.
printf '%s\n' "${sources[@]}" |
  xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option >"$out" 2>&1 ||
  status=$?
grep -v -E '^[0-9]+ (warnings?|errors?)( and [0-9]+ errors?)? generated\.$' "$out" || true
if [ "$status" -ne 0 ]; then
  echo "lint: clang-tidy found problems" >&2
  exit 1
fi
echo "lint: ${#sources[@]} sources clean"
