/*
 * Polar motion PSEUDO_RORAZ_FIXED -> RORAZ_FIXED, R = Y(-x) X(-y), with the pole
 * (x, y) taken from the time id: interpolated in its table of UT1 times, the
 * first record before the table, and after it either the last record held or
 * the IERS Bulletin A prediction formula evaluated in UTC.
 */
#include "frames/frames_ids.h"
#include "frames/rot_chain.h"
#include "kelvo_lib_time_conv.h"
#include "kl_math.h"
#include "kl_time.h"

#include <cmath>

namespace {

using namespace kelvo::frames;
using namespace kelvo::kl;

constexpr double kTol = 1e-11; /* days, slack at the table's knots */

/* Bulletin A pole prediction at UTC day u (days since 2000):
 * A = 2 pi (u - c10) / c11, C = 2 pi (u - c12) / c13,
 * x = c0 + c1 cos A + c2 sin A + c3 cos C + c4 sin C, y likewise with c5..c9. */
kl_pole_record bulletin_a_pole(const double c[14], double u) {
    const double A = KL_TWO_PI * (u - c[10]) / c[11];
    const double C = KL_TWO_PI * (u - c[12]) / c[13];
    const double ca = std::cos(A), sa = std::sin(A), cc = std::cos(C), sc = std::sin(C);
    return {c[0] + c[1] * ca + c[2] * sa + c[3] * cc + c[4] * sc,
            c[5] + c[6] * ca + c[7] * sa + c[8] * cc + c[9] * sc};
}

/* Linear interpolation in the interval of the table's UT1 times that holds t
 * (the last one included); at a knot both neighbouring intervals give the
 * knot's own value. */
kl_pole_record interpolate(const kl_time_id_rec *r, double t) {
    const long k = KL_Time_table_search(r, 0, r->num_rec - 2, KL_REF_UT1, &t);
    const double t0 = r->time_corr[k].ut1, t1 = r->time_corr[k + 1].ut1;
    const kl_pole_record &p0 = r->pole[k], &p1 = r->pole[k + 1];
    const double f = (t1 - t) / (t1 - t0);
    return {p1.x - (p1.x - p0.x) * f, p1.y - (p1.y - p0.y) * f};
}

} // namespace

long kelvo::frames::polar_pole(kl_time_id *time_id, const kl_cs_time *t, double *x, double *y,
                               kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(polar_motion::kId, err, nullptr, 0, &ctx);
    if (t->scale != KL_SCALE_UT1)
        return KL_Store_function_error(&ctx, polar_motion::kNotUt1, nullptr);
    const double d = KL_Cs_time_days(t);
    /* A time id with no table, or without pole records, gives no pole: refused
     * like a time that cannot be placed on the table. */
    const auto *r = kl_time_ref_init_status(time_id) == 1
                        ? static_cast<const kl_time_id_rec *>(time_id->id)
                        : nullptr;
    if (!r || r->num_rec < 1 || !r->time_corr || !r->pole || !std::isfinite(d))
        return KL_Store_function_error(&ctx, polar_motion::kTimeConversion, nullptr);

    const long n = r->num_rec;
    const double first = r->time_corr[0].ut1, last = r->time_corr[n - 1].ut1;
    kl_pole_record pole;
    if (n != 1 && first - kTol <= d && d <= last + kTol) {
        pole = interpolate(r, d);
    } else if (d < first - kTol) {
        pole = r->pole[0];
    } else if (r->hold) {
        pole = r->pole[n - 1];
    } else {
        long fmt = KL_PROCESSING_MJD2000, in_ref = KL_REF_UT1, out_ref = KL_REF_UTC;
        double ut1 = d, utc = 0.0;
        long ierr[1];
        if (kl_time_processing_to_processing(time_id, &fmt, &in_ref, &ut1, &fmt, &out_ref, &utc,
                                             ierr) < 0)
            return KL_Store_function_error(&ctx, polar_motion::kTimeConversion, nullptr);
        pole = bulletin_a_pole(r->pole_coef, utc);
    }

    *x = KL_to_rad(pole.x);
    *y = KL_to_rad(pole.y);
    return 0;
}

extern "C" long KL_Polar_Motion_Rotation(kl_time_id *time_id, const kl_cs_time *t, kl_rotation *out,
                                         kl_err_struct *err) {
    double x, y;
    if (polar_pole(time_id, t, &x, &y, err) != 0) return -1;
    RotDeriv rot;
    rot.m = then(0, elementary(Axis::Y, 0, -x, 0.0, 0.0), Axis::X, -y, 0.0, 0.0).m;
    rot.d = rot.dd = M3{}; /* the pole is taken as fixed over the step */
    store(2, rot, out);
    return 0;
}
