#!/usr/bin/env python3
"""Generates station_tle_scan.txt, the reference passes of spot-5.tle over the
70 deg north station of stations.txt (20 deg E, 70 deg N, 300 m on WGS84),
above a flat 5 deg mask (station NORTH70) and a shaped one (station SHAPED:
2, 12, 4 and 8 deg at azimuths 0, 90, 180 and 270, linear in azimuth between
them and across north from 270 to 360).

States: Debian's python3-sgp4 (2.15) with the 1980 report's switches of
orbit/tests/data/make_tle_states.py; each time takes the last set whose epoch
is before it; TEME turned to Roraz-fixed axes by the IAU 1982 mean sidereal
angle (ERFA's gmst82) at UT1 = UTC + 0.1 s, without polar motion, as
orbit/tests/data/make_tle_scan.py does.

Elevation (numpy) above the local horizontal of the geodetic normal, azimuth
from north towards east. Elevation minus mask is sampled every second from
day FIRST to day LAST (UTC, days since 2000-01-01); each change of sign is
bisected to 1 us: AOS where it rises through zero, LOS where it falls. The
zero-Doppler instant is the root of the range rate between them, bisected to
1 us, the Roraz-fixed velocity being the turned TEME velocity less the
frame's rotation (the GMST82 rate).

Run once by hand (CI does not run it):  /usr/bin/python3 make_station_tle_scan.py
Output: station_tle_scan.txt, one line per pass: station, AOS, LOS and
zero-Doppler UTC days.
"""
import bisect
import math
import os
import sys

import erfa
import numpy as np
import sgp4.io

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "orbit", "tests", "data"))
import make_tle_states as report  # noqa: E402

UT1_UTC = 0.1  # s
FIRST, LAST = 861.0, 863.2  # UTC days, orbits 100 to 130 of the element sets
STEP = 1.0  # s, scan grid
TOL = 1e-6  # s, bisection end
OMEGA = 2.0 * math.pi * 1.002737909350795 / 86400.0  # rad/s, GMST82 rate
DAY = 86400.0

LON, LAT, ALT = math.radians(20.0), math.radians(70.0), 300.0
MASKS = {
    "NORTH70": [(0.0, 5.0), (360.0, 5.0)],
    "SHAPED": [(0.0, 2.0), (90.0, 12.0), (180.0, 4.0), (270.0, 8.0)],
}


class Orbit:
    def __init__(self):
        prop = report.patched_module()
        sgp4.io.sgp4init = prop.sgp4init
        self.prop = prop
        wc = report.constants()
        lines = [l.rstrip("\n") for l in open(os.path.join(HERE, "spot-5.tle"))]
        pairs = [(lines[2 * k], lines[2 * k + 1]) for k in range(len(lines) // 2)]
        self.sats = [sgp4.io.twoline2rv(l1, l2, wc) for l1, l2 in pairs]
        self.epochs = [s.jdsatepoch + s.jdsatepochF - 2451544.5 for s in self.sats]

    def state(self, t):
        """Roraz-fixed position (m) and velocity (m/s) at UTC day t."""
        i = max(0, bisect.bisect_left(self.epochs, t) - 1)
        r, v = self.prop.sgp4(self.sats[i], (t - self.epochs[i]) * 1440.0)
        g = erfa.gmst82(2451544.5, t + UT1_UTC / DAY)
        c, s = math.cos(g), math.sin(g)
        rot = np.array([[c, s, 0.0], [-s, c, 0.0], [0.0, 0.0, 1.0]])
        p = rot @ np.array(r) * 1000.0
        w = rot @ np.array(v) * 1000.0 - np.cross([0.0, 0.0, OMEGA], p)
        return p, w


STATION = np.array(erfa.gd2gc(1, LON, LAT, ALT))
ENU = np.array([
    [-math.sin(LON), math.cos(LON), 0.0],
    [-math.sin(LAT) * math.cos(LON), -math.sin(LAT) * math.sin(LON), math.cos(LAT)],
    [math.cos(LAT) * math.cos(LON), math.cos(LAT) * math.sin(LON), math.sin(LAT)],
])


def mask_elevation(points, az):
    """Mask elevation (deg) at azimuth az (deg), linear between points and
    across north from the last to the first."""
    azs = [a for a, _ in points] + [points[0][0] + 360.0]
    els = [e for _, e in points] + [points[0][1]]
    if az < azs[0]:
        az += 360.0
    return float(np.interp(az, azs, els))


def above_mask(orbit, points, t):
    p, _ = orbit.state(t)
    e, n, u = ENU @ (p - STATION)
    el = math.degrees(math.atan2(u, math.hypot(e, n)))
    az = math.degrees(math.atan2(e, n)) % 360.0
    return el - mask_elevation(points, az)


def range_rate(orbit, t):
    p, v = orbit.state(t)
    d = p - STATION
    return float(d @ v) / float(np.linalg.norm(d))


def root(f, lo, hi):
    """Bisection of f between lo and hi (days) to TOL seconds; f(lo) < 0."""
    while (hi - lo) * DAY > TOL:
        mid = 0.5 * (lo + hi)
        if f(mid) < 0.0:
            lo = mid
        else:
            hi = mid
    return 0.5 * (lo + hi)


def main():
    orbit = Orbit()
    n = int(round((LAST - FIRST) * DAY / STEP))
    times = [FIRST + k * STEP / DAY for k in range(n + 1)]
    out = []
    for name, points in MASKS.items():
        f = [above_mask(orbit, points, t) for t in times]
        aos = None
        for k in range(1, len(times)):
            if f[k - 1] < 0.0 <= f[k]:
                aos = root(lambda t: above_mask(orbit, points, t), times[k - 1], times[k])
            elif f[k - 1] >= 0.0 > f[k] and aos is not None:
                los = root(lambda t: -above_mask(orbit, points, t), times[k - 1], times[k])
                zd = root(lambda t: range_rate(orbit, t), aos, los)
                out.append("%-8s %.11f %.11f %.11f" % (name, aos, los, zd))
                aos = None
    with open(os.path.join(HERE, "station_tle_scan.txt"), "w") as fh:
        fh.write("# station aos_utc_day los_utc_day zero_doppler_utc_day, "
                 "from make_station_tle_scan.py\n")
        fh.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
