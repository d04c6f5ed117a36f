#!/bin/sh
# Writes NAME.out (and NAME.exit for a non-zero exit code) for the programs
# of this directory by compiling them with Free Pascal (fpc -Mobjfpc) and
# running them in a scratch directory, with NAME.in as standard input and
# NAME.args as command-line arguments when present. The outputs are always
# taken from Free Pascal, never edited.
# usage: make_expected.sh [NAME ...]   (default: every NAME.PAS here)
set -e
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
[ $# -gt 0 ] || set -- $(ls *.PAS | sed 's/\.PAS$//')
for name in "$@"; do
  work=$(mktemp -d)
  cp "$name.PAS" "$work/"
  ( cd "$work" && fpc -Mobjfpc -o"$name.ref" "$name.PAS" > fpc.log 2>&1 ) ||
    { cat "$work/fpc.log"; rm -rf "$work"; echo "$name: fpc failed" >&2; exit 1; }
  input=/dev/null
  [ -f "$name.in" ] && input="$here/$name.in"
  args=
  [ -f "$name.args" ] && args=$(cat "$name.args")
  set +e
  ( cd "$work" && "./$name.ref" $args < "$input" > out.txt 2> /dev/null )
  rc=$?
  set -e
  cp "$work/out.txt" "$name.out"
  if [ "$rc" -ne 0 ]; then echo "$rc" > "$name.exit"; else rm -f "$name.exit"; fi
  rm -rf "$work"
  echo "$name: exit $rc"
done
