"""Runs the C++ liquid noise recalculation of bench_noise89, one liquid sizing of bench_controlvalve and the plain
Python implementation beside them in one go, and prints each as the best processor time of repeated runs.

Usage: python3 bench/compare_vdma89.py [folder of the benchmarks, default build/bin]
"""

import json
import os
import subprocess
import sys

import vdma89_liquid


def best_cpu_ns(binary, name):
    out = subprocess.run([binary, f'--benchmark_filter=^{name}$', '--benchmark_repetitions=7',
                          '--benchmark_format=json'], check=True, capture_output=True, text=True).stdout
    runs = [b for b in json.loads(out)['benchmarks'] if b.get('run_type') == 'iteration']
    scale = {'ns': 1, 'us': 1e3, 'ms': 1e6}
    return min(b['cpu_time'] * scale[b['time_unit']] for b in runs)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else 'build/bin'
    engine = best_cpu_ns(os.path.join(folder, 'bench_noise89'), 'BM_Vdma89LiquidRecalculation')
    sizing = best_cpu_ns(os.path.join(folder, 'bench_controlvalve'), 'BM_LiquidTurbulent')
    python = vdma89_liquid.best_us(7) * 1000
    print(f'liquid sizing (bench_controlvalve):    {sizing / 1000:8.3f} us')
    print(f'liquid noise, C++ engine:              {engine / 1000:8.3f} us  ({engine / sizing:.1f} sizings)')
    print(f'liquid noise, plain Python:            {python / 1000:8.3f} us  ({python / sizing:.1f} sizings)')
    print(f'Python / C++:                          {python / engine:8.1f}')


if __name__ == '__main__':
    main()
