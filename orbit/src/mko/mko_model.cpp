/*
 * The mean-Keplerian model: the mean orbit (first-order J2 theory) at the
 * ascending node nearest a reference state, with its J2-J4 secular rates, and
 * predictions from it by advancing the mean elements, returning to osculating
 * elements and adding the along-orbit correction.
 */
#include "kl_change_cs.h"
#include "kl_geodesy.h"
#include "kl_math.h"
#include "ko_mko.h"
#include "ko_nodal.h"
#include "mko/mko_ids.h"

#include <cmath>
#include <cstring>

namespace {

using namespace kelvo::ko;

constexpr double kSecPerDay = 86400.0;
constexpr double kNearNode = 5.0;     /* deg of argument of latitude */
constexpr double kNodeWindow = 1e-8;  /* deg: the node is u in [0, 2e-8] */
constexpr int kSilentIterations = 20; /* passes before warning 5 */

/* A state whose 1-based vectors live in the object. */
struct State {
    double p[4] = {0, 0, 0, 0}, v[4] = {0, 0, 0, 0}, a[4] = {0, 0, 0, 0};
    kl_cs_state s;
    State(int frame, int order) : s{frame, {order, p, v, a}} {}
    State(const State &) = delete;
    State &operator=(const State &) = delete;
};

bool change(kl_model_id *model, kl_time_id *time, int order, const kl_cs_time &t,
            const kl_cs_state &in, int frame, State &out) {
    kl_err_struct e;
    return KL_Change_CoordinateSystem(model, time, order, &t, &in, frame, &out.s, &e) >= 0;
}

/* Argument of latitude (deg, [-180, 180)) of osculating elements. */
bool latitude_argument(const kl_kepl_elements &osc, double *u) {
    double nu = 0.0, ea = 0.0;
    kl_err_struct e;
    if (KL_Kepler(osc.m, osc.e, &nu, &ea, &e) < 0) return false;
    *u = KL_to_180(osc.w + nu);
    return true;
}

bool in_node_window(double u) {
    return std::fabs(u - kNodeWindow) <= kNodeWindow;
}

/* The mean orbit at the node: Newton steps on the time offset dt (s) from the
 * reference, u falling at the rate of the mean anomaly. mean0 holds the mean
 * elements at the reference; on return mean, rates and osc hold those at the
 * node. -1 on a failed conversion; +1 when the bound was reached. */
long node_search(kl_model_id *model, const kl_kepl_elements &mean0, double u, double *dt,
                 kl_kepl_elements *mean, kl_kepl_elements *rates, kl_kepl_elements *osc,
                 ko_err_data *ctx) {
    ko_err_struct local;
    long status = 0;
    for (int pass = 1; !in_node_window(u); ++pass) {
        if (pass > KO_MKO_MAX_NODE_ITERATIONS) break;
        if (pass == kSilentIterations + 1)
            status = KO_Store_function_error(ctx, init_mko::kNotConverged, nullptr);
        *dt -= u / rates->m;
        kl_kepl_elements ignored{}, corr{};
        kl_err_struct kerr;
        if (KO_Var_X_Long(model, &mean0, *dt, &ignored, mean, &local) != 0 ||
            KL_Mean_to_osc(model, mean, &corr, osc, &kerr) < 0 || !latitude_argument(*osc, &u) ||
            KO_Var_X_Long(model, mean, 0.0, rates, &ignored, &local) != 0)
            return -1;
    }
    if (!in_node_window(u) && status == 0)
        status = KO_Store_function_error(ctx, init_mko::kNotConverged, nullptr);
    return status;
}

/* Roraz-fixed acceleration of osculating true-of-date elements at time t. */
bool acceleration_of(kl_model_id *model, kl_time_id *time, const kl_cs_time &t,
                     kl_kepl_elements osc, double acc[3]) {
    State tod(TRUE_DATE, 2), fixed(RORAZ_FIXED, 2);
    kl_err_struct e;
    if (KL_Kep_Car(model, &osc, &tod.s, &e) < 0) return false;
    if (!change(model, time, 2, t, tod.s, RORAZ_FIXED, fixed)) return false;
    for (int k = 0; k < 3; ++k)
        acc[k] = fixed.a[k + 1];
    return true;
}

/* Node state (Roraz-fixed, order 2) and geodetic longitude from the osculating
 * elements at the node. */
bool node_state(kl_model_id *model, kl_time_id *time, kl_kepl_elements osc, ko_mko_rec *mko) {
    State tod(TRUE_DATE, 2), fixed(RORAZ_FIXED, 2);
    kl_err_struct e;
    if (KL_Kep_Car(model, &osc, &tod.s, &e) < 0) return false;
    if (!change(model, time, 2, mko->anx_time, tod.s, RORAZ_FIXED, fixed)) return false;
    kl_geod_state geo{};
    if (KL_Car_Geo(model, 0, &fixed.s, &geo, &e) < 0) return false;
    KL_Cs_state_to_flat(&fixed.s, &mko->anx_state);
    mko->anx_longitude = geo.lon;
    return true;
}

} // namespace

extern "C" {

long KO_KELVO_Init_MKO(kl_model_id *model_id, kl_time_id *time_id, long warn_far,
                       const kl_cs_time *in_time, const kl_cs_state *in_state, ko_mko_rec *mko,
                       kl_kepl_elements *osc, double acc[3],
                       double coef[KO_MKO_NUM_COMP][KO_MKO_NUM_ORDER], ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(init_mko::kId, err, nullptr, 0, &ctx);
    ko_err_struct local;
    kl_err_struct kerr;
    State tod(TRUE_DATE, 1);
    kl_kepl_elements osc0{}, mean0{}, rates{}, ignored{};
    double u = 0.0;
    if (!change(model_id, time_id, 1, *in_time, *in_state, TRUE_DATE, tod) ||
        KL_Car_Kep(model_id, &tod.s, &osc0, &kerr) < 0 || !latitude_argument(osc0, &u))
        return KO_Store_function_error(&ctx, init_mko::kElements, nullptr);
    long status = 0;
    mko->near_node = std::fabs(u) > kNearNode ? 0 : 1;
    if (!mko->near_node && warn_far == 1)
        status = KO_Store_function_error(&ctx, init_mko::kFarFromNode, nullptr);
    if (KL_Osc_to_mean(model_id, &osc0, &mean0, &kerr) < 0 ||
        KO_Var_X_Long(model_id, &mean0, 0.0, &rates, &ignored, &local) != 0)
        return KO_Store_function_error(&ctx, init_mko::kElements, nullptr);

    double dt = 0.0;
    kl_kepl_elements mean = mean0, osc_node = osc0;
    const long search = node_search(model_id, mean0, u, &dt, &mean, &rates, &osc_node, &ctx);
    if (search < 0) return KO_Store_function_error(&ctx, init_mko::kElements, nullptr);
    if (search > 0) status = search;

    mko->mean = mean;
    mko->rates = rates;
    mko->last_mean = mean;
    mko->anx_time = *in_time;
    mko->anx_time.time += dt / kSecPerDay;
    if (KO_Nodal_Period(&rates, &mko->nodal_period, &local) != 0 ||
        !node_state(model_id, time_id, osc_node, mko))
        return KO_Store_function_error(&ctx, init_mko::kNodeSolution, nullptr);
    if (!acceleration_of(model_id, time_id, *in_time, osc0, acc))
        return KO_Store_function_error(&ctx, init_mko::kAcceleration, nullptr);
    /* The correction is an empirical term in the time since the node; taken
     * as it is it would move the very state the record is made from, by tens
     * of metres. It vanishes there, so that a prediction at the input's time
     * gives the input state back. */
    KO_Mko_correction_coefficients(mko->anx_longitude, coef);
    KO_Mko_anchor_correction(coef, -dt, mko->nodal_period);
    *osc = osc0;
    return status;
}

long KO_KELVO_Predict_MKO(kl_model_id *model_id, kl_time_id *time_id, long mode, ko_mko_rec *mko,
                          const double coef[KO_MKO_NUM_COMP][KO_MKO_NUM_ORDER], double dt,
                          kl_kepl_elements *osc, kl_cs_time *out_time, kl_cs_flat_state *out_state,
                          ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(predict_mko::kId, err, nullptr, 0, &ctx);
    ko_err_struct local;
    kl_err_struct kerr;
    kl_kepl_elements rates{}, mean{}, corr{}, o{};
    State tod(TRUE_DATE, 2), fixed(RORAZ_FIXED, 2);
    if (KO_Var_X_Long(model_id, &mko->mean, dt, &rates, &mean, &local) != 0 ||
        KL_Mean_to_osc(model_id, &mean, &corr, &o, &kerr) < 0)
        return KO_Store_function_error(&ctx, predict_mko::kPropagate, nullptr);
    mko->last_mean = mean;
    kl_kepl_elements cart = o;
    if (KL_Kep_Car(model_id, &cart, &tod.s, &kerr) < 0)
        return KO_Store_function_error(&ctx, predict_mko::kPropagate, nullptr);
    if (mode == 2) KO_Mko_add_correction(coef, dt, mko->nodal_period, tod.p + 1, tod.v + 1);
    kl_cs_time t = mko->anx_time;
    t.time += dt / kSecPerDay;
    if (!change(model_id, time_id, 2, t, tod.s, RORAZ_FIXED, fixed))
        return KO_Store_function_error(&ctx, predict_mko::kPropagate, nullptr);
    *osc = o;
    *out_time = t;
    KL_Cs_state_to_flat(&fixed.s, out_state);
    return 0;
}

} // extern "C"
