#!/usr/bin/env python3
"""Generates info_anx.txt, the ascending nodes of the orbit-information tests
on the spot-5 element sets, from Debian's python3-sgp4 with the report's model
switched back as make_tle_states.py does.

Orbit N is taken from the last set whose revolution number does not exceed N:
the node of the set's own revolution is the last ascending crossing of z = 0
(TEME) at or before the set's epoch, and orbit N starts N - rev nodes later.
Crossings are bracketed on 30 s samples and bisected to 1e-10 min.

Run once by hand (CI does not run it):  /usr/bin/python3 make_info_anx.py
Output: one line per orbit: orbit, ANX time and the next orbit's ANX time (UTC,
days since 2000-01-01 00:00), the TEME state at the ANX (km, km/s).
"""
import os

import sgp4.io

import make_tle_states as m

HERE = os.path.dirname(os.path.abspath(__file__))
MJD2000 = 2451544.5
ORBITS = [(0, 0), (0, 3), (120, 2), (180, 14), (249, 0), (249, 20)]  # (set, orbits after its rev)


def z_at(prop, sat_lines, wc, t):
    sat = sgp4.io.twoline2rv(sat_lines[0], sat_lines[1], wc)
    r, v = prop.sgp4(sat, t)
    return r, v


def crossing(prop, lines, wc, a, b):
    """Ascending z = 0 between a and b (minutes), z(a) < 0 <= z(b)."""
    while b - a > 1e-10:
        c = 0.5 * (a + b)
        if z_at(prop, lines, wc, c)[0][2] < 0.0:
            a = c
        else:
            b = c
    return b


def node_at_or_before(prop, lines, wc):
    b = 0.0
    zb = z_at(prop, lines, wc, b)[0][2]
    while True:
        a = b - 0.5
        za = z_at(prop, lines, wc, a)[0][2]
        if za < 0.0 <= zb:
            return crossing(prop, lines, wc, a, b)
        b, zb = a, za


def node_after(prop, lines, wc, t, count):
    """The count-th ascending crossing after t (minutes)."""
    a = t + 1e-6
    za = z_at(prop, lines, wc, a)[0][2]
    while True:
        b = a + 0.5
        zb = z_at(prop, lines, wc, b)[0][2]
        if za < 0.0 <= zb:
            c = crossing(prop, lines, wc, a, b)
            count -= 1
            if count == 0:
                return c
            b = c + 1e-6
            zb = z_at(prop, lines, wc, b)[0][2]
        a, za = b, zb


def anx_of(prop, wc, sets, orbit):
    k = max(i for i, s in enumerate(sets) if s[2] <= orbit)
    l1, l2, rev, epoch = sets[k]
    t = node_at_or_before(prop, (l1, l2), wc)
    if orbit > rev:
        t = node_after(prop, (l1, l2), wc, t, orbit - rev)
    r, v = z_at(prop, (l1, l2), wc, t)
    return epoch + t / 1440.0, r, v


def main():
    prop = m.patched_module()
    sgp4.io.sgp4init = prop.sgp4init
    wc = m.constants()
    lines = [l.rstrip("\n") for l in open(os.path.join(HERE, "spot-5.tle"))]
    sets = []
    for k in range(len(lines) // 2):
        l1, l2 = lines[2 * k], lines[2 * k + 1]
        sat = sgp4.io.twoline2rv(l1, l2, wc)
        epoch = sat.jdsatepoch + getattr(sat, "jdsatepochF", 0.0) - MJD2000
        sets.append((l1, l2, int(l2[63:68]), epoch))
    out = []
    for k, extra in ORBITS:
        orbit = sets[k][2] + extra
        t, r, v = anx_of(prop, wc, sets, orbit)
        t_next = anx_of(prop, wc, sets, orbit + 1)[0]
        out.append("%d %.12f %.12f %.9f %.9f %.9f %.12f %.12f %.12f" %
                   ((orbit, t, t_next) + tuple(r) + tuple(v)))
    with open(os.path.join(HERE, "info_anx.txt"), "w") as f:
        f.write("# orbit anx_utc next_anx_utc x y z (km) vx vy vz (km/s) TEME, "
                "from make_info_anx.py\n")
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
