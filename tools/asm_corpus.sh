#!/usr/bin/env bash
# Compiles every end-to-end program (and the system unit) with the zyk in
# BIN at the e2e settings and keeps the generated .ASM/.ASI files under OUT,
# one folder per setting. Two such trees compared with `diff -r` show whether
# a change altered generated code:
#   tools/asm_corpus.sh build-old/bin /tmp/old; tools/asm_corpus.sh build/bin /tmp/new
#   diff -r /tmp/old /tmp/new
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BIN OUT" >&2; exit 2; }
bin=$(cd "$1" && pwd)
out=$2
src=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
settings=("default:" "max:-Ox" "pentA1:-Ox -OpPent -A1")
for s in "${settings[@]}"; do
  label=${s%%:*}; opts=${s#*:}
  for pas in "$src"/tests/e2e/programs/*.PAS "$src"/tests/e2e/fpc/*.PAS "$src"/rtl/SYSTEM.PAS; do
    name=$(basename "$pas" .PAS)
    work=$(mktemp -d)
    cp "$pas" "$work/"
    flags=$opts
    [ "$name" = SYSTEM ] && flags="$opts -Cs"
    # shellcheck disable=SC2086
    (cd "$work" && PATH="$bin:$PATH" timeout 60 zyk $flags "$name.PAS" >/dev/null 2>&1) || true
    mkdir -p "$out/$label"
    for f in "$work"/*.ASM "$work"/*.ASI; do
      [ -e "$f" ] && cp "$f" "$out/$label/$name.$(basename "$f")"
    done
    rm -rf "$work"
  done
done
echo "$(find "$out" -type f | wc -l) files in $out"
