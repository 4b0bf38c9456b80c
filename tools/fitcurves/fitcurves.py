#!/usr/bin/env python3
"""Fits the shipped property curves and the built-in system curves.

Run by hand from anywhere (Python 3, standard library only); the build does not run it:

    python3 tools/fitcurves/fitcurves.py            # writes the tables, prints one line per curve
    python3 tools/fitcurves/fitcurves.py --check    # writes nothing, exit 1 when a written table differs

Inputs: tools/fitcurves/sources/constants.csv and correlations.csv (published constants and temperature
correlations, with their sources). Outputs:
  data/Daten/PROBase.csv, PROName.csv, PROCross.csv, PROCurve.csv, PROCPoints.csv   (the substance database)
  databases/builtin/PROThermodyn2.csv                                              (the built-in fluid list)
  databases/builtin/SystemCurves.csv, SystemCurvePoints.csv                        (the built-in system curves)

A curve is a polynomial of degree 1..9 in the temperature in degC (the argument the property engine passes),
optionally of log10 of the value (Ylog). It is fitted on Chebyshev nodes in the scaled argument and only then
expanded into powers of x, exactly (fractions), so the fit itself is well conditioned; the error is measured
afterwards with the stored, rounded coefficients on a dense grid. A fit whose largest deviation exceeds 0.5 %
is refused: the upper end of the range is lowered step by step (the forms with a root at Tc need that) and,
when no range of at least 60 % passes, the property is left without a curve and reported.
"""

import argparse
import csv
import io
import math
import os
import sys
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
SOURCES = os.path.join(HERE, 'sources')
DATEN = os.path.join(ROOT, 'data', 'Daten')
BUILTIN = os.path.join(ROOT, 'databases', 'builtin')

R_MOLAR = 8314.462618        # J/(kmol K), for Cp/R and the ideal-gas isentropic exponent
R_PROGRAM = 8314.51          # J/(kmol K), the program's gas constant (standard density)
T0 = 273.15
P_NORMAL = 101325.0
LIMIT = 0.5                  # % : a fit above this is refused
GOOD = 0.05                  # % : the lowest degree within this is taken
AUTHORED = '2026-12-27'
MAKER = 'Zavevaz GmbH'

# PropertyId of PROCross: which curve the property engine reads for what.
RHO_L, CP_L, ETA_L, LAMBDA_L, PV, KAPPA_G, CP_G, LAMBDA_G = 1, 2, 3, 4, 5, 6, 7, 8
PROPERTIES = [  # (PropertyId, source property, unit in the table, Ylog choices)
    (RHO_L, 'rho_liq', 'kg/m3', (False, True)),
    (CP_L, 'cp_liq', 'kJ/(kg K)', (False, True)),
    (ETA_L, 'mu_liq', 'Pa s', (True,)),
    (LAMBDA_L, 'k_liq', 'W/(m K)', (False, True)),
    (PV, 'Psat', 'bar', (True,)),
    (KAPPA_G, 'cp_ig', '-', (False, True)),
    (CP_G, 'cp_ig', 'kJ/(kg K)', (False, True)),
    (LAMBDA_G, 'k_gas', 'W/(m K)', (False, True)),
]


# Air has no ideal-gas heat capacity of its own in the sources: it is engineered as the mixture of dry air's
# standard composition (mole fractions of ISO 2533:1975 and the U.S. Standard Atmosphere 1976, N2 78.084 %,
# O2 20.9476 %, Ar 0.934 %, CO2 0.0314 %; the 0.003 % of trace gases shared out in proportion), whose ideal-gas
# cp is the mole-fraction weighted sum of the components' correlations, over the range all of them cover.
MIXTURE = 'MIXTURE'
AIR = '132259-10-0'
MIXTURES = {AIR: ('standard composition of dry air (ISO 2533:1975)',
                  [('7727-37-9', 0.78084), ('7782-44-7', 0.209476), ('7440-37-1', 0.00934),
                   ('124-38-9', 0.000314)])}
MIXED_PROPERTIES = ('cp_ig',)


def add_mixtures(corr):
    """Correlation rows for the mixtures' properties that have no published row of their own."""
    for cas, (what, parts) in MIXTURES.items():
        total = sum(y for _, y in parts)
        for prop in MIXED_PROPERTIES:
            if (cas, prop) in corr or not all((c, prop) in corr for c, _ in parts):
                continue
            rows = [(corr[(c, prop)], y / total) for c, y in parts]
            corr[(cas, prop)] = {
                'eq_id': MIXTURE, 'y_unit': 'J/(kmol K)', 'components': rows,
                'Tmin_K': str(max(num(r['Tmin_K']) for r, _ in rows)),
                'Tmax_K': str(min(num(r['Tmax_K']) for r, _ in rows)),
                'source': 'engineered: ' + what + ' over ' + '+'.join(r['source'] for r, _ in rows)}
    return corr


# ---- the published forms (T in K) ------------------------------------------------------------------------------

def num(s):
    return float(s) if s not in (None, '') else 0.0


def source_value(row, T):
    """The correlation's value at T (K) in its own unit."""
    eq = row['eq_id']
    if eq == MIXTURE:
        return sum(y * molar_cp(c, T) for c, y in row['components'])
    A, B, C, D, E = (num(row[k]) for k in 'ABCDE')
    if eq in ('DIPPR100', 'POLING_CPIG'):
        return A + T * (B + T * (C + T * (D + T * E)))
    if eq == 'DIPPR101':
        return math.exp(A + B / T + C * math.log(T) + D * T ** E)
    if eq == 'DIPPR102':
        return A * T ** B / (1 + C / T + D / (T * T))
    if eq == 'DIPPR105':
        return A / B ** (1 + max(1 - T / C, 0.0) ** D)
    if eq == 'DIPPR106':
        Tr = min(T / num(row['param_Tc_K']), 1.0)
        return A * (1 - Tr) ** (B + Tr * (C + Tr * (D + Tr * E)))
    if eq == 'DIPPR114':
        t = 1 - T / num(row['param_Tc_K'])
        return (A * A / t + B - 2 * A * C * t - A * D * t ** 2 - C * C * t ** 3 / 3 - C * D * t ** 4 / 2
                - D * D * t ** 5 / 5)
    if eq == 'CHEMSEP16':
        return A + math.exp(B / T + C + D * T + E * T * T)
    if eq == 'ZABRANSKY_SPLINE':
        x = T / 100
        return A + x * (B + x * (C + x * D))
    if eq == 'ANTOINE10':
        return 10 ** (A - B / (T + C))
    if eq == 'ANTOINE_LN':
        return math.exp(A - B / (T + C))
    if eq == 'PPDS_WAGNER':
        Tc = num(row['param_Tc_K'])
        t = max(1 - T / Tc, 0.0)
        return num(row['param_Pc_Pa']) * math.exp(Tc / T * (A * t + B * t ** 1.5 + C * t ** 2.5 + D * t ** 5))
    if eq == 'PPDS_RHO':
        t = max(1 - T / num(row['param_Tc_K']), 0.0)
        return num(row['param_rhoc_kg_per_m3']) + A * t ** 0.35 + B * t ** (2 / 3) + C * t + D * t ** (4 / 3)
    if eq == 'PPDS9':
        x = (C - T) / (T - D)
        cb = math.copysign(abs(x) ** (1 / 3), x)
        return E * math.exp(A * cb + B * x * cb)
    raise ValueError('unknown form ' + eq)


def molar_cp(row, T):
    """An ideal-gas heat capacity correlation's value at T (K) in J/(kmol K)."""
    y = source_value(row, T)
    return {'Cp/R': y * R_MOLAR, 'J/(kmol K)': y}[row['y_unit']]


def engine_value(pid, row, M, T):
    """The property at T (K) in the unit the property engine works in."""
    y = source_value(row, T)
    unit = row['y_unit']
    if pid == PV:
        return y / 1e5
    if pid == RHO_L:
        return {'mol/m3': y * M / 1000, 'kmol/m3': y * M, 'kg/m3': y}[unit]
    if pid in (CP_L, CP_G):
        return y * R_MOLAR / M / 1000 if unit == 'Cp/R' else y / M / 1000
    if pid == KAPPA_G:
        cp = y * R_MOLAR if unit == 'Cp/R' else y
        return cp / (cp - R_MOLAR)
    return y


# ---- fitting -------------------------------------------------------------------------------------------------

def cheb_poly(k):
    """Integer coefficients of the Chebyshev polynomial T_k in powers of u."""
    a, b = [1], [0, 1]
    if k == 0:
        return a
    for _ in range(k - 1):
        c = [0] + [2 * v for v in b]
        for i, v in enumerate(a):
            c[i] -= v
        a, b = b, c
    return b


def to_monomials(cheb, lo, hi):
    """Chebyshev series in u = (2x - lo - hi)/(hi - lo) as exact powers of x, rounded to floats."""
    al = Fraction(2) / (Fraction(hi) - Fraction(lo))
    be = -(Fraction(hi) + Fraction(lo)) / (Fraction(hi) - Fraction(lo))
    n = len(cheb)
    out = [Fraction(0)] * n
    upow = [[Fraction(1)]]  # (al x + be)^j in powers of x
    for j in range(1, n):
        prev = upow[-1]
        cur = [Fraction(0)] * (j + 1)
        for i, v in enumerate(prev):
            cur[i] += v * be
            cur[i + 1] += v * al
        upow.append(cur)
    for k, ck in enumerate(cheb):
        for j, tj in enumerate(cheb_poly(k)):
            if tj:
                for i, v in enumerate(upow[j]):
                    out[i] += Fraction(ck) * tj * v
    return [float(v) for v in out]


def horner(K, x):
    y = 0.0
    for k in reversed(K):
        y = y * x + k
    return y


def curve_value(K, ylog, x):
    y = horner(K, x)
    return 10 ** y if ylog else y


def fit(f, lo, hi, degree, ylog, absolute=None):
    """Coefficients in x and the deviations (mean, max) in %; absolute: % of that scale instead of relative."""
    N = 64
    nodes = [math.cos(math.pi * (j + 0.5) / N) for j in range(N)]
    xs = [(lo + hi) / 2 + (hi - lo) / 2 * u for u in nodes]
    g = [math.log10(f(x)) if ylog else f(x) for x in xs]
    cheb = []
    for k in range(degree + 1):
        c = 2.0 / N * sum(gj * math.cos(k * math.pi * (j + 0.5) / N) for j, gj in enumerate(g))
        cheb.append(c / 2 if k == 0 else c)
    K = to_monomials(cheb, lo, hi)
    errs = []
    for i in range(401):
        x = lo + (hi - lo) * i / 400
        want = f(x)
        got = curve_value(K, ylog, x)
        errs.append(abs(got - want) / (absolute if absolute else abs(want)) * 100)
    return K, sum(errs) / len(errs), max(errs)


def best_fit(f, lo, hi, ylogs, degrees=range(1, 10), absolute=None):
    """The lowest degree within GOOD, else the smallest largest deviation: (K, ylog, degree, mean, max)."""
    best = None
    for degree in degrees:
        for ylog in ylogs:
            try:
                K, mean, mx = fit(f, lo, hi, degree, ylog, absolute)
            except (ValueError, OverflowError, ZeroDivisionError):
                continue
            if not math.isfinite(mx):
                continue
            cand = (K, ylog, degree, mean, mx)
            if mx <= GOOD:
                return cand
            if best is None or mx < best[4]:
                best = cand
    return best


# ---- the substance tables ------------------------------------------------------------------------------------

def read_csv(name):
    with open(os.path.join(SOURCES, name), newline='', encoding='utf-8') as f:
        return list(csv.DictReader(f))


def choose_correlations(rows):
    """Per (CAS, property) the best-ranked row; of several segments of one rank the widest."""
    chosen = {}
    for r in rows:
        key = (r['CAS'], r['property'])
        width = num(r['Tmax_K']) - num(r['Tmin_K'])
        cand = (int(r['rank']), -width)
        if key not in chosen or cand < chosen[key][0]:
            chosen[key] = (cand, r)
    return {k: v[1] for k, v in chosen.items()}


def fmt(v):
    if v is None:
        return ''
    if isinstance(v, bool):
        return 'true' if v else 'false'
    if isinstance(v, int):
        return str(v)
    if isinstance(v, str):
        return v
    return repr(float(v))


def rounded(v, digits=6):
    return None if v is None else float('%.*g' % (digits, v))


def kelvin_to_c(s):
    return None if s in (None, '') else rounded(float(s) - T0, 8)


def standard_state(c):
    """Real-gas factor and density at 0 degC, 1.01325 bar (second virial coefficient, Abbott/Pitzer);
    only for fluids that are gases there."""
    if c['Tb_K'] == '' or float(c['Tb_K']) >= T0 or c['Tc_K'] == '' or c['Pc_MPa'] == '':
        return None, None
    Tr = T0 / float(c['Tc_K'])
    Pr = P_NORMAL / (float(c['Pc_MPa']) * 1e6)
    w = float(c['omega']) if c['omega'] else 0.0
    B0 = 0.083 - 0.422 / Tr ** 1.6
    B1 = 0.139 - 0.172 / Tr ** 4.2
    Z = 1 + (B0 + w * B1) * Pr / Tr
    M = float(c['M_g_per_mol'])
    return rounded(Z, 6), rounded(P_NORMAL * M / (R_PROGRAM * T0 * Z), 6)


def water_first(constants):
    water = [c for c in constants if c['CAS'] == '7732-18-5']
    return water + [c for c in constants if c['CAS'] != '7732-18-5']


def german_name(c):
    return 'Wasser/Wasserdampf' if c['CAS'] == '7732-18-5' else c['name_de']


def english_name(c):
    return 'Water/Steam' if c['CAS'] == '7732-18-5' else c['name_en']


# The program computes its water row with the water and steam table; the row's curves are not used for it.
def german_description(c):
    return 'Berechnet nach IAPWS-IF97, Zaehigkeit nach IAPS 1985' if c['CAS'] == '7732-18-5' else ''


def english_description(c):
    return 'Computed after IAPWS-IF97, viscosity after IAPS 1985' if c['CAS'] == '7732-18-5' else ''


def build_substances(report):
    constants = water_first(read_csv('constants.csv'))
    corr = add_mixtures(choose_correlations(read_csv('correlations.csv')))
    base, names, cross, curves, points = [], [], [], [], []
    curve_id = 0
    for sid, c in enumerate(constants, start=1):
        M = float(c['M_g_per_mol'])
        zn, rhon = standard_state(c)
        rho25 = None
        r = corr.get((c['CAS'], 'rho_liq'))
        if r and num(r['Tmin_K']) <= 298.15 <= num(r['Tmax_K']):
            rho25 = rounded(engine_value(RHO_L, r, M, 298.15))
        tm = c['Ttriple_K'] or c['Tmelt_K']
        base.append([sid, None, c['formula'][:25], '', 'Q', M, rho25, rhon, zn, kelvin_to_c(tm),
                     kelvin_to_c(c['Tb_K']), kelvin_to_c(c['Tc_K']),
                     rounded(float(c['Pc_MPa']) * 10, 8) if c['Pc_MPa'] else None,
                     float(c['rhoc_kg_per_m3']) if c['rhoc_kg_per_m3'] else None,
                     float(c['Zc']) if c['Zc'] else None, float(c['omega']) if c['omega'] else None,
                     float(c['dipole_debye']) if c['dipole_debye'] else None, None, AUTHORED, c['CAS'],
                     AUTHORED, MAKER, MAKER, MAKER, MAKER])
        names.append([2 * sid - 1, sid, 2, german_name(c), german_description(c)])
        names.append([2 * sid, sid, 3, english_name(c), english_description(c)])
        for pid, prop, unit, ylogs in PROPERTIES:
            r = corr.get((c['CAS'], prop))
            if not r:
                continue
            lo_k, hi_k = num(r['Tmin_K']), num(r['Tmax_K'])
            f = lambda x, r=r, pid=pid: engine_value(pid, r, M, x + T0)
            lo = lo_k - T0
            got = None
            for share in (1.0, 0.98, 0.95, 0.9, 0.85, 0.8, 0.7, 0.6):
                hi = lo + (hi_k - lo_k) * share
                # forms with a root or pole at Tc are undefined there: stay just below
                if share == 1.0 and r['eq_id'] in ('DIPPR105', 'DIPPR106', 'DIPPR114', 'PPDS_RHO'):
                    hi -= 1e-3
                cand = best_fit(f, lo, hi, ylogs)
                if cand and cand[4] <= LIMIT:
                    got = (cand, hi, share)
                    break
            label = '%s %s (PropertyId %d, %s, %s)' % (c['name_en'], prop if pid != KAPPA_G else 'kappa_ig',
                                                       pid, r['eq_id'], r['source'])
            if not got:
                report.append('REFUSED  %-70s over %.2f..%.2f degC: no fit within %.1f %%'
                              % (label, lo, hi_k - T0, LIMIT))
                continue
            (K, ylog, degree, mean, mx), hi, share = got
            curve_id += 1
            curves.append([curve_id, 1, rounded(lo, 10), rounded(hi, 10)] + K + [None] * (10 - len(K))
                          + [degree, ylog, rounded(mean, 4), rounded(mx, 4)])
            cross.append([pid, sid, curve_id])
            for i in range(11):
                x = lo + (hi - lo) * i / 10
                points.append([curve_id, i + 1, rounded(x, 10), rounded(f(x), 10)])
            report.append('curve %3d  %-70s %8.2f..%8.2f degC  degree %d%s  mean %.4f %%  max %.4f %%%s'
                          % (curve_id, label, lo, hi, degree, ' Ylog' if ylog else '', mean, mx,
                             '' if share == 1.0 else '  (range cut to %d %%)' % round(share * 100)))
    return constants, base, names, cross, curves, points


def build_thermodyn2(constants):
    """The built-in fluid list: the three special rows, then the single fluids in their stored order."""
    by_order = {int(c['thermodyn2_order']): c for c in constants if c['list'] == 'PROThermodyn2'}
    rows = [[76, '*Erdgas (AGA8)', '*Erdgas (AGA8)', '-', '', -1, -1] + [None] * 6,
            [74, '*Pulpe', '*Pulpe', '-', 'thermodyn2.cds', 50, -1] + [None] * 6,
            [75, '*Stoffgemisch (GERG)', '*Stoffgemisch (GERG)', '-', '', -1, 82] + [None] * 6]
    fixed = {'*Wasser': (71, '*Wasser', 'H2O', 'thermodyn2.cds', 50, -1),
             'Luft': (49, 'Air', '-', 'Luft.rub', -1, 80),
             'Methan': (12, 'Methane', 'CH4', 'thermodyn2.cds', 1, 81)}
    free_ids = iter(i for i in range(1, 77) if i not in (12, 49, 71, 74, 75, 76))
    free_numbers = iter(n for n in range(2, 79) if n != 50)
    for order in range(4, 77):
        c = by_order[order]
        zn, rhon = standard_state(c)
        consts = [rounded(float(c['Pc_MPa']) * 10, 8) if c['Pc_MPa'] else None, kelvin_to_c(c['Tc_K']),
                  kelvin_to_c(c['Ttriple_K'] or c['Tmelt_K']), kelvin_to_c(c['Tb_K']),
                  float(c['M_g_per_mol']), rhon]
        if c['name_de'] in fixed:
            i, name_e, formula, dll, number, slot = fixed[c['name_de']]
            rows.append([i, c['name_de'], name_e, formula, dll, number, slot] + consts)
        else:
            rows.append([next(free_ids), c['name_de'], c['name_en'][:50], c['formula'][:25], 'thermodyn2.cds',
                         next(free_numbers), 81] + consts)
    return rows


# ---- the system curves ---------------------------------------------------------------------------------------

ZETA_REF = 11.5      # loss coefficient of the reference valve, referred to the pipe velocity
RHO_W = 1000.0       # kg/m3
PULP = {  # kind: (onset-of-drag-reduction factor on Vw, exponent alpha, plug-limit K' m/s, sigma)
    'Kraft': (1.0, 0.36, 0.30, 1.2),
    'Mechanical': (1.16, 0.5, None, None),
    'Recycled': (0.92, 0.36, 0.24, 1.2),
}
PULP_YLOG = {4, 6, 14, 15, 16, 21, 24, 25, 27}
PULP_DEGREES = {'Kraft': range(4, 10), 'Mechanical': (6, 9), 'Recycled': (4, 9)}
PULP_POINTS = {'Kraft': [20, 20, 18, 16, 14, 12, 10, 7, 13], 'Mechanical': [20, 18, 16, 14, 12, 10, 9, 9, 20],
               'Recycled': [21, 20, 19, 18, 17, 16, 15, 6, 21]}
MIN_NAME = ') min.\u00d9p'


def dp_of_velocity(v):
    return ZETA_REF * RHO_W * v * v / 2 / 1e5  # bar


def pulp_onset_velocity(kind, cons):
    return PULP[kind][0] * 1.22 * cons ** 1.40  # m/s, onset of drag reduction


def pulp_floor(cons):
    return 1 - cons / 20  # factor left at a vanishing pressure drop (the lubricating water layer)


def pulp_factor(kind, cons, dp_star):
    n = 1 / PULP[kind][1] - 0.5
    f0 = pulp_floor(cons)
    return lambda dp: f0 + (1 - f0) * min(1.0, max(dp, 0.0) / dp_star) ** n


def pulp_min(kind):
    k_w, alpha, kp, sigma = PULP[kind]
    if kp is None:  # mechanical pulps have no true upper end of the plug region: half the onset velocity
        return lambda c: dp_of_velocity(0.5 * pulp_onset_velocity(kind, c))
    return lambda c: dp_of_velocity(kp * c ** sigma)


def two_digits(v):
    return float('%.2g' % v)


def build_system_curves(report):
    rows, points = [], []

    def add(cid, name, ftype, lo, hi, K, degree, ylog, mean=None, mx=None):
        rows.append([cid, ftype, lo, hi] + list(K) + [None] * (10 - len(K)) + [degree, ylog, mean, mx, name])

    def add_points(cid, f, lo, hi, n):
        for i in range(n):
            x = lo + (hi - lo) * i / (n - 1)
            points.append([cid, i + 1, rounded(x, 10), rounded(f(x), 10)])

    def fitted(cid, name, f, lo, hi, degrees, ylog, npoints, absolute=1.0, exact_range=None):
        cand = best_fit(f, lo, hi, (ylog,), degrees, absolute)
        if not cand or cand[4] > LIMIT:
            report.append('REFUSED  system curve %d "%s"' % (cid, name))
            raise SystemExit('a system curve could not be fitted within %.1f %%' % LIMIT)
        K, yl, degree, mean, mx = cand
        lo_s, hi_s = exact_range if exact_range else (lo, hi)
        add(cid, name, 1, lo_s, hi_s, K, degree, yl, rounded(mean, 4), rounded(mx, 4))
        if npoints:
            add_points(cid, f, lo, hi, npoints)
        report.append('system %2d  %-28s %9.4f..%9.4f  degree %d%s  mean %.4f %%  max %.4f %% (of %g)'
                      % (cid, '"%s"' % name, lo, hi, degree, ' Ylog' if yl else '', mean, mx, absolute))

    # 1: relative pressure drop 1 - p2/p1 over ln(p1/p2)
    fitted(1, 'dp depressure', lambda x: 1 - math.exp(-x), -2.0, 3.0, (9,), False, 0, absolute=1.0)
    cid = 2
    for kind in ('Kraft', 'Mechanical', 'Recycled'):
        counts = PULP_POINTS[kind]
        for i in range(1, 9):
            cons = 2 * i
            dp_star = two_digits(dp_of_velocity(pulp_onset_velocity(kind, cons)))
            hi = min(16.0, dp_star)
            f = pulp_factor(kind, cons, dp_star)
            fitted(cid, 'Pulpe (%s) %2d%%' % (kind, cons), f, 0.0, hi, PULP_DEGREES[kind], cid in PULP_YLOG,
                   counts[i - 1])
            cid += 1
        g = pulp_min(kind)
        fitted(cid, 'Pulpe (' + kind + MIN_NAME, g, 0.0, 16.0, PULP_DEGREES[kind], False, counts[8],
               absolute=g(16.0))
        cid += 1
    # 29: the given orifice curve; its five points are its own values across the range
    k29 = [0.898728345, -0.021526219, -0.349644389, 0.68893037, -0.649096067, 0.327708037, -0.093978205,
           0.015378043, -0.001339521, 4.8237e-05]
    add(29, 'Resistance Fl2 (orifice)', 2, 0.0, 5.7, k29, 9, False)
    add_points(29, lambda x: horner(k29, x), 0.0, 5.7, 5)
    # 30: FL2 of a valve trim over ln of its relative capacity (engineered smooth fall from 0.9 to 0.5)
    fitted(30, 'Resistance Fl2 (valve)', lambda x: 0.5 + 0.4 / (1 + math.exp(x - 2)), -1.9589953886039688,
           5.750029725821521, (9,), False, 0)
    add(31, 'Resistance zy  (orifice)', 1, 1.6170091779304185, 6.005120873555468,
        [26.32196781001403, -71.62406442000065, 84.93481113004964, -56.53017306997208, 23.270539110002574,
         -6.156004534997919, 1.0491351109994866, -0.11135842509997929, 0.00669595808700052,
         -0.00017414144729999137], 9, False)
    fitted(32, 'tanh', math.tanh, 0.0, 3.5, (9,), False, 17)
    add(33, 'Viscosity F(Re)', 1, 1.36, 5.0,
        [-1.694310270000642, 0.5481474423004329, 0.7620213278996744, -1.860493857999245, 2.109206903998711,
         -1.2624293890003173, 0.42339320839982975, -0.08052366470997185, 0.008139828428994633,
         -0.00034044183290005137], 9, True)
    # 34, 35: the transitional Reynolds-number factor of EN 60534-2-1 over log10 Re for the reference trim
    # (FL = 0.6, Kv/d^2 = 0.0137, n = 0.0016/c^2), a line in log10 Re on both ranges; the reader limits it to 1
    n = 0.0016 / 0.0137 ** 2
    slope = 0.33 * (0.36 / n) ** 0.25
    small = [1 - 4 * slope, slope]
    lo34, hi34 = 1.521715089, 2.004013
    errs = [abs(horner(small, lo34 + (hi34 - lo34) * i / 400) - (1 + slope * (lo34 + (hi34 - lo34) * i / 400 - 4)))
            * 100 for i in range(401)]
    add(34, 'SI Visc(log10(Re)) Small', 1, lo34, hi34, small, 1, False, rounded(sum(errs) / 401, 4),
        rounded(max(errs), 4))
    report.append('system 34  "SI Visc(log10(Re)) Small"  exact line, max %.2g %%' % max(errs))
    fitted(35, 'SI Visc(log10(Re)) Large', lambda x: 1 + slope * (x - 4), 2.004013, 4.775849, (9,),
           False, 0)
    add(36, 'Resistance Fl2 (silencer)', 2, 0.0, 5.70378017425537,
        [0.650695868037474, -0.0906239418580981, 0.0801931549870005, -0.137753727640074, 0.111368472390382,
         -0.0453568368014885, 0.0101456713099424, -0.00124717000307584, 7.64200692503492e-05,
         -1.68249094063821e-06], 9, False)
    rows.sort(key=lambda r: r[0])
    return rows, points


# ---- writing -------------------------------------------------------------------------------------------------

def table_text(comment, header, rows):
    out = io.StringIO()
    w = csv.writer(out, lineterminator='\n')
    out.write('# ' + comment + '\n')
    w.writerow(header)
    for r in rows:
        w.writerow([fmt(v) for v in r])
    return out.getvalue()


CURVE_HEADER = (['CurveId:Integer', 'FunctionTypeId:Smallint', 'tmin:Float', 'tmax:Float']
                + ['k%d:Float' % i for i in range(10)]
                + ['PolyLevel:Smallint', 'Ylog:Boolean', 'MeanError:Float', 'MaxError:Float'])


def outputs(report):
    constants, base, names, cross, curves, points = build_substances(report)
    sys_rows, sys_points = build_system_curves(report)
    gen = 'written by tools/fitcurves/fitcurves.py; do not edit by hand'
    return {
        os.path.join(DATEN, 'PROBase.csv'): table_text(
            'Substances: constants (M kg/kmol, densities kg/m3, temperatures degC, PC bar, MY debye); ' + gen,
            ['SUBSTANCESID:Integer', 'REFERENCEID:Smallint', 'FORMULA:String(25)', 'MANUFACTURER:String(25)',
             'COLLECTOR:String(1)', 'M:Float', 'RHO25:Float', 'RHON:Float', 'ZN:Float', 'TM:Float', 'TS:Float',
             'TC:Float', 'PC:Float', 'RHOC:Float', 'ZC:Float', 'OMEGA:Float', 'MY:Float', 'CF:Float',
             'Modified:Date', 'CANo:String(15)', 'Created:Date', 'Author:String(30)', 'Editor:String(30)',
             'OriginalAuthor:String(30)', 'OriginalEditor:String(30)'], base),
        os.path.join(DATEN, 'PROName.csv'): table_text(
            'Substance names, language 2 German, 3 English; ' + gen,
            ['SubstanceNameId:Integer', 'SubstancesId:Integer', 'LanguageId:Smallint', 'SubstanceName:String(60)',
             'Description:String(120)'], names),
        os.path.join(DATEN, 'PROCross.csv'): table_text(
            'Which curve gives which property of a substance; ' + gen,
            ['PropertyId:Smallint', 'SubstancesId:Integer', 'CurveId:Integer'], cross),
        os.path.join(DATEN, 'PROCurve.csv'): table_text(
            'Property curves over degC (kg/m3, kJ/(kg K), Pa s, W/(m K), bar); errors in %; ' + gen,
            CURVE_HEADER, curves),
        os.path.join(DATEN, 'PROCPoints.csv'): table_text(
            'Values of the source correlations the curves were fitted to; ' + gen,
            ['CURVEID:Integer', 'MEASUREPOINTID:Smallint', 'X:Float', 'Y:Float'], points),
        os.path.join(BUILTIN, 'PROThermodyn2.csv'): table_text(
            'Built-in fluid list (pc bar, tc/tt/ts degC, M kg/kmol, RhoN kg/m3); ' + gen,
            ['Id:Integer', 'Name_D:String(50)!', 'Name_E:String(50)!', 'Formula:String(25)', 'DLLName:String(25)',
             'FunctionID:Smallint!', 'SlotID:Smallint', 'pc:Float', 'tc:Float', 'tt:Float', 'ts:Float', 'M:Float',
             'RhoN:Float'], build_thermodyn2(constants)),
        os.path.join(BUILTIN, 'SystemCurves.csv'): table_text(
            'Built-in system curves, read by name; errors in % of the scale the report names; ' + gen,
            CURVE_HEADER + ['Name:String(25)'], sys_rows),
        os.path.join(BUILTIN, 'SystemCurvePoints.csv'): table_text(
            'Points of the built-in system curves; ' + gen,
            ['CurveId:Integer', 'MeasurePointId:Smallint', 'x:Float', 'y:Float'], sys_points),
    }


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--check', action='store_true', help='compare with the written tables, write nothing')
    args = ap.parse_args()
    report = []
    try:
        files = outputs(report)
    except SystemExit:
        print('\n'.join(report))
        raise
    print('\n'.join(report))
    refused = sum(1 for r in report if r.startswith('REFUSED'))
    fitted = sum(1 for r in report if r.startswith('curve'))
    print('substance curves: %d, refused: %d; system curves: 36' % (fitted, refused))
    differ = False
    for path, text in files.items():
        if args.check:
            old = open(path, encoding='utf-8').read() if os.path.exists(path) else None
            if old != text:
                print('differs: ' + os.path.relpath(path, ROOT))
                differ = True
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'w', encoding='utf-8', newline='') as f:
                f.write(text)
    return 1 if differ else 0


if __name__ == '__main__':
    sys.exit(main())
