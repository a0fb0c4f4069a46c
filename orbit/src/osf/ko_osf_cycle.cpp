/*
 * Orbital-change arithmetic: where the ascending node of any absolute orbit of
 * a change falls in time, and the mean local solar time there, from the
 * change's repeat cycle and its linear, quadratic and harmonic MLST drift.
 */
#include "ko_osf.h"
#include "kl_time_conv.h"
#include "kl_time_init.h"
#include "osf/osf_ids.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

using namespace kelvo::ko;

constexpr double kTwoPi = 2.0 * 3.141592653589793;
constexpr double kFourPi = 4.0 * 3.141592653589793;
constexpr double kSecPerDay = 86400.0;
constexpr double kSecPerHour = 3600.0;
constexpr long kScaleUt1 = 4;
constexpr long kFormatMjd2000 = 3;
constexpr long kNoNonlinearValidity = 99999;

/* Drift modes whose non-linear block applies. */
bool nonlinear_mode(long drift_mode) {
    return drift_mode == 2 || drift_mode == 12;
}

/* Period, sine and cosine amplitudes (s) and reference time (days) of the
 * harmonic term k; an absent term is P = 1 with no amplitude. */
struct Harmonic {
    double period = 1.0, amp_sin = 0.0, amp_cos = 0.0, ref_time = 0.0;
};

Harmonic harmonic(const kd_mlst_nonlinear_drift &nl, long k) {
    Harmonic h;
    if (nl.num_harmonics > k && nl.harmonics) {
        const kd_harmonic_term &t = nl.harmonics[k];
        h.period = t.period;
        h.amp_sin = t.amplitude_sin;
        h.amp_cos = t.amplitude_cos;
        h.ref_time = t.reference_time;
    }
    return h;
}

/* Non-linear MLST drift (s) accumulated d days after the change's ANX T0:
 * linear, quadratic, and one annual-like term with its first overtone (the
 * second harmonic term is taken at twice its phase rate). */
double nonlinear_drift(double linear, double quad, const Harmonic &h1, const Harmonic &h2,
                       double t0, double d) {
    const double a1 = kTwoPi * (t0 + d - h1.ref_time) / h1.period;
    const double a2 = kFourPi * (t0 + d - h2.ref_time) / h2.period;
    return linear * d + quad * d * d + h1.amp_sin * std::sin(a1) + h1.amp_cos * std::cos(a1) +
           h2.amp_sin * std::sin(a2) + h2.amp_cos * std::cos(a2);
}

/* Time derivative (s/day) of nonlinear_drift at d. */
double nonlinear_rate(double linear, double quad, const Harmonic &h1, const Harmonic &h2, double t0,
                      double d) {
    const double b1 = kTwoPi * (t0 + d - h1.ref_time) / h1.period;
    const double b2 = kFourPi * (t0 + d - h2.ref_time) / h2.period;
    return linear + 2.0 * quad * d + (kTwoPi * h1.amp_sin / h1.period) * std::cos(b1) -
           (kTwoPi * h1.amp_cos / h1.period) * std::sin(b1) +
           (kFourPi * h2.amp_sin / h2.period) * std::cos(b2) -
           (kFourPi * h2.amp_cos / h2.period) * std::sin(b2);
}

} // namespace

extern "C" {

/* Through the drift description, then pointing the non-linear block back at
 * the reader's record, which the cycle record borrows. */
void KO_Get_osf_cycle_data(ko_osf_cycle_data *cycle, const kd_osf_rec *osf) {
    ko_osf_drift_rec drift;
    KO_Osf_rec_to_drift(&drift, osf);
    KO_Get_drift_cycle_data(cycle, &drift, osf->anx_ut1, osf->abs_orbit);
    cycle->nonlinear = nonlinear_mode(osf->drift_mode) ? &osf->nonlinear_drift : nullptr;
}

void KO_Get_drift_cycle_data(ko_osf_cycle_data *cycle, const ko_osf_drift_rec *drift,
                             double anx_time, long abs_orbit) {
    cycle->time_scale = kScaleUt1;
    cycle->time_format = kFormatMjd2000;
    cycle->anx_time = anx_time;
    cycle->repeat_cycle = drift->repeat_cycle;
    cycle->cycle_length = drift->cycle_length;
    cycle->anx_longitude = drift->anx_longitude;
    cycle->mlst = drift->mlst;
    cycle->abs_orbit = abs_orbit;
    cycle->mlst_drift = drift->mlst_drift;
    cycle->nonlinear = nonlinear_mode(drift->drift_mode) ? &drift->nonlinear_drift : nullptr;
}

long KO_Has_nonlinear_drift(const ko_osf_cycle_data *cycle) {
    const kd_mlst_nonlinear_drift *nl = cycle->nonlinear;
    if (!nl) return 0;
    if (nl->linear_approx_validity >= kNoNonlinearValidity &&
        std::fabs(nl->quadratic_term) < 1e-15 && nl->num_harmonics <= 0)
        return 0;
    return 1;
}

/* The nominal offset m = (N - N0) R / L days is stretched by the MLST drift:
 * a drift of D s/day moves the node D s later each day, so q = m / (1 - D/86400)
 * in the linear case; the non-linear case evaluates the drift at m, then again
 * at the corrected offset. */
void KO_Compute_mlst_drift(const ko_osf_cycle_data *cycle, long abs_orbit, double *mlst,
                           double *mlst_rate, double *days_from_anx, double *drift) {
    const double m =
        static_cast<double>(abs_orbit - cycle->abs_orbit) *
        (static_cast<double>(cycle->repeat_cycle) / static_cast<double>(cycle->cycle_length));
    const double lin = cycle->mlst_drift;
    double q = 0.0, r = 0.0, rate = lin;
    if (KO_Has_nonlinear_drift(cycle) == 0) {
        q = m / (1.0 - lin / kSecPerDay);
        r = lin * q;
    } else {
        const kd_mlst_nonlinear_drift &nl = *cycle->nonlinear;
        const Harmonic h1 = harmonic(nl, 0), h2 = harmonic(nl, 1);
        const double quad = nl.quadratic_term, t0 = cycle->anx_time;
        q = m + nonlinear_drift(lin, quad, h1, h2, t0, m) / kSecPerDay;
        r = nonlinear_drift(lin, quad, h1, h2, t0, q);
        rate = nonlinear_rate(lin, quad, h1, h2, t0, q);
    }
    double h = cycle->mlst + r / kSecPerHour;
    if (!std::isfinite(h)) h = 0.0 * h; /* NaN stays NaN; never loop on an infinity */
    if (std::fabs(h) > 48.0) h = std::fmod(h, 24.0);
    while (h > 23.9)
        h -= 24.0;
    while (h < 0.0)
        h += 24.0;
    *mlst = h;
    *mlst_rate = rate;
    *days_from_anx = q;
    *drift = r;
}

long KO_Compute_ANX_time(kl_time_id *time_id, const ko_osf_cycle_data *cycle, const long *abs_orbit,
                         const long *time_ref, double *anx_time, ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(compute_anx_time::kId, err, nullptr, 0, &ctx);
    double mlst = 0.0, rate = 0.0, q = 0.0, r = 0.0;
    KO_Compute_mlst_drift(cycle, *abs_orbit, &mlst, &rate, &q, &r);
    const long in_ref = KL_Time_enum_to_Time_ref_enum(cycle->time_scale);
    kl_err_struct local;
    double out = 0.0;
    if (KL_Get_time_in_ref(time_id, static_cast<int>(in_ref), static_cast<int>(*time_ref),
                           cycle->anx_time + q, &out, &local) != 0)
        return KO_Store_function_error(&ctx, compute_anx_time::kTimeRefChange, nullptr);
    *anx_time = out;
    return 0;
}

void KO_Osf_rec_to_drift(ko_osf_drift_rec *drift, const kd_osf_rec *osf) {
    drift->drift_mode = osf->drift_mode;
    drift->inclination = 0.0; /* the reader keeps no inclination after the drift */
    drift->repeat_cycle = osf->repeat_cycle;
    drift->cycle_length = osf->cycle_length;
    drift->anx_longitude = osf->anx_longitude;
    drift->mlst = osf->mlst;
    drift->mlst_drift = osf->mlst_drift;
    drift->nonlinear_drift = osf->nonlinear_drift;
}

long KO_Copy_nonlinear_drift(const kd_mlst_nonlinear_drift *src, kd_mlst_nonlinear_drift *dst) {
    *dst = *src;
    dst->harmonics = nullptr;
    if (src->num_harmonics <= 0 || !src->harmonics) {
        dst->num_harmonics = 0;
        return 0;
    }
    const std::size_t n = static_cast<std::size_t>(src->num_harmonics);
    auto *terms = static_cast<kd_harmonic_term *>(std::malloc(n * sizeof(kd_harmonic_term)));
    if (!terms) return -1;
    std::memcpy(terms, src->harmonics, n * sizeof(kd_harmonic_term));
    dst->harmonics = terms;
    return 0;
}

} // extern "C"
