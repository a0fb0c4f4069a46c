/*
 * Orbit numbering of element sets: the node of an absolute orbit and the
 * orbit of a time, both from the node table of the orbit id's sets, which
 * its propagation id keeps (a table of the call when the orbit id has none).
 */
#include "kl_time_conv.h"
#include "ko_tle.h"
#include "ko_tle_orbit.h"
#include "tle/tle_ids.h"
#include "tle/tle_nodes.h"

#include <cmath>

namespace {

using namespace kelvo::ko;
using tle::NodeStatus;
using tle::NodeTable;
using tle::table_of;
namespace ot = orbit_to_time_tle;
namespace to = time_to_orbit_tle;

constexpr double kSecPerDay = 86400.0;
constexpr double kMinPerDay = 1440.0;

// Both entry points refuse any other mode before they look for a node table, since the table binds
// only to sets of these two models.
bool tle_mode(long mode) {
    return mode == KO_TLE_MODE_SGP4 || mode == KO_TLE_MODE_SDP4;
}

} // namespace

extern "C" {

// The node table gives the ascending node of the orbit and the set that owns it, and that set's
// model is run at the node. The seconds and microseconds shift only the returned time, so pos and
// vel are the state at the node itself: an offset of 43200 s moves the time by 0.5 day and leaves
// the state as it is.
long KO_Orbit_to_time_TLE(ko_orbit_id *orbit_id, long orbit, long seconds, long microseconds,
                          long *time_ref, double *time, double pos[3], double vel[3],
                          ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(ot::kId, err, nullptr, 0, &ctx);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || !r->tle || r->num_rec < 1)
        return KO_Store_function_error(&ctx, ot::kBeforeFirstOsv, nullptr);
    if (!tle_mode(r->header.mode)) return KO_Store_function_error(&ctx, ot::kAnxTime, nullptr);
    // The table may be this local one, and the elements used below are a reference into it, so it
    // has to live until the function returns.
    NodeTable local;
    NodeTable *table = table_of(*r, local);
    if (!table) return KO_Store_function_error(&ctx, ot::kAnxTime, nullptr);
    double anx = 0.0;
    long k = -1;
    const NodeStatus st = table->node_of_orbit(orbit, &anx, &k);
    // Tested before the status: a negative index means that no set owns the orbit, while an owned
    // orbit whose node is not available gets the node time error.
    if (k < 0) return KO_Store_function_error(&ctx, ot::kBeforeFirstOsv, nullptr);
    if (st != NodeStatus::kOk) return KO_Store_function_error(&ctx, ot::kAnxTime, nullptr);
    /* The model's TEME state at the node. */
    const ko_tle_elements &el = table->elements(k);
    // The models count minutes from the set's epoch, negative for a node before it: 0.25 day after
    // the epoch gives 360.
    const double minutes = (anx - el.epoch) * kMinPerDay;
    if (r->header.mode == KO_TLE_MODE_SGP4) {
        KO_Sgp4(minutes, &el, pos, vel);
    } else if (KO_Sdp4(minutes, &el, pos, vel) != 0) {
        return KO_Store_function_error(&ctx, ot::kAnxTime, nullptr);
    }
    *time_ref = 1;
    *time =
        anx + (static_cast<double>(seconds) + static_cast<double>(microseconds) / 1e6) / kSecPerDay;
    return 0;
}

long KO_Time_to_orbit_TLE(ko_orbit_id *orbit_id, const long *time_ref, const double *time,
                          long *abs_orbit, double *sec_anx, ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(to::kId, err, nullptr, 0, &ctx);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    kl_time_id time_id = ko_orbit_get_time_id(orbit_id);
    if (!r || !r->tle || r->num_rec < 1 || !time_ref || !time)
        return KO_Store_function_error(&ctx, to::kPropagate, nullptr);
    double t = 0.0;
    kl_err_struct kerr;
    if (KL_Get_time_in_ref(&time_id, static_cast<int>(*time_ref), 1, *time, &t, &kerr) != 0)
        return KO_Store_function_error(&ctx, to::kPropagate, nullptr);
    if (!tle_mode(r->header.mode)) return KO_Store_function_error(&ctx, to::kAnxFromTle, nullptr);
    NodeTable local;
    NodeTable *table = table_of(*r, local);
    if (!table) return KO_Store_function_error(&ctx, to::kAnxFromTle, nullptr);
    long status = 0;
    // Exactly one day passes without the warning. With epochs 100 and 103, t = 101.2 is nearest to
    // 100 and 1.2 days away, so the warning is stored, yet the orbit is still worked out and the
    // status returned with it.
    if (std::fabs(t - table->epoch(table->nearest_set(t))) > 1.0)
        status = KO_Store_function_error(&ctx, to::kOverOneDay, nullptr);
    long orbit = 0;
    double anx = 0.0;
    const NodeStatus st = table->orbit_of_time(t, &orbit, &anx);
    // No node at or before t is told apart from a search or model that failed.
    if (st == NodeStatus::kNone) return KO_Store_function_error(&ctx, to::kBeforeFirstTle, nullptr);
    if (st != NodeStatus::kOk) return KO_Store_function_error(&ctx, to::kAnxFromTle, nullptr);
    *abs_orbit = orbit;
    *sec_anx = (t - anx) * kSecPerDay;
    return status;
}

} // extern "C"
