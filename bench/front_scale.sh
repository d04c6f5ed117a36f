#!/bin/sh
# Front-end scaling: generates programs of 10,000 and 100,000 lines (global
# constants, record types, variables and routines with locals, each routine
# calling the one before it) and times their compilation. With lookups that
# do not grow with the number of symbols, the large program takes about ten
# times as long as the small one.
#
#   bench/front_scale.sh [path/to/zyk] [lines...]
# The compiler defaults to build/bin/zyk; its directory must hold ZYK.INI.
# CALLS=no leaves the calls out (the routines then only read and write
# variables), which keeps the code generator's call handling out of the
# figures.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
zyk=${1:-$here/build/bin/zyk}
[ $# -gt 0 ] && shift
sizes=${*:-10000 100000}
zyk=$(cd "$(dirname "$zyk")" && pwd)/$(basename "$zyk")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/tests/data/symb/SYSTEM.PAS" "$work/"

# Ten lines per block; block i uses the constant, variable and routine of
# block i and calls the routine of block i-1.
generate() {
  awk -v lines="$1" -v calls="${CALLS:-yes}" 'BEGIN {
    blocks = int(lines / 10);
    print "program Scale;";
    print "procedure P0(a: LongInt; var b: Byte); begin b := 0 end;";
    for (i = 1; i <= blocks; i++) {
      printf "const C%d = %d;\n", i, i;
      printf "type T%d = record a: Byte; b: LongInt end;\n", i;
      printf "var V%d: LongInt; W%d: T%d;\n", i, i, i;
      printf "procedure P%d(a: LongInt; var b: Byte);\n", i;
      print  "var l: LongInt;";
      print  "begin";
      printf "  l := a + C%d; W%d.b := l;\n", i, i;
      printf "  V%d := l + V%d;\n", i, i;
      if (calls == "no") printf "  if a > 0 then b := 2\n";
      else printf "  if a > 0 then P%d(a - 1, b)\n", i - 1;
      print  "end;";
    }
    print "begin V1 := 0 end.";
  }' > "$work/SCALE.PAS"
}

now() { date +%s.%N; }

for n in $sizes; do
  generate "$n"
  total=$(wc -l < "$work/SCALE.PAS")
  start=$(now)
  (cd "$work" && ZYK=$(dirname "$zyk") "$zyk" SCALE > "$work/out.txt" 2>&1) || {
    cat "$work/out.txt"; exit 1; }
  end=$(now)
  awk -v n="$total" -v s="$start" -v e="$end" 'BEGIN { printf "%7d lines: %.3f s\n", n, e - s }'
done
