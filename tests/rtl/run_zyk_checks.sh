#!/bin/sh
# Builds tests/rtl/rtl_prog.pas with ZYK (and its system unit) and with the
# reference Pascal compiler, runs both on the same input and compares their
# output and exit codes.
# usage: run_zyk_checks.sh <source tree> <directory of zyk, ZYK.INI, NASM.def> <work directory>
set -e
src=${1:?source tree}
bin=${2:?program directory}
work=${3:?work directory}
rm -rf "$work"
mkdir -p "$work/zyk" "$work/ref"
cp "$bin/ZYK.INI" "$bin/NASM.def" "$src/rtl/SYSTEM.PAS" "$work/zyk/"
cp "$src/tests/rtl/rtl_prog.pas" "$work/zyk/RTL_PROG.PAS"
cp "$src/tests/rtl/rtl_prog.pas" "$work/ref/rtl_prog.pas"
input='3 10 20 30
some text here
2.5
'
( cd "$work/ref" && fpc -Mobjfpc -orefprog rtl_prog.pas > fpc.log 2>&1 ) || { cat "$work/ref/fpc.log"; exit 1; }
# assembled (a NASM warning is an error) and linked as the LINUXNASM target's templates do it
( cd "$work/zyk" && "$bin/zyk" RTL_PROG > zyk.log 2>&1 &&
  nasm -f elf32 -w+all -w+error -o SYSTEM.o SYSTEM.ASM && nasm -f elf32 -w+all -w+error -o RTL_PROG.o RTL_PROG.ASM &&
  ld -m elf_i386 -e _main -o RTL_PROG.EXE RTL_PROG.o SYSTEM.o ) >> "$work/zyk/zyk.log" 2>&1 ||
  { cat "$work/zyk/zyk.log"; exit 1; }
set +e
( cd "$work/ref" && printf '%s' "$input" | ./refprog > out.txt 2> err.txt ); ref_rc=$?
( cd "$work/zyk" && printf '%s' "$input" | ./RTL_PROG.EXE > out.txt 2> err.txt ); zyk_rc=$?
set -e
if ! diff -u "$work/ref/out.txt" "$work/zyk/out.txt"; then
  echo "output differs" >&2
  exit 1
fi
if [ "$ref_rc" != "$zyk_rc" ]; then
  echo "exit code $zyk_rc, reference $ref_rc" >&2
  exit 1
fi
echo "rtl_prog: same output and exit code ($zyk_rc) as the reference"
