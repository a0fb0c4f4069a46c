#!/usr/bin/env python3
"""Generates tle_states.tle and tle_states.txt, the reference states of the
two-line element model tests, from Debian's python3-sgp4 (2.15).

python3-sgp4 follows the 2006 revision of the models (Vallado, Crawford, Hujsak
and Kelso, AIAA 2006-6753). Its propagation.py is loaded from its source with
the revision's departures from the 1980 report switched back where the cases
below meet them (constants, recovered semi-major axis, small-eccentricity and
small-perigee terms, the eccentricity floor, angle reductions, Kepler's
iteration, the sidereal angle and Roraz rate, G520, the Lyddane choice and form,
the fold of a negative inclination, the direct periodics, the epoch
coefficients of the deep-space short periodics), so
that what remains between the library and these states is rounding.

Run once by hand (CI does not run it):  /usr/bin/python3 make_tle_states.py
Output: tle_states.tle (the sets, named by case) and tle_states.txt (one line
per state: case, model, minutes since epoch, x y z km, vx vy vz km/s, TEME).
"""
import math
import os
import types

import sgp4
import sgp4.io

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.join(os.path.dirname(sgp4.__file__), "propagation.py")
VER = os.path.join(os.path.dirname(sgp4.__file__), "SGP4-VER.TLE")

# (old text, new text, occurrences)
SWITCHES = [
    # recovered semi-major axis a0'' = a0 / (1 - delta0)
    ("     ao    = pow(xke / no, x2o3);\n", "     ao    = adel / (1.0 - del_);\n", 1),
    # C3 and M_cof kept at small eccentricity
    ("if satrec.ecco > 1.0e-4:", "if True:", 2),
    # s = 20 km at a perigee of 98 km or less
    ("if perige < 98.0:", "if perige <= 98.0:", 1),
    # no eccentricity floor after drag
    ("if em < 1.0e-6:", "if False:", 1),
    # no reduction of node, perigee and longitude before the periodics
    ("     nodem  = nodem % twopi if nodem >= 0.0 else -(-nodem % twopi)\n"
     "     argpm  = argpm % twopi\n"
     "     xlm    = xlm % twopi\n"
     "     mm     = (xlm - argpm - nodem) % twopi\n", "", 1),
    # Kepler: tolerance 1e-6, no step limit
    ("while fabs(tem5) >= 1.0e-12 and ktr <= 10:", "while fabs(tem5) > 1.0e-6 and ktr <= 10:", 1),
    ("if fabs(tem5) >= 0.95:", "if False:", 1),
    # Roraz rotation of the report
    ("4.37526908801129966e-3", "4.3752691e-3", 2),
    # G520 of the report
    ("5740.032 * emsq", "5740.0 * emsq", 1),
    # Lyddane choice on the epoch inclination; direct periodics with epoch sin i, cos i
    ("if inclp >= 0.2:", "if inclo >= 0.2:", 1),
    ("           ph /= sinip\n           pgh -= cosip * ph\n",
     "           ph /= sin(inclo)\n           pgh -= cos(inclo) * ph\n", 1),
    # Lyddane form of the report: sine and cosine of the unperturbed inclination,
    # the incoming node unreduced in the longitude, the new node in [0, 2 pi)
    ("       inclp = inclp + pinc;\n",
     "       sinis = sin(inclp);\n       cosis = cos(inclp);\n       inclp = inclp + pinc;\n", 1),
    ("           alfdp  = sinip * sinop;\n"
     "           betdp  = sinip * cosop;\n"
     "           dalf   =  ph * cosop + pinc * cosip * sinop;\n"
     "           dbet   = -ph * sinop + pinc * cosip * cosop;\n",
     "           alfdp  = sinis * sinop;\n"
     "           betdp  = sinis * cosop;\n"
     "           dalf   =  ph * cosop + pinc * cosis * sinop;\n"
     "           dbet   = -ph * sinop + pinc * cosis * cosop;\n", 1),
    ("           nodep  = nodep % twopi if nodep >= 0.0 else -(-nodep % twopi)\n", "", 1),
    ("           xls = mp + argpp + pl + pgh + (cosip - pinc * sinip) * nodep\n",
     "           xls = mp + argpp + cosis * nodep + pl + pgh - pinc * nodep * sinis\n", 1),
    ("           if fabs(xnoh - nodep) > pi:\n"
     "             if nodep < xnoh:\n"
     "                nodep = nodep + twopi;\n"
     "             else:\n"
     "                nodep = nodep - twopi;\n",
     "           nodep = nodep % twopi\n", 1),
    # the fold of a negative inclination right after the secular update
    ("     mm     = mm + dmdt * t;\n\n     \"\"\"\n     //   sgp4fix for negative inclinations",
     "     mm     = mm + dmdt * t;\n     if inclm < 0.0:\n         inclm = -inclm\n"
     "         argpm = argpm - pi\n         nodem = nodem + pi\n\n     \"\"\"\n"
     "     //   sgp4fix for negative inclinations", 1),
    ("         if xincp < 0.0:\n", "         if False:\n", 1),
    # deep-space long- and short-period coefficients of the epoch
    ("         sinip =  sin(xincp);\n         cosip =  cos(xincp);\n"
     "         satrec.aycof = -0.5*satrec.j3oj2*sinip;\n",
     "         sinip =  sin(satrec.inclo);\n         cosip =  cos(satrec.inclo);\n", 1),
    ("         if fabs(cosip+1.0) > 1.5e-12:\n"
     "             satrec.xlcof = -0.25 * satrec.j3oj2 * sinip * (3.0 + 5.0 * cosip) / (1.0 + cosip);\n"
     "         else:\n"
     "             satrec.xlcof = -0.25 * satrec.j3oj2 * sinip * (3.0 + 5.0 * cosip) / temp4;\n"
     "\n     axnl", "\n     axnl", 1),
    ("             cosisq                 = cosip * cosip;\n"
     "             satrec.con41  = 3.0*cosisq - 1.0;\n"
     "             satrec.x1mth2 = 1.0 - cosisq;\n"
     "             satrec.x7thm1 = 7.0*cosisq - 1.0;\n", "             pass\n", 1),
]

GMST = '''
def _gstime(jd):
    f = (jd + 0.5) - math.floor(jd + 0.5)
    tu = (jd - f - 2451545.0) / 36525.0
    g = 24110.54841 + tu * (8640184.812866 + tu * (0.093104 - tu * 6.2e-6)) + 86636.555366976 * f
    g = g - math.floor(g / 86400.0) * 86400.0
    return 2.0 * math.pi * g / 86400.0
'''


def patched_module():
    text = open(SRC).read()
    for old, new, count in SWITCHES:
        found = text.count(old)
        if found != count:
            raise SystemExit("switch not applied (%d of %d): %r" % (found, count, old[:60]))
        text = text.replace(old, new)
    text = text.replace("_gstime = gstime\n", "import math\n" + GMST)
    mod = types.ModuleType("propagation_report")
    exec(compile(text, "propagation_report", "exec"), mod.__dict__)
    return mod


def constants():
    radius = 6378.135
    mu = 398600.8
    xke = math.sqrt(3600.0 * mu / radius ** 3)
    k2 = 0.0005413079
    k4 = 6.2098875e-7
    j2 = 2.0 * k2
    j3 = -2.53881e-6
    j4 = -k4 / 0.375
    return (1.0 / xke, mu, radius, xke, j2, j3, j4, j3 / j2)


# Cases of SGP4-VER without decay or Kepler run-away, and spot-5 sets; start,
# stop, step in minutes.
VER_CASES = ["00005", "06251", "28057", "28872", "29141", "29238", "88888",
             "08195", "09880", "11801", "16925", "21897", "22674", "26975", "28129", "28623",
             # Lyddane's form (epoch inclination below 0.2 rad), and near-equatorial
             # orbits whose inclination turns negative and is folded
             "04632", "09998", "14128", "23177", "23599", "24208",
             "25954", "26900", "28626"]
SPOT_SETS = [0, 49, 98, 147, 196, 249]
SPOT_SPAN = (-1440.0, 2880.0, 360.0)


def ver_sets():
    lines = [l.rstrip("\n") for l in open(VER) if not l.startswith("#")]
    sets = {}
    for k, l in enumerate(lines):
        if l.startswith("2 ") and l[2:7] in VER_CASES:
            l1 = lines[k - 1][:69]
            extra = l[69:].split()
            sets[l[2:7]] = (l1, l[:69], tuple(float(x) for x in extra[:3]))
    return [(c,) + sets[c] for c in VER_CASES]


def spot_sets():
    lines = [l.rstrip("\n") for l in open(os.path.join(HERE, "spot-5.tle"))]
    pairs = [(lines[2 * k], lines[2 * k + 1]) for k in range(len(lines) // 2)]
    return [("spot%03d" % k,) + pairs[k] + (SPOT_SPAN,) for k in SPOT_SETS]


def main():
    prop = patched_module()
    sgp4.io.sgp4init = prop.sgp4init
    wc = constants()
    out_tle = []
    out_states = []
    for name, l1, l2, (start, stop, step) in ver_sets() + spot_sets():
        sat = sgp4.io.twoline2rv(l1, l2, wc)
        model = "sdp4" if sat.method == "d" else "sgp4"
        out_tle += [name, l1, l2]
        n = int(round((stop - start) / step))
        for k in range(n + 1):
            t = start + k * step
            sat = sgp4.io.twoline2rv(l1, l2, wc)  # the integrator restarts at the epoch
            r, v = prop.sgp4(sat, t)
            if sat.error not in (0, 6):  # 6 flags a radius below 1 with a state
                raise SystemExit("%s at %g: error %d" % (name, t, sat.error))
            out_states.append("%s %s %.6f %.12f %.12f %.12f %.15f %.15f %.15f" %
                              ((name, model, t) + tuple(r) + tuple(v)))
    with open(os.path.join(HERE, "tle_states.tle"), "w") as f:
        f.write("\n".join(out_tle) + "\n")
    with open(os.path.join(HERE, "tle_states.txt"), "w") as f:
        f.write("# case model t_min x_km y_km z_km vx_km_s vy_km_s vz_km_s (TEME), "
                "from make_tle_states.py\n")
        f.write("\n".join(out_states) + "\n")


if __name__ == "__main__":
    main()
