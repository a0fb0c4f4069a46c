/*
 * Renumbering of an orbit id: one offset added to every orbit number it
 * holds, chosen so that its first state vector falls in the orbit that an
 * orbit scenario gives it, or so that a given time falls in a given orbit.
 */
#include "kelvo_lib_time_init.h"
#include "kelvo_orbit_time_to_orbit.h"
#include "ko_interpol.h"
#include "ko_orbit_change.h"
#include "ko_orbit_id_init.h"
#include "orbit_change/orbit_change_ids.h"

namespace {

using namespace kelvo::ko;
namespace oc = orbit_id_change;

/* The time of a state vector in reference 0 (TAI), 1 (UTC) or 2 (UT1). */
double osv_time(const kd_osv_rec &s, long time_ref) {
    return time_ref == 0 ? s.tai : (time_ref == 1 ? s.utc : s.ut1);
}

/* The orbit of the first state vector in the orbit numbering of the orbit
 * scenario, from a time id and an orbit id made of it alone; both are closed
 * on every path once made. -1 after codes 3 to 5, 7 or 8; +1 when the orbit
 * conversion warned. */
long scenario_orbit(const ko_orbit_id_rec &r, ko_orbit_id_change_data *data, long *orbit,
                    ko_err_data &ctx) {
    long model = KL_TIME_MODEL_SCENARIO, mode = 0, ref = data->time_ref, zero = 0;
    double t0 = 0.0, t1 = 0.0, v0 = 0.0, v1 = 0.0;
    kl_time_id_init_data input{};
    input.type = KL_FILE_DATA;
    input.data.file_data.num_items = 1;
    input.data.file_data.items = &data->osf_data;
    kl_time_id time_id{nullptr};
    long terr[1];
    if (kl_time_id_init(&model, &input, &mode, &ref, &t0, &t1, &zero, &zero, &v0, &v1, &time_id,
                        terr) < 0)
        return KO_Store_function_error(&ctx, oc::kOsfTimeId, nullptr);

    long sat_id = r.header.sat_id, orbit_mode = KO_ORBIT_INIT_OSF_MODE;
    kl_model_id no_model{nullptr};
    ko_orbit_id_init_data init{};
    init.num_items = 1;
    init.items = &data->osf_data;
    ko_orbit_id osf_orbit{nullptr};
    long oerr[2];
    long status = 0;
    if (ko_orbit_id_init(&sat_id, &no_model, &time_id, &orbit_mode, &init, &mode, &ref, &t0, &t1,
                         &zero, &zero, &v0, &v1, &osf_orbit, oerr) < 0) {
        status = KO_Store_function_error(&ctx, oc::kOsfOrbitId, nullptr);
    } else {
        double t = osv_time(r.osv[0], ref);
        long seconds = 0, microseconds = 0, cerr[1];
        const long st =
            ko_time_to_orbit(&osf_orbit, &ref, &t, orbit, &seconds, &microseconds, cerr);
        if (st < 0)
            status = KO_Store_function_error(&ctx, oc::kFirstOsvTime, &t);
        else if (st > 0)
            status = 1;
        if (ko_orbit_close(&osf_orbit, cerr) != 0)
            status = KO_Store_function_error(&ctx, oc::kCloseOrbitId, nullptr);
    }
    if (kl_time_ref_close(&time_id, terr) != 0)
        status = KO_Store_function_error(&ctx, oc::kCloseTimeId, nullptr);
    return status;
}

/* Orbit numbers kept by the sub-id: its last state, the nodes of its
 * mean-Keplerian references and precise reference, its node caches. */
void offset_sub_id(ko_orbit_id_rec *r, long offset) {
    if (KO_Propag_init_status(&r->propag)) {
        auto *p = static_cast<ko_propag_rec *>(r->propag.id);
        p->orbit += offset;
        p->mko.ref_orbit += offset;
        if (p->mko2) p->mko2->ref_orbit += offset;
        p->precise_orbit += offset;
        p->anx_cache.abs_orbit += offset;
        p->duration_cache.abs_orbit += offset;
    }
    if (KO_Interpol_init_status(&r->interpol))
        static_cast<ko_interpol_rec *>(r->interpol.id)->last.abs_orbit += offset;
}

} // namespace

extern "C" {

/* Only the numbers that come from the state vectors move: orbit ids of
 * orbital changes or element sets number their orbits from those, which the
 * change leaves alone. */
long KO_Add_orbit_offset(ko_orbit_id *orbit_id, const long *offset) {
    ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || !offset) return -1;
    const long d = *offset;
    if (d == 0) return 0;
    if (r->osv) {
        for (long i = 0; i < r->num_rec; ++i)
            r->osv[i].abs_orbit += d;
        offset_sub_id(r, d);
    }
    if (r->anx_orbit)
        for (long i = 0; i < r->num_anx; ++i)
            r->anx_orbit[i] += d;
    return 0;
}

long ko_orbit_id_change(ko_orbit_id *orbit_id, ko_orbit_id_change_data *data, long ierr[1]) {
    ko_err_struct err;
    ko_err_data ctx;
    KO_Init_err_data(oc::kId, &err, ierr, 1, &ctx);
    ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r) return KO_Store_function_error(&ctx, oc::kNoOrbitId, nullptr);
    if (!data) return KO_Store_function_error(&ctx, oc::kChangeData, nullptr);
    if (data->change_mode != KO_CHANGE_BY_OSF && data->change_mode != KO_CHANGE_BY_TIME)
        return KO_Store_function_error(&ctx, oc::kChangeMode, nullptr);
    long offset = 0, status = 0;
    if (data->change_mode == KO_CHANGE_BY_OSF) {
        if (data->osf_data.type != KD_OSF_TYPE || data->time_ref < 0 || data->time_ref > 2)
            return KO_Store_function_error(&ctx, oc::kChangeData, nullptr);
        if (!r->osv || r->num_rec < 1)
            return KO_Store_function_error(&ctx, oc::kNoOrbitId, nullptr);
        long orbit = 0;
        status = scenario_orbit(*r, data, &orbit, ctx);
        if (status < 0) return -1;
        const long first = r->anx_orbit && r->num_anx > 0 ? r->anx_orbit[0] : r->osv[0].abs_orbit;
        offset = orbit - first;
    } else {
        long orbit = 0, seconds = 0, microseconds = 0, terr[1];
        const long st = ko_time_to_orbit(orbit_id, &data->time_ref, &data->time, &orbit, &seconds,
                                         &microseconds, terr);
        if (st < 0) return KO_Store_function_error(&ctx, oc::kTime, &data->time);
        status = st > 0 ? 1 : 0;
        offset = data->abs_orbit - orbit;
    }
    KO_Add_orbit_offset(orbit_id, &offset);
    /* A warning of the orbit conversion (a time outside the data) says that
     * the offset rests on an extrapolated orbit. */
    return status;
}

} // extern "C"
