/*
 * The ascending node of an orbit of an orbital change, by orbit or nearest a
 * time, and the simulated state there.
 */
#include "kl_time_conv.h"
#include "ko_genstate.h"
#include "ko_osf.h"
#include "ko_refstate.h"
#include "refstate/refstate_ids.h"

#include <cmath>

namespace {

using namespace kelvo::ko;
namespace ia = init_anx;

constexpr double kSameTime = 1.16e-11; /* days, about 1 us */
constexpr long kMaxWalk = 1000;        /* orbits past the first guess */

/* ANX times (UT1 days) of the orbits of one change: from the drift arithmetic
 * when the change drifts, else by whole nodal periods of its ANX data. */
struct AnxClock {
    kl_time_id *time_id;
    const ko_osf_cycle_data *cycle;
    double period; /* s */
    bool drifts;
    bool at(long orbit, double *t, ko_err_struct *err) const {
        if (!drifts) {
            *t = cycle->anx_time + static_cast<double>(orbit - cycle->abs_orbit) * period / 86400.0;
            return true;
        }
        const long ref = 2;
        return KO_Compute_ANX_time(time_id, cycle, &orbit, &ref, t, err) == 0;
    }
};

/* Nodal period (s) of the change's repeat cycle and linear drift, for the
 * first guess of the walk and for ANX data without a period of their own. */
double cycle_period(const ko_osf_cycle_data &c) {
    return KO_nodal_time_from_mlst_drift(c.repeat_cycle, c.cycle_length, c.mlst_drift);
}

/* The orbit whose node the request by time selects; -1 after code 3. The
 * walk starts a little before the node that the cycle's period predicts and
 * steps back while that start is already past the time, so a long interval
 * costs a few steps and still finds the first node not before the time. */
long orbit_by_time(const AnxClock &clock, double ut1, long choice, long *orbit,
                   ko_err_struct *local) {
    const ko_osf_cycle_data &c = *clock.cycle;
    if (!(clock.period > 0.0 && cycle_period(c) > 0.0 && std::isfinite(cycle_period(c)))) return -1;
    const double guess = (ut1 - c.anx_time) * 86400.0 / cycle_period(c);
    long k = guess > 2.0 ? static_cast<long>(std::floor(guess)) - 2 : 0;
    double a = 0.0;
    for (; k > 0; k = k > 8 ? k - 8 : 0) {
        if (!clock.at(c.abs_orbit + k, &a, local)) return -1;
        if (a < ut1 - kSameTime) break;
    }
    /* A drift law that never brings a node past the time ends the walk. */
    long o = c.abs_orbit + k + 1;
    for (long steps = 0;; ++o, ++steps) {
        if (steps == kMaxWalk || !clock.at(o, &a, local) || std::isnan(a)) return -1;
        if (a >= ut1 - kSameTime) break;
    }
    double before = 0.0;
    if (!clock.at(o - 1, &before, local)) return -1;
    const double half = 0.5 * (a - before);
    if (choice == 0 ? (a - ut1) > half : (a - ut1) > kSameTime) --o;
    *orbit = o;
    return 0;
}

bool is_mlst_mode(long m) {
    return m == 0 || m == 2 || m == 10 || m == 12;
}
bool is_incl_mode(long m) {
    return m == 1 || m == 11;
}

} // namespace

/* Times by request are held to [-18262, 36524) UT1 days, 1950 to 2100. */
extern "C" long KO_Init_ANX(long *sat_id, kl_model_id *model_id, kl_time_id *time_id, long selector,
                            long time_ref, double time, long orbit, long choice,
                            const kd_osf_rec *osf, const ko_osf_anx_rec *anx, ko_mko_rec *state,
                            long *orbit_out, double *anx_time, ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(ia::kId, err, nullptr, 0, &ctx);
    ko_osf_cycle_data cycle;
    KO_Get_osf_cycle_data(&cycle, osf);
    if (cycle.repeat_cycle <= 0 || cycle.cycle_length <= 0)
        return KO_Store_function_error(&ctx, ia::kGenstate, nullptr);
    ko_err_struct local;
    long target = orbit;
    if (selector == KO_REF_BY_TIME) {
        double ut1 = 0.0;
        kl_err_struct e;
        if (KL_Get_time_in_ref(time_id, static_cast<int>(time_ref), 2, time, &ut1, &e) != 0)
            return KO_Store_function_error(&ctx, ia::kTimeTransformation, nullptr);
        if (!(ut1 >= -18262.0 && ut1 < 36524.0))
            return KO_Store_function_error(&ctx, ia::kTimeRange, nullptr);
        const bool drifts = cycle.mlst_drift != 0.0 || KO_Has_nonlinear_drift(&cycle) == 1;
        const double period = anx->nodal_period > 0.0 ? anx->nodal_period : cycle_period(cycle);
        const AnxClock clock{time_id, &cycle, period, drifts};
        if (orbit_by_time(clock, ut1, choice, &target, &local) < 0)
            return KO_Store_function_error(&ctx, ia::kAnxTime, nullptr);
    }
    long status = 0;
    if (is_mlst_mode(osf->drift_mode))
        status = KO_Genstate_sim_mlst(sat_id, model_id, time_id, &cycle, target, state, &local);
    else if (is_incl_mode(osf->drift_mode) && anx->mean_elements[2] > 0.0)
        status = KO_Genstate_sim_incl(sat_id, model_id, time_id, &cycle, target,
                                      anx->mean_elements[2], state, &local);
    else
        status = -1;
    if (status < 0) return KO_Store_function_error(&ctx, ia::kGenstate, nullptr);
    kl_err_struct e;
    if (KL_Get_time_in_ref(time_id, 2, static_cast<int>(time_ref), state->anx_time.time, anx_time,
                           &e) != 0)
        return KO_Store_function_error(&ctx, ia::kTimeTransformation, nullptr);
    *orbit_out = target;
    return status > 0 ? 1 : 0;
}
