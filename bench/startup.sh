#!/bin/bash
# The program's start-up: the wall time of a trivial script (one `set`)
# with the program's own choice of threads, and with TARVELIN_THREADS=1,
# against the yardstick, the same script with OPENBLAS_NUM_THREADS=1 (the
# BLAS library starts no pool of threads, and the program has nothing to
# bound). A second program (an older build, say) can be timed beside them.
# The runs take turns, round after round, so that a change of the
# machine's load falls on all of them; each figure is the median of the
# rounds, and each ratio the median of the ratios of the rounds. The
# machine's load average is printed before and after.
# Usage: bench/startup.sh TARVELIN [ROUNDS] [OTHER_TARVELIN]
set -e
program=$1
rounds=${2:-40}
other=$3
[ -x "$program" ] || { echo "usage: $0 TARVELIN [ROUNDS] [OTHER_TARVELIN]" >&2; exit 2; }
[ -z "$other" ] || [ -x "$other" ] || { echo "$0: $other is not a program" >&2; exit 2; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
echo 'set x 1' > "$dir/trivial.tcl"

# The settings of the runs are the program's only: none of the caller's.
unset TARVELIN_THREADS OPENBLAS_NUM_THREADS OMP_NUM_THREADS GOTO_NUM_THREADS OPENBLAS_THREAD_TIMEOUT

# Seconds (with microseconds) of one run of a command on the script.
timed() {
    local start=$EPOCHREALTIME
    "$@" "$dir/trivial.tcl" > /dev/null 2>&1
    local end=$EPOCHREALTIME
    awk -v a="$start" -v b="$end" 'BEGIN {printf "%.6f\n", b - a}'
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

kinds="default one-thread yardstick"
[ -z "$other" ] || kinds="$kinds other"
run() {
    case $1 in
        default) timed "$program" ;;
        one-thread) timed env TARVELIN_THREADS=1 "$program" ;;
        yardstick) timed env OPENBLAS_NUM_THREADS=1 "$program" ;;
        other) timed "$other" ;;
    esac
}

echo "load average before: $(cat /proc/loadavg)"
for kind in $kinds; do run "$kind" > /dev/null; done # warm the caches
i=0
while [ "$i" -lt "$rounds" ]; do
    for kind in $kinds; do run "$kind" >> "$dir/$kind"; done
    i=$((i + 1))
done
echo "load average after: $(cat /proc/loadavg)"

yardstick=$(median < "$dir/yardstick")
printf "%-44s %7.1f ms\n" "yardstick (OPENBLAS_NUM_THREADS=1):" "$(awk -v t="$yardstick" 'BEGIN {print 1000 * t}')"
for kind in $kinds; do
    [ "$kind" = yardstick ] && continue
    case $kind in
        default) label="default:" ;;
        one-thread) label="TARVELIN_THREADS=1:" ;;
        other) label="$other:" ;;
    esac
    ratio=$(paste "$dir/$kind" "$dir/yardstick" | awk '{print $1 / $2}' | median)
    printf "%-44s %7.1f ms, %.2f x the yardstick\n" "$label" \
        "$(median < "$dir/$kind" | awk '{print 1000 * $1}')" "$ratio"
done
