#!/bin/sh
# objcompare.sh NAME.o NAME.ASM : assembles NAME.ASM with NASM and compares
# its object with NAME.o (the compiler's own) by `objdump -d -r -t`: every
# instruction byte and relocation, and the symbol table as a sorted set.
# The file symbol and the column layout of objdump are normalised away.
# Prints the first differences and exits 1 when the objects differ.
set -e
ours=$1
asm=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
nasm -f elf32 -w-all -I "$(dirname -- "$asm")/" -o "$tmp/nasm.o" "$asm"
dump() {
  # Disassembly and relocations, in order; then the sorted symbol table
  # without the file symbol. The header names the file and goes.
  objdump -d -r -z "$1" | sed -n '/^Disassembly/,$p' > "$2.dis"
  objdump -s -j .data "$1" 2>/dev/null | sed -n '/^Contents/,$p' >> "$2.dis" || true
  objdump -t "$1" | sed -n '/^SYMBOL TABLE/,$p' | grep -v ' df \*ABS\*' | sort > "$2.sym"
  objdump -h "$1" | awk '$2 ~ /^\./ {print $2, $3}' > "$2.sec"
}
dump "$tmp/nasm.o" "$tmp/n"
dump "$ours" "$tmp/z"
status=0
for part in dis sym sec; do
  if ! cmp -s "$tmp/n.$part" "$tmp/z.$part"; then
    echo "objects differ ($part): $ours vs nasm $asm"
    diff "$tmp/n.$part" "$tmp/z.$part" | head -20
    status=1
  fi
done
exit $status
