#!/usr/bin/env python3
"""Generates tle_scan.txt, the reference states of the scan of spot-5.tle by
an orbit id of element sets, from Debian's python3-sgp4 (2.15) with the 1980
report's switches of make_tle_states.py (constants, Kepler's iteration and the
other departures of the 2006 revision turned back).

Times: every 30 minutes from day 854.5 (UTC, days since 2000-01-01) to a day
after the last epoch, and half a second either side of every epoch. Each time
takes the last set whose epoch is before it (the first set before them all).
The TEME state is turned to Roraz-fixed axes by the IAU 1982 mean sidereal
angle (ERFA's gmst82) at UT1 = UTC + 0.1 s, without polar motion, as the test's
time id has it.

Run once by hand (CI does not run it):  /usr/bin/python3 make_tle_scan.py
Output: tle_scan.txt, one line per time: UTC day, index of the set, x y z (m).
"""
import math
import os

import erfa
import sgp4.io

import make_tle_states as report

HERE = os.path.dirname(os.path.abspath(__file__))
UT1_UTC = 0.1  # s
STEP = 30.0 / 1440.0  # days
FIRST = 854.5


def main():
    prop = report.patched_module()
    sgp4.io.sgp4init = prop.sgp4init
    wc = report.constants()
    lines = [l.rstrip("\n") for l in open(os.path.join(HERE, "spot-5.tle"))]
    pairs = [(lines[2 * k], lines[2 * k + 1]) for k in range(len(lines) // 2)]
    sats = [sgp4.io.twoline2rv(l1, l2, wc) for l1, l2 in pairs]
    epochs = [s.jdsatepoch + s.jdsatepochF - 2451544.5 for s in sats]
    times = []
    k = 0
    while FIRST + k * STEP <= epochs[-1] + 1.0:
        times.append(FIRST + k * STEP)
        k += 1
    for e in epochs:
        times += [e - 0.5 / 86400.0, e + 0.5 / 86400.0]
    times.sort()
    out = []
    for t in times:
        i = 0
        while i + 1 < len(epochs) and epochs[i + 1] < t:
            i += 1
        r, _ = prop.sgp4(sats[i], (t - epochs[i]) * 1440.0)
        g = erfa.gmst82(2451544.5, t + UT1_UTC / 86400.0)
        c, s = math.cos(g), math.sin(g)
        x = (c * r[0] + s * r[1]) * 1000.0
        y = (-s * r[0] + c * r[1]) * 1000.0
        out.append("%.11f %d %.4f %.4f %.4f" % (t, i, x, y, r[2] * 1000.0))
    with open(os.path.join(HERE, "tle_scan.txt"), "w") as f:
        f.write("# utc_day set x_m y_m z_m (Roraz-fixed), from make_tle_scan.py\n")
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
