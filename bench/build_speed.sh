#!/bin/sh
# Full build, side by side: generated programs (gen_program.sh) of 10,000,
# 100,000 and 300,000 lines built by `zyk -Bx` (compile, the compiler's own
# ELF object, link) and by `fpc -O2` (compile, assemble, link), each the best
# of RUNS runs in a fresh directory. Both programs are run and must print
# the same checksum.
#
#   bench/build_speed.sh [path/to/zyk] [lines...]
# The compiler defaults to build/bin/zyk; its directory must hold ZYK.INI,
# the system unit and zyklink (any build does). RUNS defaults to 3.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
zyk=${1:-$here/build/bin/zyk}
[ $# -gt 0 ] && shift
sizes=${*:-10000 100000 300000}
runs=${RUNS:-3}
bin=$(cd "$(dirname "$zyk")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v fpc >/dev/null || { echo "fpc not found" >&2; exit 1; }

now() { date +%s.%N; }

# best_of DIR COMMAND...: the shortest wall time of `runs` runs of COMMAND
# in a fresh copy of DIR's source (the program must be built every time).
best_of() {
  src=$1
  shift
  best=""
  i=0
  while [ "$i" -lt "$runs" ]; do
    rm -rf "$work/run"
    mkdir "$work/run"
    cp "$src" "$work/run/BENCH.PAS"
    start=$(now)
    (cd "$work/run" && PATH="$bin:$PATH" "$@" > "$work/log.txt" 2>&1) || {
      cat "$work/log.txt" >&2; exit 1; }
    end=$(now)
    t=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }')
    if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$t; fi
    i=$((i + 1))
  done
  echo "$best"
}

# The fixed cost of a build (start-up, the system unit, linking): a program
# of one block. The last column is the time per line beyond it.
"$here/bench/gen_program.sh" 27 > "$work/BENCH.PAS"
t0=$(best_of "$work/BENCH.PAS" timeout 600 "$bin/zyk" -Bx BENCH.PAS)
echo "fixed cost of zyk -Bx (a program of $(wc -l < "$work/BENCH.PAS") lines): ${t0}s"
printf '%8s  %9s  %9s  %6s  %12s  %12s  %12s\n' lines "zyk -Bx" "fpc -O2" ratio "zyk us/line" "fpc us/line" \
  "zyk net"
for n in $sizes; do
  "$here/bench/gen_program.sh" "$n" > "$work/BENCH.PAS"
  total=$(wc -l < "$work/BENCH.PAS")
  tz=$(best_of "$work/BENCH.PAS" timeout 600 "$bin/zyk" -Bx BENCH.PAS)
  outz=$(cd "$work/run" && ./BENCH.EXE)
  tf=$(best_of "$work/BENCH.PAS" timeout 600 fpc -O2 BENCH.PAS)
  outf=$(cd "$work/run" && ./BENCH)
  if [ "$outz" != "$outf" ]; then
    echo "the programs differ: zyk printed $outz, fpc $outf" >&2
    exit 1
  fi
  awk -v n="$total" -v z="$tz" -v f="$tf" -v z0="$t0" 'BEGIN {
    printf "%8d  %8.3fs  %8.3fs  %6.2f  %12.2f  %12.2f  %12.2f\n", n, z, f, f / z, z * 1e6 / n, f * 1e6 / n,
      (z - z0) * 1e6 / n }'
done
