#!/bin/sh
# Checks the system unit's portable routines with the reference Pascal
# compiler: cuts the text between the PORTABLE markers out of rtl/SYSTEM.PAS,
# builds tests/rtl/fmt_test.pas around it and runs it.
# usage: run_fpc_checks.sh <source tree> <work directory>
set -e
src=${1:?source tree}
work=${2:?work directory}
mkdir -p "$work"
sed -n '/{ PORTABLE-BEGIN }/,/{ PORTABLE-END }/p' "$src/rtl/SYSTEM.PAS" > "$work/sysport.inc"
if ! grep -q 'PORTABLE-END' "$work/sysport.inc"; then
  echo "portable markers missing in rtl/SYSTEM.PAS" >&2
  exit 1
fi
cp "$src/tests/rtl/fmt_test.pas" "$work/fmt_test.pas"
cd "$work"
fpc -Mobjfpc -O1 -vew fmt_test.pas > fpc.log 2>&1 || { cat fpc.log; exit 1; }
./fmt_test
