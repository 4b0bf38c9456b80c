"""Helpers of the generators of shipped tables: number text, CSV writing, least-squares polynomials."""

import csv
import io
import os
from fractions import Fraction


def fmt(v):
    """A number as the shortest text that reads back to the same double; None is an empty cell."""
    if v is None:
        return ""
    if isinstance(v, int):
        return str(v)
    r = repr(float(v))
    if r.endswith(".0"):
        r = r[:-2]
    return r


def write_table(folder, name, comment, header, rows):
    buf = io.StringIO()
    buf.write(comment + "\n")
    buf.write(header + "\n")
    w = csv.writer(buf, lineterminator="\n")
    for r in rows:
        w.writerow(["" if c is None else c for c in r])
    with open(os.path.join(folder, name + ".csv"), "w", newline="") as f:
        f.write(buf.getvalue())


def fit_polynomial(xs, ys, degree):
    """Least-squares coefficients c0..c_degree, solved exactly in rationals from the normal equations."""
    n = degree + 1
    X = [Fraction(x) for x in xs]
    Y = [Fraction(y) for y in ys]
    a = [[sum(x ** (i + j) for x in X) for j in range(n)] for i in range(n)]
    b = [sum(y * x ** i for x, y in zip(X, Y)) for i in range(n)]
    for col in range(n):
        piv = next(r for r in range(col, n) if a[r][col] != 0)
        a[col], a[piv] = a[piv], a[col]
        b[col], b[piv] = b[piv], b[col]
        for r in range(n):
            if r != col and a[r][col] != 0:
                f = a[r][col] / a[col][col]
                a[r] = [u - f * v for u, v in zip(a[r], a[col])]
                b[r] -= f * b[col]
    return [float(b[i] / a[i][i]) for i in range(n)]
