#!/bin/sh
# gen_program.sh LINES : writes to standard output a program of about LINES
# lines that ZYK and Free Pascal both compile: blocks of twenty lines, each
# a global variable and a routine with locals, arithmetic, branches, a case,
# three kinds of loop and a call of the routine before it; the main block
# calls the last one and prints a checksum, so the two builds can be checked
# against each other.
set -eu
lines=${1:?usage: gen_program.sh LINES}
awk -v lines="$lines" 'BEGIN {
  blocks = int((lines - 7) / 20);
  if (blocks < 1) blocks = 1;
  print "program Bench;";
  print "var V0: LongInt;";
  print "procedure P0(a: LongInt); begin V0 := V0 + a end;";
  for (i = 1; i <= blocks; i++) {
    printf "var V%d: LongInt;\n", i;
    printf "procedure P%d(a: LongInt);\n", i;
    print  "var l, m: LongInt;";
    print  "begin";
    printf "  l := a * %d + V%d;\n", i % 7 + 2, i - 1;
    print  "  m := l mod 7;";
    printf "  if l > %d then l := l - %d else l := l + 1;\n", i % 100 + 50, i % 13 + 1;
    print  "  while l > 1000 do l := l div 2;";
    print  "  case m of";
    print  "    0: l := l + 1;";
    print  "    1: l := l - 1;";
    printf "    2: l := l * %d\n", i % 5 + 2;
    print  "  else l := l + m end;";
    print  "  for m := 1 to 3 do l := l + m;";
    printf "  if (l > 10) and (a < %d) then l := l - 3;\n", i + 1000;
    print  "  repeat l := l - 1 until l < 500;";
    printf "  V%d := l + V%d;\n", i, i;
    printf "  P%d(a + 1)\n", i - 1;
    print  "end;";
    print  "";
  }
  printf "begin\n  P%d(1);\n  writeln(V0 + V%d)\nend.\n", blocks, blocks;
}'
