#!/bin/sh
# Instructions of one liquid noise recalculation of bench_noise89, counted by callgrind over whole sweeps of
# BM_Vdma89LiquidSweep (400 recalculations each; set-up not counted).
# Usage: bench/callgrind_noise89.sh [path/to/bench_noise89]
set -eu
bench=${1:-build/bin/bench_noise89}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$dir/out" --toggle-collect='*BM_Vdma89LiquidSweep*' "$bench" \
    --benchmark_filter='BM_Vdma89LiquidSweep$' --benchmark_min_time=0.001 --benchmark_format=json >"$dir/json" 2>/dev/null
iterations=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['benchmarks'][0]['iterations'])" "$dir/json")
total=$(grep '^summary:' "$dir/out" | awk '{print $2}')
echo "liquid recalculation: $((total / iterations / 400)) instructions ($iterations sweeps of 400)"
