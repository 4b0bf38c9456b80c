#!/bin/sh
# Instructions of one sizing per benchmark of bench_controlvalve, counted by callgrind over the calls of
# OneSizing only (set-up and the benchmark loop are not counted) and divided by the number of sizings run.
# Usage: bench/callgrind_controlvalve.sh [path/to/bench_controlvalve]
set -eu
bench=${1:-build/bin/bench_controlvalve}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for case in LiquidTurbulent LiquidReducers LiquidLaminar GasTurbulent GasReducers; do
    PEL_BENCH_COUNT_SIZINGS=1 valgrind --tool=callgrind --callgrind-out-file="$dir/out" \
        --toggle-collect='*OneSizing*' "$bench" --benchmark_filter="BM_$case\$" --benchmark_min_time=0.2 \
        >/dev/null 2>"$dir/err"
    sizings=$(grep '^sizings ' "$dir/err" | awk '{print $2}')
    total=$(grep '^summary:' "$dir/out" | awk '{print $2}')
    echo "$case: $((total / sizings)) instructions per sizing ($sizings sizings)"
done
