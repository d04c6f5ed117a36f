#!/bin/sh
# Assembles the system unit's assembler routines (translated by
# asm_stubs.py) with NASM, links them with asm_driver.asm and runs the
# driver, which checks what the routines do.
# usage: run_asm_checks.sh <source tree> <work directory>
set -e
src=${1:?source tree}
work=${2:?work directory}
here="$src/tests/rtl"
mkdir -p "$work"
python3 "$here/asm_stubs.py" "$src/rtl/SYSTEM.PAS" "$work/rtl_asm.asm"
nasm -f elf32 -w+all -w+error -o "$work/rtl_asm.o" "$work/rtl_asm.asm"
nasm -f elf32 -w+all -w+error -o "$work/asm_driver.o" "$here/asm_driver.asm"
ld -m elf_i386 -o "$work/asm_driver" "$work/asm_driver.o" "$work/rtl_asm.o"
out=$("$work/asm_driver")
echo "$out"
# the first check writes through the system call wrapper itself
echo "$out" | grep -qx 'syscall write ok'
echo "$out" | grep -qx 'asm checks passed'
for kind in int float; do
  out=$("$work/asm_driver" $kind)
  echo "$kind: $out"
  echo "$out" | grep -qx 'signal checks passed'
done
