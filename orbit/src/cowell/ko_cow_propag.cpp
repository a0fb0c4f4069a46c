/*
 * Cowell propagation with a fixed-step Runge-Kutta scheme of order 8 (the
 * ten-stage scheme whose final weights are the seven-point Newton-Cotes
 * rule), the equations of motion and the ascending-node count. There is no
 * step-size control: every step has the configured length but the last,
 * shortened to end on the span.
 */
#include "ko_cowell_propag.h"

#include "kelvo_lib_coords.h"
#include "kelvo_lib_frames.h"
#include "ko_cowell_forces.h"

#include <cmath>
#include <cstring>

namespace {

constexpr const char *kPropagName = "KO_cow_propag";
constexpr const char *kDerName = "KO_cow_der";

constexpr long kStateSize = 6;
constexpr long kSolverRk8 = 1;
constexpr long kAtmosMsis90 = 1;
/* Below this distance from the centre (km) the satellite is taken as lost. */
constexpr double kMinRadius = 6478.0;
/* A Roraz-fixed z within this distance of the equator (m) counts as on it. */
constexpr double kNodeTolerance = 1e-4;

bool finite(const double *v, long n) {
    for (long i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

/* Copies a NUL-terminated text into a slot of size bytes, always terminated. */
void copy_text(char *dst, const char *src, size_t size) {
    const size_t len = strnlen(src, size - 1);
    std::memcpy(dst, src, len);
    dst[len] = '\0';
}

void copy_table(ko_cowell_table &dst, const ko_cowell_table_ref &src) {
    dst.begin = src.begin;
    dst.default_value = src.default_value;
    dst.count = src.count;
    std::memset(dst.values, 0, sizeof dst.values);
    if (src.values && src.count > 0)
        std::memcpy(dst.values, src.values, static_cast<size_t>(src.count) * sizeof(double));
}

void build_activity(const ko_cowell_context &c, ko_cowell_activity &act) {
    copy_text(act.ap_path, c.ap_path, sizeof act.ap_path);
    copy_text(act.f107_path, c.f107_path, sizeof act.f107_path);
    act.fixed_ap = c.fixed_ap;
    act.fixed_f107 = c.fixed_f107;
    act.fixed_f107_mean = c.fixed_f107_mean;
    if (KO_cow_fixed_activity(c.ap_path)) {
        act.f107 = {};
        act.ap = {};
        return;
    }
    copy_table(act.f107, c.f107);
    copy_table(act.ap, c.ap);
}

/* Roraz-fixed z (m) of a mean-of-2000 position (km) at epoch + t s. Only an
 * error of the frame change fails, not a warning (a time id of one record
 * warns when a conversion lands on it). */
bool fixed_z(kl_model_id *model_id, kl_time_id *time_id, long time_ref, double epoch, double t,
             const double *y, double *z) {
    long mode = 1, cs_in = GEO_MEAN_2000, cs_out = RORAZ_FIXED, ref = time_ref;
    double time = epoch + t / 86400.0;
    double p[3] = {y[0] * 1000.0, y[1] * 1000.0, y[2] * 1000.0}, out[3];
    if (kl_change_cart_cs(model_id, time_id, &mode, &cs_in, &cs_out, &ref, &time, p, nullptr,
                          nullptr, out, nullptr, nullptr) < 0)
        return false;
    *z = out[2];
    return std::isfinite(*z);
}

} // namespace

extern "C" {

long KO_cow_der(kl_model_id *model_id, kl_time_id *time_id, long time_ref, double t,
                const double *state, double *deriv, const ko_cowell_context *context) {
    if (!state || !deriv || !context) return KO_cow_fail(kDerName, "Invalid input");
    if (!std::isfinite(t) || !finite(state, kStateSize))
        return KO_cow_fail(kDerName, "State not finite");
    const ko_cowell_context &c = *context;
    double time = c.epoch + t / 86400.0;
    const double *p = state, *v = state + 3;
    double grav[3] = {0, 0, 0}, drag[3] = {0, 0, 0}, third[3] = {0, 0, 0}, srp[3] = {0, 0, 0};
    if (c.gravity_flag == 1 &&
        KO_cow_gravity(model_id, time_id, time_ref, time, c.degree, c.order, c.gravity, p,
                       c.central_radius, c.central_gm, grav) != 0)
        return KO_cow_fail(kDerName, "Error while computing gravitational perturbations");
    if (c.drag_flag == 1) {
        ko_cowell_activity act;
        build_activity(c, act);
        if (KO_cow_drag(model_id, time_id, time_ref, c.atmos_model, &time, &act, &c.mass,
                        &c.drag_area, &c.drag_coef, p, v, drag) != 0)
            return KO_cow_fail(kDerName, "Error while computing atmospheric perturbations");
    }
    if (c.third_body_flag == 1 && KO_cow_thirdbody(model_id, time_id, c.body_count, c.body_index,
                                                   c.body_gm, time_ref, time, p, third) != 0)
        return KO_cow_fail(kDerName, "Error while computing third body perturbations");
    if (c.radiation_flag == 1 &&
        KO_cow_srp(model_id, time_id, &c.central_body, &time_ref, &time, &c.central_radius, &c.mass,
                   &c.radiation_area, &c.radiation_coef, p, srp) != 0)
        return KO_cow_fail(kDerName,
                           "Error while computing solar radiation pressure perturbations");
    const double r2 = p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
    const double r = std::sqrt(r2);
    for (int i = 0; i < 3; ++i) {
        const double total = ((grav[i] + drag[i]) + third[i]) + srp[i];
        deriv[i] = v[i];
        deriv[3 + i] = -(c.central_gm / (r2 * r)) * p[i] + total;
    }
    if (!finite(deriv, kStateSize)) return KO_cow_fail(kDerName, "Derivative not finite");
    return 0;
}

/* Stages at 0, 4/27, 2/9, 1/3, 1/2, 2/3, 1/6, 1, 5/6 and 1 of the step; the
 * seven work vectors hold k1, k3 to k7 and the stage argument, and are reused
 * for the partial sums of the last three stages (each summed in the scheme's
 * own order). */
long KO_mat_rukut8(kl_model_id *model_id, kl_time_id *time_id, long time_ref, double *t, double h,
                   double *y, long n, double *work, const ko_cowell_context *context,
                   ko_cow_der_fn f) {
    if (!t || !y || !work || !f || n <= 0) return -1;
    double *k1 = work, *k3 = work + n, *k4 = work + 2 * n, *k5 = work + 3 * n, *k6 = work + 4 * n,
           *k7 = work + 5 * n, *w = work + 6 * n;
    const double t0 = *t, a = h / 6.75;
    auto eval = [&](double ts, double *out) {
        return f(model_id, time_id, time_ref, ts, w, out, context) == 0;
    };
    if (f(model_id, time_id, time_ref, t0, y, k1, context) != 0) return -1;
    for (long i = 0; i < n; ++i)
        w[i] = y[i] + a * k1[i];
    double *k2 = k3; /* k2 is needed only for the third stage */
    if (!eval(t0 + a, k2)) return -1;
    for (long i = 0; i < n; ++i)
        w[i] = y[i] + a * (0.375 * k1[i] + 1.125 * k2[i]);
    if (!eval(t0 + 1.5 * a, k3)) return -1;
    for (long i = 0; i < n; ++i)
        w[i] = y[i] + a * (0.5625 * k1[i] + 1.6875 * k3[i]);
    if (!eval(t0 + 2.25 * a, k4)) return -1;
    for (long i = 0; i < n; ++i)
        w[i] = y[i] + h * (0.125 * k1[i] + 0.375 * k4[i]);
    if (!eval(t0 + 0.5 * h, k5)) return -1;
    for (long i = 0; i < n; ++i)
        w[i] = y[i] + a * (1.625 * k1[i] - 3.375 * k3[i] + 5.25 * k4[i] + k5[i]);
    if (!eval(t0 + 4.5 * a, k6)) return -1;
    for (long i = 0; i < n; ++i)
        w[i] = y[i] + a * (0.6078125 * k1[i] - 0.084375 * k3[i] + 1.509375 * k4[i] -
                           1.2875 * k5[i] + 0.3796875 * k6[i]);
    if (!eval(t0 + 1.125 * a, k7)) return -1;
    const double t1 = t0 + h;
    /* From here on: B in k1's slot, C in k3's, the final sum in k4's. */
    double *b = k1, *c = k3, *s = k4, *k8 = k5, *k9 = k6, *k10 = k7;
    for (long i = 0; i < n; ++i) {
        w[i] = y[i] + h * (4.05 * k3[i] - 11.55 * k1[i] - 58.2 * k4[i] + 32.8 * k5[i] -
                           6.1 * k6[i] + 40.0 * k7[i]);
        const double bi = -2.9765625 * k1[i] + 0.421875 * k3[i] - 15.890625 * k4[i] +
                          10.6875 * k5[i] - 0.2109375 * k6[i] + 13.5 * k7[i];
        const double ci = 1481.0 * k1[i] - 81.0 * k3[i] + 7104.0 * k4[i] - 3376.0 * k5[i] +
                          72.0 * k6[i] - 5040.0 * k7[i];
        const double si =
            41.0 * k1[i] + 216.0 * k7[i] + 27.0 * k4[i] + 272.0 * k5[i] + 27.0 * k6[i];
        b[i] = bi;
        c[i] = ci;
        s[i] = si;
    }
    if (!eval(t1, k8)) return -1;
    for (long i = 0; i < n; ++i) {
        w[i] = y[i] + a * (b[i] + 0.09375 * k8[i]);
        c[i] = c[i] - 60.0 * k8[i];
    }
    if (!eval(t1 - 1.125 * a, k9)) return -1;
    for (long i = 0; i < n; ++i) {
        c[i] = c[i] + 720.0 * k9[i];
        s[i] = s[i] + 216.0 * k9[i];
        w[i] = y[i] + h * c[i] / 820.0;
    }
    if (!eval(t1, k10)) return -1;
    for (long i = 0; i < n; ++i)
        y[i] = y[i] + h * (s[i] + 41.0 * k10[i]) / 840.0;
    *t = t1;
    return 0;
}

/* The set-up adds the constants and the borrowed tables to what is copied. */
long KO_cow_context(const ko_cowell_input *input, ko_cowell_context *context) {
    if (!input || !context) return KO_cow_fail(kPropagName, "Invalid input");
    const ko_cowell_input &in = *input;
    ko_cowell_context &c = *context;
    std::memset(&c, 0, sizeof c);
    c.gravity_flag = in.gravity_flag;
    c.third_body_flag = in.third_body_flag;
    c.drag_flag = in.drag_flag;
    c.radiation_flag = in.radiation_flag;
    c.epoch = in.epoch;
    c.central_body = in.central_body;
    c.body_count = in.body_count;
    if (in.body_count < 0 || in.body_count > KO_COW_MAX_BODIES)
        return KO_cow_fail(kPropagName, "Too many perturbing bodies");
    for (int32_t i = 0; i < in.body_count; ++i)
        c.body_index[i] = in.bodies[i];
    if (in.atmos_model != kAtmosMsis90)
        return KO_cow_fail(kPropagName, "Atmospheric model not known");
    copy_text(c.atmos_model, KO_COW_ATMOS_MSIS90, sizeof c.atmos_model);
    copy_text(c.gravity_path, in.gravity_path, sizeof c.gravity_path);
    c.degree = in.degree;
    c.order = in.order;
    if (in.sga_flag == 0) {
        copy_text(c.ap_path, KO_COW_NO_FILE, sizeof c.ap_path);
        copy_text(c.f107_path, KO_COW_NO_FILE, sizeof c.f107_path);
        c.fixed_ap = in.fixed_ap;
        c.fixed_f107 = in.fixed_f107;
        c.fixed_f107_mean = in.fixed_f107_mean;
    } else if (in.sga_flag == 1) {
        copy_text(c.ap_path, in.ap_path, sizeof c.ap_path);
        copy_text(c.f107_path, in.f107_path, sizeof c.f107_path);
    } else {
        return KO_cow_fail(kPropagName, "Solar and geomagnetic activity model not known");
    }
    c.mass = in.mass;
    c.drag_area = in.drag_area;
    c.drag_coef = in.drag_coef;
    c.radiation_area = in.radiation_area;
    c.radiation_coef = in.radiation_coef;
    if (KO_cow_propag_init(&in, &c) != 0)
        return KO_cow_fail(kPropagName, "Error while initialising the propagator");
    return 0;
}

long KO_cow_propag(kl_model_id *model_id, kl_time_id *time_id, const long *time_ref,
                   const ko_cowell_input *input, double state_out[6], double acc_out[3],
                   long *orbit) {
    if (!time_ref || !input || !state_out || !acc_out || !orbit)
        return KO_cow_fail(kPropagName, "Invalid input");
    if (input->init_flag != 1) return KO_cow_fail(kPropagName, "Init flag not allowed");
    const double span = input->span, step = input->step;
    /* A span that is not finite would end at once (NaN) or never (inf). */
    if (!std::isfinite(span)) return KO_cow_fail(kPropagName, "Span not finite");
    if (!finite(input->state, kStateSize)) return KO_cow_fail(kPropagName, "State not finite");
    ko_cowell_context context;
    if (KO_cow_context(input, &context) != 0) return -1;

    const long ref = *time_ref;
    double t = 0.0, y[kStateSize], work[7 * kStateSize], z0 = 0.0;
    std::memcpy(y, input->state, sizeof y);
    if (!fixed_z(model_id, time_id, ref, context.epoch, t, y, &z0))
        return KO_cow_fail(kPropagName, "Error changind CS.");
    bool fallen = false;
    if (span > t) {
        if (input->solver != kSolverRk8) return KO_cow_fail(kPropagName, "Incorrect solver.");
        /* A step that is not positive would never reach the span. */
        if (!(step > 0.0) || !std::isfinite(step))
            return KO_cow_fail(kPropagName, "Step not positive");
    }
    long crossings = 0;
    while (span > t) {
        const double h = t + step > span ? span - t : step;
        if (KO_mat_rukut8(model_id, time_id, ref, &t, h, y, kStateSize, work, &context,
                          KO_cow_der) != 0)
            return -1;
        double z = 0.0;
        if (!fixed_z(model_id, time_id, ref, context.epoch, t, y, &z))
            return KO_cow_fail(kPropagName, "Error changing CS.");
        if (z0 < 0.0 && std::fabs(z0) > kNodeTolerance &&
            (z > 0.0 || std::fabs(z) < kNodeTolerance))
            ++crossings;
        z0 = z;
        if (std::sqrt(y[0] * y[0] + y[1] * y[1] + y[2] * y[2]) < kMinRadius) {
            fallen = true;
            break;
        }
    }
    /* The acceleration of the final state, at that state's own time (the time
     * reached when the satellite fell, else the span). */
    double deriv[kStateSize];
    if (KO_cow_der(model_id, time_id, ref, fallen ? t : span, y, deriv, &context) != 0) return -1;
    std::memcpy(state_out, y, sizeof y);
    std::memcpy(acc_out, deriv + 3, 3 * sizeof(double));
    *orbit += crossings;
    if (fallen) return KO_cow_fail(kPropagName, "Minimum altitude reached");
    return 0;
}

} // extern "C"
