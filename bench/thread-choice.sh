#!/bin/sh
# The program's own choice of threads against one thread, as whole runs of
# the program on large static models (bench/models/static-grid.tcl): the
# default and TARVELIN_THREADS=1 in turn, RUNS times each, with the median
# wall and CPU seconds of each and their ratio. The machine's load average
# is printed before and after: the comparison means something on an idle
# machine and on a loaded one, and the default must not lose on either.
# Usage: bench/thread-choice.sh TARVELIN [RUNS] [MODEL ...]
# (models as "kind n"; default: "brick 24" "brick 32" "quad 149" "shell 131").
set -e
program=$1
runs=${2:-5}
[ -x "$program" ] || { echo "usage: $0 TARVELIN [RUNS] [MODEL ...]" >&2; exit 2; }
shift
[ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- "brick 24" "brick 32" "quad 149" "shell 131"
model="$(dirname "$0")/models/static-grid.tcl"
times=$(mktemp)
trap 'rm -f "$times"' EXIT

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

echo "load average before: $(cat /proc/loadavg)"
for m in "$@"; do
    : > "$times"
    i=0
    while [ $i -lt "$runs" ]; do
        # shellcheck disable=SC2086
        /usr/bin/time -a -o "$times" -f "default %e %U %S" "$program" "$model" $m > /dev/null 2>&1
        # shellcheck disable=SC2086
        TARVELIN_THREADS=1 /usr/bin/time -a -o "$times" -f "one %e %U %S" "$program" "$model" $m \
            > /dev/null 2>&1
        i=$((i + 1))
    done
    dw=$(awk '$1 == "default" {print $2}' "$times" | median)
    dc=$(awk '$1 == "default" {print $3 + $4}' "$times" | median)
    ow=$(awk '$1 == "one" {print $2}' "$times" | median)
    oc=$(awk '$1 == "one" {print $3 + $4}' "$times" | median)
    echo "$m: default $dw s wall, $dc s CPU; one thread $ow s wall, $oc s CPU;" \
        "wall ratio $(awk -v a="$dw" -v b="$ow" 'BEGIN {printf "%.2f", a / b}')"
done
echo "load average after: $(cat /proc/loadavg)"
