/*
 * Orbit information of orbit scenario orbit ids: the first orbit of an
 * orbital change from the change's own ANX data, later orbits from the
 * simulated mean orbit that meets the change's repeat cycle and MLST (or
 * inclination) at that orbit's node.
 */
#include "info/info_ids.h"
#include "kl_math.h"
#include "kl_model.h"
#include "kl_time_conv.h"
#include "ko_genstate.h"
#include "ko_orbit_id.h"
#include "ko_orbit_info.h"

namespace {

using namespace kelvo::ko;

// Together with is_incl_mode this splits the drift modes into two groups that share no value. A
// mode in neither, such as 3, has no simulation and ends as a genstate error.
bool is_mlst_mode(long m) {
    return m == 0 || m == 2 || m == 10 || m == 12;
}
bool is_incl_mode(long m) {
    return m == 1 || m == 11;
}

} // namespace

extern "C" {

// Nothing is simulated here: state, mean elements and node time are copied from data already held
// for the change, so the function has no failure to report. It holds only for the first orbit of
// the change, osf->abs_orbit.
void KO_Orbit_info_from_anx_data(const kd_osf_rec *osf, const ko_osf_anx_rec *anx,
                                 ko_osf_cycle_data *cycle, double *anx_time, double pos[3],
                                 double vel[3], kl_kepl_elements *mean, double *anx_longitude,
                                 double *mlst, double *mlst_drift) {
    // The cycle data must be filled first, as KO_Compute_mlst_drift below reads them.
    KO_Get_osf_cycle_data(cycle, osf);
    *anx_time = osf->anx_utc;
    for (int i = 0; i < 3; ++i) {
        pos[i] = anx->pos[i];
        vel[i] = anx->vel[i];
    }
    KL_Set_kepl_elements(0, -1, anx->mean_elements, mean);
    *anx_longitude = KL_to_360(osf->anx_longitude);
    // These two receive outputs of the drift computation that are not passed on to the caller.
    double days = 0.0, drift = 0.0;
    KO_Compute_mlst_drift(cycle, osf->abs_orbit, mlst, mlst_drift, &days, &drift);
}

// Runs the simulation that fits the drift mode and unpacks its record into the separate outputs.
// The value argument is used in the inclination modes alone. The outputs other than cycle are not
// written when the simulation fails.
long KO_set_info_from_Genstate(const kd_osf_rec *osf, long sat_id, long abs_orbit,
                               kl_model_id *model_id, kl_time_id *time_id, double value,
                               ko_osf_cycle_data *cycle, double pos[3], double vel[3], double *mlst,
                               double *mlst_drift, double *anx_time, double mean[6],
                               kl_kepl_elements *mean_rec, double *anx_longitude,
                               ko_err_struct *err) {
    namespace ids = info_genstate;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    KO_Get_osf_cycle_data(cycle, osf);
    ko_mko_rec sim{};
    ko_err_struct local;
    // Starting from -1 lets a drift mode that matches neither branch fall into the same error path
    // as a failed simulation.
    long status = -1;
    if (is_mlst_mode(osf->drift_mode))
        status = KO_Genstate_sim_mlst(&sat_id, model_id, time_id, cycle, abs_orbit, &sim, &local);
    else if (is_incl_mode(osf->drift_mode))
        status =
            KO_Genstate_sim_incl(&sat_id, model_id, time_id, cycle, abs_orbit, value, &sim, &local);
    // Other drift modes describe no orbit that can be simulated.
    if (status < 0) return KO_Store_function_error(&ctx, ids::kGenstate, nullptr);
    *mlst = sim.mlst;
    // In the inclination modes the caller's drift is left as it was. KO_Orbit_info_results relies
    // on this: it presets the drift from the orbital change before the call.
    if (!is_incl_mode(osf->drift_mode)) *mlst_drift = sim.mlst_drift;
    double utc = 0.0;
    kl_err_struct e;
    // The simulation gives the node time in UT1, while the result is reported in UTC. Any status
    // other than 0 is taken as failure here, stricter than the "below 0" test of the simulation.
    if (KL_Get_time_in_ref(time_id, KL_REF_UT1, KL_REF_UTC, sim.anx_time.time, &utc, &e) != 0)
        return KO_Store_function_error(&ctx, ids::kTime, nullptr);
    *anx_time = utc;
    for (int i = 0; i < 3; ++i) {
        pos[i] = sim.anx_state.pos[i];
        vel[i] = sim.anx_state.vel[i];
    }
    *mean_rec = sim.mean;
    // The frame is set after the copy, which would otherwise overwrite it. KO_Orbit_info_results
    // hands this record to KL_Mean_to_osc.
    mean_rec->frame = 5;
    // The order is a, e, i, raan, w, m, so index 2 is the inclination. The caller uses the same
    // index when it passes anx.mean_elements[2] as the value to hold.
    const double m[6] = {sim.mean.a, sim.mean.e, sim.mean.i, sim.mean.raan, sim.mean.w, sim.mean.m};
    for (int i = 0; i < 6; ++i)
        mean[i] = m[i];
    *anx_longitude = KL_to_360(sim.anx_longitude);
    return 0;
}

// The change index is used without a range check and must point at the orbital change that
// contains abs_orbit. The result array is filled in the last step, so it stays untouched when an
// error is returned.
long KO_Orbit_info_results(ko_orbit_id *orbit_id, long change, long abs_orbit, double result[],
                           ko_err_struct *err) {
    namespace ids = info_osf;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    const kd_osf_rec &c = r->osf[change];
    const ko_osf_anx_rec &anx = r->osf_anx[change];
    kl_time_id time_id = ko_orbit_get_time_id(orbit_id);
    const kl_model_id caller_model = ko_orbit_get_model_id(orbit_id);
    kelvo::LocalModel model(&caller_model);

    // The presets matter for the drift: a simulation in an inclination mode does not set it, and
    // the value of the change is then what gets reported.
    double mlst = c.mlst, drift = c.mlst_drift, anx_time = 0.0, longitude = 0.0;
    double pos[3], vel[3], mean_values[6];
    // The nodal period of the change's first orbit is reported for later orbits of the change as
    // well.
    const double duration = anx.nodal_period;
    ko_osf_cycle_data cycle;
    kl_kepl_elements mean{}, corr{}, osc{};
    // For a change that starts at orbit 500, orbit 500 takes the stored data and orbit 501 is
    // simulated.
    if (abs_orbit == c.abs_orbit) {
        KO_Orbit_info_from_anx_data(&c, &anx, &cycle, &anx_time, pos, vel, &mean, &longitude, &mlst,
                                    &drift);
    } else {
        ko_err_struct callee;
        if (KO_set_info_from_Genstate(&c, r->header.sat_id, abs_orbit, model.handle(), &time_id,
                                      anx.mean_elements[2], &cycle, pos, vel, &mlst, &drift,
                                      &anx_time, mean_values, &mean, &longitude, &callee) < 0) {
            // The inner error is looked up by function id and code, so that a failed time
            // conversion is not reported as a failed simulation.
            const bool time = KO_Err_stored(info_genstate::kId, info_genstate::kTime, &callee);
            return KO_Store_function_error(&ctx, time ? ids::kTime : ids::kGenstate, nullptr);
        }
    }
    kl_err_struct e;
    // Both branches leave their mean elements in the same record, so the osculating set is derived
    // in one place.
    if (KL_Mean_to_osc(model.handle(), &mean, &corr, &osc, &e) < 0)
        return KO_Store_function_error(&ctx, ids::kOsculating, nullptr);
    KO_Orbit_info_fill(static_cast<double>(c.repeat_cycle), static_cast<double>(c.cycle_length),
                       drift, mlst, longitude, anx_time, pos, vel, &mean, &osc, duration, result);
    return 0;
}

} // extern "C"
