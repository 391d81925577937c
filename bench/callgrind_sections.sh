#!/bin/sh
# Runs a benchmark that dumps its sections with CALLGRIND_DUMP_STATS_AT
# ("<name> x<count>") under callgrind and prints each section's instructions
# per operation. Usage: callgrind_sections.sh path/to/gui_change_bench
set -eu
[ $# -ge 1 ] || { echo "usage: $0 benchmark [arguments]" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out/cg.%p" "$@" >/dev/null 2>"$out/valgrind.log" || {
    cat "$out/valgrind.log" >&2
    exit 1
}
for f in $(cd "$out" && ls | grep '^cg\.[0-9]*\.[0-9]*$' | sort -t. -k3,3n); do
    awk '/^desc: Trigger: Client Request: / { sub(/^desc: Trigger: Client Request: /, ""); name = $0 }
         /^summary: / { total = $2 }
         END {
             count = 1
             if (match(name, / x[0-9]+$/)) { count = substr(name, RSTART + 2); name = substr(name, 1, RSTART - 1) }
             printf "%-48s %12.3f M instructions\n", name, total / count / 1e6
         }' "$out/$f"
done
