// The Roraz-fixed frame from ERFA's primitives, and a time id with pole data,
// for the tests of the public frame, Sun, Moon and planet functions.
#ifndef KELVO_FRAMES_ORACLE_H
#define KELVO_FRAMES_ORACLE_H

#include "kelvo_lib_time_conv.h"
#include "kl_frames.h"
#include "kl_model.h"
#include "time_support.h"

#include <erfa.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kf {

constexpr double kDeg = 0.017453292519943295;
constexpr double kJd0 = 2451544.5;

// Daily records 6000-6010 (2016-06-04 on): TAI-UTC 36 s, UT1-UTC 0.3 s, the
// pole moving linearly by 1e-5 deg a day in x and -1e-5 in y.
struct Times {
    std::vector<kt::Row> rows;
    std::vector<kl_pole_record> pole;
    kt::Mirror mirror{make_rows()};
    kt::TimeId time;
    explicit Times(long lif_flag = 0) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            pole.push_back({(5.0 + i) * 1e-5, (9.0 - i) * 1e-5});
        mirror.data.pole = pole.data();
        mirror.data.lif_flag = lif_flag;
        mirror.data.lif_ref_angle = 40.0;
        mirror.data.lif_ref_epoch = 6003.25;
        time.init(1, &mirror.data);
    }
    std::vector<kt::Row> make_rows() {
        for (int d = 6000; d <= 6010; ++d)
            rows.push_back({double(d), 36.0, 0.3});
        return rows;
    }
    double convert(long in, double t, long out) {
        long fmt = 0, ierr[1];
        double r = 0.0;
        kl_time_processing_to_processing(&time.id, &fmt, &in, &t, &fmt, &out, &r, ierr);
        return r;
    }
};

inline void mat_vec(const double m[3][3], const double v[3], double out[3]) {
    for (int i = 0; i < 3; ++i)
        out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
}

// Polar motion of the fixture at a UT1 time: the pole interpolated linearly
// between the daily records (at UT1 = UTC + 0.3 s).
inline void pole_matrix(double ut1, double pom[3][3]) {
    const double k = ut1 - 6000.0 - 0.3 / 86400.0;
    const int i0 = std::min(std::max(int(k), 0), 9);
    const double fx = k - i0;
    eraPom00((5.0 + i0 + fx) * 1e-5 * kDeg, (9.0 - i0 - fx) * 1e-5 * kDeg, 0.0, pom);
}

// GEO_MEAN_2000 -> RORAZ_FIXED at a UT1 time of the fixture: POM00 (the pole
// interpolated in the table) R3(GMST82 + eqeq) NUMAT(eps0, dpsi, deps) PMAT76,
// the nutation angles being the model's nine-term series.
inline void fixed_from_mean2000(double ut1, double r[3][3]) {
    kl_angle e[3];
    const kl_cs_time t{KL_SCALE_UT1, KL_CS_MJD2000, ut1};
    KL_Sim_Nut_Term(0, &t, &e[0], &e[1], &e[2]);
    const double eps0 = 23.439291 * kDeg;
    double p[3][3], n[3][3], np[3][3], pom[3][3];
    eraPmat76(kJd0, ut1, p);
    eraNumat(eps0, e[2].angle / std::sin(eps0), e[1].angle, n);
    eraRxr(n, p, np);
    eraRz(eraGmst82(kJd0, ut1) + e[0].angle, np);
    pole_matrix(ut1, pom);
    eraRxr(pom, np, r);
}

// Position and velocity in RORAZ_FIXED of a GEO_MEAN_2000 state: the rate of
// the rotation by a central difference over +-10 s (its error, of order
// w^3 h^2 / 6, is 1e-12 of the position per second).
inline void to_fixed(double ut1, const double p[3], const double v[3], double pf[3], double vf[3]) {
    const double h = 10.0 / 86400.0;
    double r[3][3], rp[3][3], rm[3][3], a[3], b[3], c[3];
    fixed_from_mean2000(ut1, r);
    fixed_from_mean2000(ut1 + h, rp);
    fixed_from_mean2000(ut1 - h, rm);
    mat_vec(r, p, pf);
    mat_vec(r, v, a);
    mat_vec(rp, p, b);
    mat_vec(rm, p, c);
    for (int i = 0; i < 3; ++i)
        vf[i] = a[i] + (b[i] - c[i]) / 20.0;
}

inline double dist(const double a[3], const double b[3]) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}
inline double norm(const double a[3]) {
    return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
}

// The word of an error vector: the bit of a code, the warning and error flags.
constexpr long kErrorBit = static_cast<long>(1UL << (sizeof(long) * 8 - 1));
constexpr long kWarningBit = 1L << 30;
inline long error_word(int code) {
    return kErrorBit | (1L << code);
}
inline long warning_word(int code) {
    return kWarningBit | (1L << code);
}

} // namespace kf

#endif
