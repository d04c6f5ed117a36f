#!/bin/bash
# Run-time benchmark: builds every bench/programs/NAME.PAS with zyk at each
# optimisation level and with Free Pascal (fpc -Mobjfpc -O2), checks that all
# builds print the same, runs each build RUNS times and prints the median run
# time (processor time, user + system, which other load on the machine
# disturbs less than wall time) of each, the ratio of each zyk build over fpc
# and the geometric mean of the ratios per level.
#
#   bench/run.sh [path/to/zyk] [NAME ...]
# The compiler defaults to build/bin/zyk; its directory must hold ZYK.INI and
# zyklink. RUNS (default 5) sets the number of runs per build.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
zyk=${1:-$here/build/bin/zyk}
[ $# -gt 0 ] && shift
zyk=$(cd "$(dirname "$zyk")" && pwd)/$(basename "$zyk")
runs=${RUNS:-5}
names=${*:-$(cd "$here/bench/programs" && ls *.PAS | sed 's/\.PAS$//')}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The zyk levels, one per column: option text and column title.
levels="default|
-O2|-O2
-O3|-O3
-Ox|-Ox
-Ox-OpPent|-Ox -OpPent"

# run_once DIR EXE: appends the processor time of one run to DIR/times.
run_once() {
  local TIMEFORMAT='%3U %3S'
  { time (cd "$1" && timeout 300 "./$2" > /dev/null 2>&1) || { echo "$1/$2 failed" >&2; exit 1; }; } 2>> "$1/times"
}

# median DIR: the median of the times in DIR/times.
median() {
  awk '{ print $1 + $2 }' "$1/times" | sort -n | awk '{ t[NR] = $1 } END {
    m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2; printf "%.3f", m }'
}

# build_zyk NAME TITLE OPTIONS: compiles NAME into its own directory.
build_zyk() {
  dir=$work/$1/$2
  mkdir -p "$dir"
  cp "$here/bench/programs/$1.PAS" "$dir/"
  (cd "$dir" && PATH=$(dirname "$zyk"):$PATH timeout 300 "$zyk" $3 -Bx "$1.PAS" > build.log 2>&1) ||
    { cat "$dir/build.log" >&2; echo "zyk $3 failed on $1" >&2; exit 1; }
  echo "$dir"
}

build_fpc() {
  dir=$work/$1/fpc
  mkdir -p "$dir"
  cp "$here/bench/programs/$1.PAS" "$dir/"
  (cd "$dir" && fpc -Mobjfpc -O2 -o"$1.EXE" "$1.PAS" > build.log 2>&1) ||
    { cat "$dir/build.log" >&2; echo "fpc failed on $1" >&2; exit 1; }
  echo "$dir"
}

# Every build of a program first, checked against fpc's output; then RUNS
# rounds that run each build once in turn, so that a change in the load of
# the machine falls on all of them alike rather than on one.
results=$work/results
: > "$results"
for name in $names; do
  fdir=$(build_fpc "$name")
  (cd "$fdir" && timeout 300 "./$name.EXE" > out.txt 2>&1)
  dirs=$fdir
  while IFS='|' read -r title options; do
    zdir=$(build_zyk "$name" "$title" "$options")
    (cd "$zdir" && timeout 300 "./$name.EXE" > out.txt 2>&1) || true
    cmp -s "$zdir/out.txt" "$fdir/out.txt" ||
      { echo "$name ($title) prints other output than fpc" >&2; exit 1; }
    dirs="$dirs $zdir"
  done <<< "$levels"
  for dir in $dirs; do : > "$dir/times"; done
  i=0
  while [ "$i" -lt "$runs" ]; do
    for dir in $dirs; do run_once "$dir" "$name.EXE"; done
    i=$(( i + 1 ))
  done
  line=$name
  for dir in $dirs; do line="$line $(median "$dir")"; done
  echo "$line" >> "$results"
done

# Columns: name, fpc time, then one time per zyk level.
awk -v titles="$(echo "$levels" | cut -d'|' -f1 | tr '\n' ' ')" -v runs="$runs" '
BEGIN { nt = split(titles, title, " ") }
{
  n++; name[n] = $1; fpc[n] = $2
  for (k = 1; k <= nt; k++) { t[n, k] = $(k + 2); lg[k] += log(t[n, k] / $2) }
}
END {
  printf "median processor time of %d runs, seconds; ratio = zyk / fpc -O2\n\n", runs
  printf "%-10s %8s", "program", "fpc -O2"
  for (k = 1; k <= nt; k++) printf " %11s %6s", "zyk " title[k], "ratio"
  printf "\n"
  for (i = 1; i <= n; i++) {
    printf "%-10s %8.3f", name[i], fpc[i]
    for (k = 1; k <= nt; k++) printf " %11.3f %6.2f", t[i, k], t[i, k] / fpc[i]
    printf "\n"
  }
  printf "%-10s %8s", "geo. mean", ""
  for (k = 1; k <= nt; k++) printf " %11s %6.2f", "", exp(lg[k] / n)
  printf "\n"
}' "$results"
