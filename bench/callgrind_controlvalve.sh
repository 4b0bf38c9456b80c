#!/bin/sh
# Instructions of one sizing per benchmark of bench_controlvalve, counted by callgrind over the calls of
# OneSizing only (set-up and the benchmark loop are not counted).
# Usage: bench/callgrind_controlvalve.sh [path/to/bench_controlvalve]
set -eu
bench=${1:-build/bin/bench_controlvalve}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for case in LiquidTurbulent LiquidReducers LiquidLaminar GasTurbulent GasReducers; do
    valgrind --tool=callgrind --callgrind-out-file="$dir/out" --toggle-collect='*OneSizing*' \
        "$bench" --benchmark_filter="BM_$case\$" --benchmark_min_time=2 --benchmark_format=csv \
        >"$dir/csv" 2>/dev/null
    iterations=$(grep "BM_$case" "$dir/csv" | cut -d, -f2)
    total=$(grep '^summary:' "$dir/out" | awk '{print $2}')
    echo "$case $iterations iterations, $((total / iterations)) instructions per sizing"
done
