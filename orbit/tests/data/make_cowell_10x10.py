#!/usr/bin/env python3
"""Generates cowell_10x10.txt, the states of the precise-propagation test of a
10 x 10 gravity field, by an integration independent of the library: scipy's
DOP853 (rtol 1e-13) in the mean-of-2000 frame, the field summed with the
Cunningham V/W recursion (Montenbruck and Gill, Satellite Orbits, 3.2.5) from
EGM96's fully normalised coefficients of egm96.grv, C20 made zero-tide by the
IERS Conventions (2010) permanent tide, -4.1736e-9. GM 398600.4480734459 km^3/s^2
and radius 6378.136 km, the values of the library's Cowell constants.

The Roraz-fixed frame is built from ERFA's primitives as the core frame tests
build it: R3(GMST82 + eqeq) NUMAT(eps0, dpsi, deps) PMAT76, every angle at
UT1, the nutation the nine-term IAU 1980 series with the fixed obliquity
23.439291 deg; no polar motion (the test's time id has a zero pole). Its rate
by central differences over +-10 s. The test's time id: TAI - UTC = 37 s,
UT1 - UTC = 0.3 s throughout.

The states are given in the mean-of-2000 frame, so that a test that changes
frames with the library's own functions at both ends compares the integration
and the field alone; the frame enters here only through the field's
orientation and the node.

Run once by hand (CI does not run it):  /usr/bin/python3 make_cowell_10x10.py
Output: the initial mean-of-2000 state at UTC 6300.25 (m, m/s), then one line
per sample: seconds after it and the mean-of-2000 state (m, m/s); last, the
next ascending node (Roraz-fixed z = 0 going north) as UTC days since 2000.
"""
import math
import os

import erfa
import numpy as np
from scipy.integrate import solve_ivp

HERE = os.path.dirname(os.path.abspath(__file__))
GM = 398600.4480734459e9  # m^3/s^2
RE = 6378136.0  # m
NMAX = 10
T0 = 6300.25  # UTC days since 2000-01-01 00:00
UT1_UTC = 0.3  # s
JD0 = 2451544.5
DEG = math.pi / 180.0
SAMPLES = [0.0, 600.0, 3000.0, 6000.0, 21600.0, 43200.0, 86400.0]

# Nine-term nutation: fundamental arguments (rad, rad/day, rad/day^2 from
# J2000.0) of F, D, Omega, l', l, then per term the multipliers and the
# coefficients of sin in dpsi and of cos in deps (rad).
FUND = [(1.627901934, 0.2308957196, -4.817699e-14),
        (5.198469514, 0.2127687104, -2.504244e-14),
        (2.182438624, -0.0009242175478, 2.709206e-14),
        (6.240035939, 0.01720197005, -2.096864e-15),
        (2.355548394, 0.2280271437, 1.13783e-13)]
TERMS = [((0, 0, 1, 0, 0), -8.338601e-05, 4.461498e-05),
         ((2, -2, 2, 0, 0), -6.393238e-06, 2.780891e-06),
         ((2, 0, 2, 0, 0), -1.102466e-06, 4.73663e-07),
         ((0, 0, 2, 0, 0), 9.996858e-07, -4.339082e-07),
         ((0, 0, 0, 1, 0), 6.913443e-07, 2.617994e-08),
         ((0, 0, 0, 0, 1), 3.451873e-07, -3.393696e-09),
         ((2, -2, 2, 1, 0), -2.506487e-07, 1.085983e-07),
         ((2, 0, 1, 0, 0), -1.871381e-07, 9.696274e-08),
         ((2, 0, 2, 0, 1), -1.459289e-07, 6.254096e-08)]
EPS0 = 23.439291 * DEG


def nutation(ut1):
    t = ut1 - 0.5
    args = [c0 + c1 * t + c2 * t * t for c0, c1, c2 in FUND]
    dpsi = deps = 0.0
    for mult, sp, ce in TERMS:
        a = sum(m * x for m, x in zip(mult, args))
        dpsi += sp * math.sin(a)
        deps += ce * math.cos(a)
    return dpsi, deps


def fixed_from_mean2000(ut1):
    dpsi, deps = nutation(ut1)
    p = erfa.pmat76(JD0, ut1)
    n = erfa.numat(EPS0, dpsi, deps)
    r = erfa.rz(erfa.gmst82(JD0, ut1) + dpsi * math.cos(EPS0), n @ p)
    return r


def frame(utc):
    """Rotation mean of 2000 -> Roraz-fixed at a UTC time and its rate (1/s)."""
    ut1 = utc + UT1_UTC / 86400.0
    h = 10.0 / 86400.0
    r = fixed_from_mean2000(ut1)
    rate = (fixed_from_mean2000(ut1 + h) - fixed_from_mean2000(ut1 - h)) / 20.0
    return r, rate


def read_field():
    c = np.zeros((NMAX + 2, NMAX + 2))
    s = np.zeros((NMAX + 2, NMAX + 2))
    with open(os.path.join(HERE, "egm96.grv")) as f:
        for line in f:
            w = line.split()
            if len(w) != 4 or not w[0].isdigit():
                continue
            n, m = int(w[0]), int(w[1])
            if n <= NMAX:
                c[n, m], s[n, m] = float(w[2]), float(w[3])
    c[2, 0] -= 9.3324e-9 / math.sqrt(5.0)  # tide-free -> zero-tide
    # Unnormalised, as the recursion wants them.
    for n in range(2, NMAX + 1):
        for m in range(n + 1):
            k = (2.0 - (m == 0)) * (2 * n + 1) * math.factorial(n - m) / math.factorial(n + m)
            c[n, m] *= math.sqrt(k)
            s[n, m] *= math.sqrt(k)
    c[0, 0] = 1.0
    return c, s


C, S = read_field()


def gravity(p):
    """Acceleration (m/s^2) at a Roraz-fixed position (m), central term included."""
    x, y, z = p
    r2 = x * x + y * y + z * z
    rho = RE * RE / r2
    x0, y0, z0 = RE * x / r2, RE * y / r2, RE * z / r2
    N = NMAX + 2
    V = np.zeros((N, N))
    W = np.zeros((N, N))
    V[0, 0] = RE / math.sqrt(r2)
    for m in range(N):
        if m > 0:
            V[m, m] = (2 * m - 1) * (x0 * V[m - 1, m - 1] - y0 * W[m - 1, m - 1])
            W[m, m] = (2 * m - 1) * (x0 * W[m - 1, m - 1] + y0 * V[m - 1, m - 1])
        if m + 1 < N:
            V[m + 1, m] = (2 * m + 1) * z0 * V[m, m]
            W[m + 1, m] = (2 * m + 1) * z0 * W[m, m]
        for n in range(m + 2, N):
            V[n, m] = ((2 * n - 1) * z0 * V[n - 1, m] - (n + m - 1) * rho * V[n - 2, m]) / (n - m)
            W[n, m] = ((2 * n - 1) * z0 * W[n - 1, m] - (n + m - 1) * rho * W[n - 2, m]) / (n - m)
    ax = ay = az = 0.0
    for n in range(NMAX + 1):
        for m in range(n + 1):
            cnm, snm = C[n, m], S[n, m]
            if cnm == 0.0 and snm == 0.0:
                continue
            if m == 0:
                ax -= cnm * V[n + 1, 1]
                ay -= cnm * W[n + 1, 1]
            else:
                f = (n - m + 2) * (n - m + 1)
                ax += 0.5 * ((-cnm * V[n + 1, m + 1] - snm * W[n + 1, m + 1])
                             + f * (cnm * V[n + 1, m - 1] + snm * W[n + 1, m - 1]))
                ay += 0.5 * ((-cnm * W[n + 1, m + 1] + snm * V[n + 1, m + 1])
                             + f * (-cnm * W[n + 1, m - 1] + snm * V[n + 1, m - 1]))
            az += (n - m + 1) * (-cnm * V[n + 1, m] - snm * W[n + 1, m])
    k = GM / (RE * RE)
    return np.array([ax, ay, az]) * k


def derivative(t, y):
    r = fixed_from_mean2000(T0 + t / 86400.0 + UT1_UTC / 86400.0)
    a = r.T @ gravity(r @ y[:3])
    return np.concatenate((y[3:], a))


def to_fixed(t, y):
    r, rate = frame(T0 + t / 86400.0)
    return np.concatenate((r @ y[:3], r @ y[3:] + rate @ y[:3]))


def initial_inertial():
    """A 700 km orbit of inclination 98 deg, 0.4 rad past its node, e 0.001,
    rounded to 1 um and 1 nm/s (the digits the test reads)."""
    a, e, inc, u = 7078136.0, 0.001, 98.0 * DEG, 0.4
    r = a * (1 - e * math.cos(u))
    v = math.sqrt(GM / a)
    p = np.array([r * math.cos(u), r * math.sin(u) * math.cos(inc), r * math.sin(u) * math.sin(inc)])
    w = v * np.array([-math.sin(u), math.cos(u) * math.cos(inc), math.cos(u) * math.sin(inc)])
    return np.concatenate((np.round(p, 6), np.round(w, 9)))


def fmt(y):
    return " ".join("%.6f" % x for x in y[:3]) + " " + " ".join("%.9f" % x for x in y[3:])


def main():
    y0 = initial_inertial()
    sol = solve_ivp(derivative, (0.0, SAMPLES[-1]), y0, method="DOP853", rtol=1e-13,
                    atol=1e-6, dense_output=True)
    assert sol.success

    def z(t):
        return to_fixed(t, sol.sol(t))[2]

    # First ascending node: bracket on 10 s samples, then bisect to 1e-7 s.
    a = 0.0
    while not (z(a) < 0.0 <= z(a + 10.0)):
        a += 10.0
    b = a + 10.0
    while b - a > 1e-7:
        c = 0.5 * (a + b)
        if z(c) < 0.0:
            a = c
        else:
            b = c
    out = os.path.join(HERE, "cowell_10x10.txt")
    with open(out, "w") as f:
        f.write("# make_cowell_10x10.py: 10 x 10 EGM96 field, DOP853 rtol 1e-13, ERFA frames\n")
        f.write("# initial mean-of-2000 state at UTC 6300.25 (m, m/s)\n")
        f.write("initial " + fmt(y0) + "\n")
        f.write("# seconds after it, mean-of-2000 state (m, m/s)\n")
        for t in SAMPLES:
            f.write("state %.1f " % t + fmt(sol.sol(t)) + "\n")
        f.write("# next ascending node, UTC days since 2000\n")
        f.write("node %.12f\n" % (T0 + 0.5 * (a + b) / 86400.0))
    print("steps", len(sol.t), "evaluations", sol.nfev)


if __name__ == "__main__":
    main()
