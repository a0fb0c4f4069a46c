/*
 * Simulated orbit states of an orbital change: the mean orbit fitted to the
 * change's repeat cycle (and, in the MLST variant, to a node that keeps the
 * change's local time), its ascending node at the change's longitude, and
 * the Roraz-fixed state at the node of a later orbit, as a mean-Keplerian
 * record ready for propagation.
 */
#include "genstate/genstate_ids.h"
#include "kl_geodesy.h"
#include "kl_sat.h"
#include "ko_genstate.h"
#include "ko_nodal.h"

#include <initializer_list>

namespace {

using namespace kelvo::ko;

constexpr double kSnap = 0.001; /* node-Sun periods */
constexpr long kCheckSat = 200; /* the generic satellite's limits check every simulated state */

struct CodeMap {
    long from, to;
};

/* Stores under the variant's ID each code, in the order given, that an inner
 * routine left in local. -1 at the first error stored, else +1 when a warning
 * was stored, else 0. */
long pass_up(ko_err_data *ctx, long routine_id, const ko_err_struct &local,
             std::initializer_list<CodeMap> map) {
    long status = 0;
    for (const CodeMap &c : map) {
        if (KO_Err_stored(routine_id, c.from, &local) != 1) continue;
        if (KO_Store_function_error(ctx, c.to, nullptr) < 0) return -1;
        status = 1;
    }
    return status;
}

/* A repeat of R days in L orbits must be in lowest terms, or its ground track
 * repeats sooner: true when R and L share a factor (and for R > 1 dividing L). */
bool common_factor(long r, long l) {
    for (long k = 2; k <= r / 2; ++k)
        if (l % k == 0 && r % k == 0) return true;
    return r > 1 && l % r == 0;
}

/* Start elements of the fits: the catalogue's nominal orbit, node and mean
 * anomaly 0, true of date. */
kl_kepl_elements start_elements(const kl_sat_nominal &nom, double inclination) {
    return {0,           TRUE_DATE, nom.nom_semi_major_axis, nom.nom_eccentricity,
            inclination, 0.0,       nom.nom_arg_perigee,     0.0};
}

/* A satellite's nominal orbit, or NULL for an id the catalogue does not hold. */
const kl_sat_nominal *nominal_of(long *sat_id, long *index) {
    kl_err_struct e;
    if (KL_Sat_id_to_array(sat_id, index, &e) < 0) return nullptr;
    return KL_Get_sat_nominal_orbit(*index);
}

/* The node state and what is derived from it; the last steps of both
 * variants (rates of the mean elements, ANX longitude), with the variant's
 * routine-warning and routine-failure codes. */
long fill_record(kl_model_id *model, const kl_cs_time &t, const kl_cs_state &state,
                 const kl_kepl_elements &mean, double period, long abs_orbit, long warn_code,
                 long fail_code, ko_mko_rec *out, ko_err_data *ctx) {
    long status = 0;
    out->correction_mode = 1;
    out->near_node = 1;
    out->anx_time = t;
    KL_Cs_state_to_flat(&state, &out->anx_state);
    out->mean = mean;
    out->last_mean = mean;
    out->ref_orbit = abs_orbit;
    kl_kepl_elements adv{};
    ko_err_struct local;
    const long sr = KO_Var_X_Long(model, &mean, 0.0, &out->rates, &adv, &local);
    if (sr < 0) return KO_Store_function_error(ctx, fail_code, nullptr);
    if (sr > 0) status = KO_Store_function_error(ctx, warn_code, nullptr);
    out->nodal_period = period;
    kl_geod_state geod{};
    kl_err_struct e;
    const long sg = KL_Car_Geo(model, 0, &state, &geod, &e);
    if (sg < 0) return KO_Store_function_error(ctx, fail_code, nullptr);
    if (sg > 0 && status == 0) status = KO_Store_function_error(ctx, warn_code, nullptr);
    out->anx_longitude = geod.lon;
    return status;
}

/* 1-based vectors of the node state. */
struct NodeState {
    double p[4] = {0, 0, 0, 0}, v[4] = {0, 0, 0, 0}, a[4] = {0, 0, 0, 0};
    kl_cs_state s{RORAZ_FIXED, {1, p, v, a}};
};

long worst(long a, long b) {
    return (a < 0 || b < 0) ? -1 : (a > 0 || b > 0) ? 1 : 0;
}

} // namespace

namespace {

/* The node crossing of the fitted mean orbit (mean anomaly) and the change's
 * first node in time and node angle; codes of the crossing mapped by map. */
long locate_node(kl_model_id *model, const kl_model_roraz *roraz, const ko_osf_cycle_data *cycle,
                 kl_kepl_elements *mean, kl_cs_time *t, ko_err_data *ctx,
                 std::initializer_list<CodeMap> map) {
    kl_kepl_elements corr{}, osc{};
    ko_err_struct local;
    long status = 0;
    if (KO_Genstate_sim_Second_it(model, mean, &corr, &osc, &local) != 0)
        status = pass_up(ctx, second_it::kId, local, map);
    if (status < 0) return -1;
    *t = {static_cast<int>(cycle->time_scale), static_cast<int>(cycle->time_format),
          cycle->anx_time};
    KO_Genstate_sim_anx_time(model, t, roraz, cycle, kSnap, mean, &corr, &osc);
    return status;
}

/* What both variants look up before fitting: the satellite's catalogue slot
 * and nominal orbit, and the model's Roraz block (sidereal-angle constants). */
struct Setup {
    long index = 0;
    const kl_sat_nominal *nom = nullptr;
    const kl_model_roraz *roraz = nullptr;
};

} // namespace

extern "C" {

long KO_Genstate_sim_mlst(long *sat_id, kl_model_id *model_id, kl_time_id *time_id,
                          const ko_osf_cycle_data *cycle, long abs_orbit, ko_mko_rec *out,
                          ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(sim_mlst::kId, err, nullptr, 0, &ctx);
    kelvo::LocalModel local_model(model_id);
    kl_model_id *model = local_model.handle();
    Setup su;
    if (!(su.nom = nominal_of(sat_id, &su.index)))
        return KO_Store_function_error(&ctx, sim_mlst::kSatArray, nullptr);
    su.roraz = local_model.slot<kl_model_roraz>(KL_MODEL_RORAZ);
    const long r = cycle->repeat_cycle, l = cycle->cycle_length;
    if (!su.roraz || r <= 0 || l <= 0)
        return KO_Store_function_error(&ctx, sim_mlst::kRoutineFailure, nullptr);
    if (common_factor(r, l)) return KO_Store_function_error(&ctx, sim_mlst::kCommonFactor, nullptr);

    kl_kepl_elements mean = start_elements(*su.nom, su.nom->nom_inclination);
    double mlst = 0.0, drift = 0.0, days = 0.0, drift_s = 0.0;
    KO_Compute_mlst_drift(cycle, abs_orbit, &mlst, &drift, &days, &drift_s);
    out->mlst = mlst;
    out->mlst_drift = drift;
    const double target = KO_nodal_time_from_mlst_drift(r, l, drift);
    double period = 0.0, rate = 0.0, jac[2][2], res[2];
    if (KO_Genstate_sim_mlst_init(su.index, model, drift, &mean, &period, target, &rate, jac, res) <
        0)
        return KO_Store_function_error(&ctx, sim_mlst::kRoutineFailure, nullptr);
    long status = 0, s = 0;
    ko_err_struct local;
    if (KO_Genstate_sim_mlst_Regula_Falsi(model, drift, &mean, &period, target, &rate, jac, res,
                                          &local) != 0 &&
        (s = pass_up(&ctx, mlst_regula_falsi::kId, local, {{0, 4}, {1, 1}, {2, 5}, {3, 6}})) < 0)
        return -1;
    status = worst(status, s);

    kl_cs_time t{};
    if ((s = locate_node(model, su.roraz, cycle, &mean, &t, &ctx, {{1, 5}, {0, 2}, {2, 6}})) < 0)
        return -1;
    status = worst(status, s);
    NodeState node;
    double block[2];
    long check_sat = kCheckSat;
    if (KO_Genstate_sim_mlst_propag(model, time_id, &t, &mean, days, drift_s, &check_sat, &node.s,
                                    block, &local) != 0 &&
        (s = pass_up(&ctx, mlst_propag::kId, local, {{2, 5}, {3, 8}, {0, 6}, {1, 7}})) < 0)
        return -1;
    status = worst(status, s);
    /* The period reported is the target, whatever the fit reached. */
    s = fill_record(model, t, node.s, mean, target, abs_orbit, sim_mlst::kRoutineWarning,
                    sim_mlst::kRoutineFailure, out, &ctx);
    return worst(status, s);
}

/* A satellite id that the catalogue does not hold is reported as the failure
 * of an internal routine, this variant having no code of its own for it. */
long KO_Genstate_sim_incl(long *sat_id, kl_model_id *model_id, kl_time_id *time_id,
                          ko_osf_cycle_data *cycle, long abs_orbit, double inclination,
                          ko_mko_rec *out, ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(sim_incl::kId, err, nullptr, 0, &ctx);
    kelvo::LocalModel local_model(model_id);
    kl_model_id *model = local_model.handle();
    Setup su;
    su.nom = nominal_of(sat_id, &su.index);
    su.roraz = local_model.slot<kl_model_roraz>(KL_MODEL_RORAZ);
    const long r = cycle->repeat_cycle, l = cycle->cycle_length;
    if (!su.nom || !su.roraz || r <= 0 || l <= 0)
        return KO_Store_function_error(&ctx, sim_incl::kRoutineFailure, nullptr);
    if (common_factor(r, l)) return KO_Store_function_error(&ctx, sim_incl::kCommonFactor, nullptr);

    kl_kepl_elements mean = start_elements(*su.nom, inclination);
    const double nominal = static_cast<double>(r) * 86400.0 / static_cast<double>(l);
    double period = 0.0, rate = 0.0, slope = 0.0, res = 0.0, rho = 0.0;
    if (KO_Genstate_sim_incl_init(su.index, model, &mean, &period, nominal, &rate, &slope, &res) <
        0)
        return KO_Store_function_error(&ctx, sim_incl::kRoutineFailure, nullptr);
    long status = 0, s = 0;
    ko_err_struct local;
    if (KO_Genstate_sim_incl_Regula_Falsi(model, &mean, &period, nominal, &rate, &slope, &res, &rho,
                                          &local) != 0 &&
        (s = pass_up(&ctx, incl_regula_falsi::kId, local, {{0, 3}, {1, 0}, {2, 4}, {3, 5}})) < 0)
        return -1;
    status = worst(status, s);

    kl_cs_time t{};
    if ((s = locate_node(model, su.roraz, cycle, &mean, &t, &ctx, {{1, 4}, {0, 1}, {2, 5}})) < 0)
        return -1;
    status = worst(status, s);
    NodeState node;
    double block[2];
    long check_sat = kCheckSat;
    if (KO_Genstate_sim_incl_propag(model, time_id, &t, &mean, cycle, &abs_orbit, &check_sat, &rho,
                                    &node.s, block, &local) != 0 &&
        (s = pass_up(&ctx, incl_propag::kId, local, {{2, 4}, {3, 7}, {0, 5}, {1, 6}})) < 0)
        return -1;
    status = worst(status, s);
    s = fill_record(model, t, node.s, mean, period, abs_orbit, sim_incl::kRoutineWarning,
                    sim_incl::kRoutineFailure, out, &ctx);
    if (s < 0) return -1;
    /* MLST at orbit N under the drift just written into the cycle record. */
    double days = 0.0, drift_s = 0.0;
    KO_Compute_mlst_drift(cycle, abs_orbit, &out->mlst, &out->mlst_drift, &days, &drift_s);
    out->mlst_drift = cycle->mlst_drift;
    return worst(status, s);
}

} // extern "C"
