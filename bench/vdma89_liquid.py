"""Liquid valve noise after VDMA 24422:01.89 / DIN/IEC 534-8-4 in plain Python, as the speed yardstick of
bench_noise89's BM_Vdma89LiquidRecalculation: the same inputs, the same valve curves and the same step of the
pressure ratio x per pass, everything from the stream power to the outside spectrum computed each pass.

Usage: python3 bench/vdma89_liquid.py [repeats]  (prints the best processor time of one calculation, microseconds)
"""

import math
import sys
import time
import timeit

OCTAVES = (500.0, 1000.0, 2000.0, 4000.0, 8000.0)
A_WEIGHTING = (-3.2, 0.0, 1.2, 1.0, -1.1)
W0 = 1e-12
WATER_CF = 1470.0
LIQUID_MAX_X = 0.95

# The benchmark's valve: coefficient curves over Kv/Kvs.
CURVES = {
    'f1': lambda k: -7.5 + k,
    'f2': lambda k: 1.2 - 0.3 * k,
}

INPUTS = dict(qm=52000.0, p1=16.0, p2=9.0, pv1=0.07, fl2=0.85, rho1=985.0, zy=0.35, cf1=None,
              dip=100.0, c_pipe=5000.0, rho_pipe=7850.0, tp=4.0, kv_kvs=0.6,
              steps=(0.0, -2.0, -4.0, -6.0))


def db(v):
    return 10 * math.log10(v)


def energetic_sum(levels):
    if any(l is None or l == 0 for l in levels):
        return None
    return db(sum(10 ** (l / 10) for l in levels))


def liquid_noise(x, i):
    x = min(x, LIQUID_MAX_X)
    kv = min(max(i['kv_kvs'], 0.0), 1.0)
    f1, f2 = CURVES['f1'](kv), CURVES['f2'](kv)
    p1, p2, fl2, rho1, zy = i['p1'], i['p2'], i['fl2'], i['rho1'], i['zy']
    cf1 = i['cf1'] if i['cf1'] is not None else WATER_CF
    dip = i['dip']

    eta = 10 ** f1 * x ** f2
    dp = min(p1 - p2, fl2 * (p1 - 0.95 * i['pv1'])) * 1e5
    wm_iec = i['qm'] / 3600 * dp / rho1 * 0.001
    wm = wm_iec / fl2
    la1 = db(eta * wm_iec * 1000 / W0)
    la2 = None
    if zy < x:
        la2 = 180 * math.log10((1 - zy) / (1 - x)) * zy ** 0.0625 * (1 - x) ** 0.8 / x ** zy
        if abs(la2) < 0.05:
            la2 = None
    lwi = la1 + (la2 or 0.0)
    dla_cf = db(1 / fl2)

    # Internal spectrum from the octave steps.
    total, step = 1.0, 0.0
    for s in i['steps']:
        step += s
        total += 10 ** (0.1 * step)
    lwi_bands = [lwi - db(total)]
    for s in i['steps']:
        lwi_bands.append(lwi_bands[-1] + s)

    # Speed of sound softened by cavitation.
    a = min(1.3 * zy, fl2 / 1.3)
    b = fl2
    m = a + (b - a) / 2
    if x <= a:
        k = 0.0
    elif x >= b:
        k = 1.0
    else:
        r = (x - a) / (b - a)
        k = 2 * r * r if x <= m else 1 - 2 * (1 - r) * (1 - r)
    cfc = cf1 + k * (cf1 / 6 - cf1)

    # Transmission loss of the pipe wall.
    fr = i['c_pipe'] / (math.pi * dip * 0.001)
    r0 = db(i['c_pipe'] * i['rho_pipe'] * i['tp'] / (cfc * rho1 * dip))
    rr = [r0 + 10 + 2 * db((f / fr) ** 1.5 + fr / f) for f in OCTAVES]

    # A-weighted levels outside the pipe, from two spectra that have a sum.
    if energetic_sum(lwi_bands) is None or energetic_sum(rr) is None:
        return None
    length = 3000.0
    a_term = db(4 * length / dip)
    b_term = db((math.pi * length / 1000) * (dip / 1000 + 2))
    power, pressure = [], []
    for k in range(5):
        t = 10 ** (-rr[k] / 10) * 17.37 * length / (2 * dip)
        w = max(7.0, lwi_bands[k] - t - rr[k] + a_term + A_WEIGHTING[k])
        power.append(w)
        pressure.append(max(5.0, w - b_term))
    return dict(eta=eta, wm=wm, la1=la1, la2=la2, lwi=lwi, dla_cf=dla_cf, fr=fr, cfc=cfc, lwi_bands=lwi_bands,
                rr=rr, lwaa_bands=power, lpaa_bands=pressure, lwaa=energetic_sum(power),
                lpaa=energetic_sum(pressure))


def best_us(repeat):
    """Best processor time of one calculation, microseconds (processor time: the machine may be shared)."""
    state = {'n': 0}

    def one():
        state['n'] = (state['n'] + 1) % 400
        return liquid_noise(0.3 + 0.4 * state['n'] / 400, INPUTS)

    number = 20000
    timer = timeit.Timer(one, timer=time.process_time)
    return min(timer.repeat(number=number, repeat=repeat)) / number * 1e6


def main():
    print(f'{best_us(int(sys.argv[1]) if len(sys.argv) > 1 else 7):.3f}')


if __name__ == '__main__':
    main()
