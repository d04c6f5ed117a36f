#!/usr/bin/env bash
# Installs what is missing, builds ZYK into build/, then compiles and runs
# examples/HELLO.PAS with it.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
tools/install-deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)"
work=$(mktemp -d)
cp examples/HELLO.PAS "$work/"
(cd "$work" && PATH="$root/build/bin:$PATH" zyk -Bx HELLO.PAS && ./HELLO.EXE)
