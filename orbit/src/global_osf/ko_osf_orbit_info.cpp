/*
 * Orbit data of an absolute orbit of an orbit scenario, counted from the
 * node of its orbital change in whole nodal periods, and the time that a
 * request by time or by orbit names.
 */
#include "global_osf/global_osf_ids.h"
#include "kelvo_orbit_number.h"
#include "kelvo_orbit_to_time.h"
#include "kl_math.h"
#include "kl_time_conv.h"
#include "ko_genstate.h"
#include "ko_global_osf.h"
#include "ko_orbit_id.h"

#include <cmath>

namespace {

using namespace kelvo::ko;

constexpr double kSecondsPerDay = 86400.0;

} // namespace

extern "C" {

/* Whole seconds and rounded microseconds kept apart, so that a fraction
 * rounding up to 1 000 000 us carries into the seconds. */
double KO_Round_seconds_to_us(double seconds) {
    double whole = std::floor(seconds);
    double us = std::floor((seconds - whole) * 1e6 + 0.5);
    if (us == 1e6) {
        whole += 1.0;
        us = 0.0;
    }
    return (whole + us / 1e6) / kSecondsPerDay;
}

/* The node advances by d nodal periods from the change's own node: its
 * right ascension with the mean Sun plus the MLST drift D (s/day), its
 * longitude westward by 360 R / L per orbit. */
long KO_Orbit_info(ko_orbit_id *orbit_id, long orbit, long *change_number, ko_osf_orbit_data *data,
                   ko_err_struct *err) {
    namespace ids = orbit_info_osf;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || !r->osf || !r->osf_anx || r->num_rec < 1 || orbit < r->osf[0].abs_orbit)
        return KO_Store_function_error(&ctx, ids::kOutOfRange, nullptr);
    long k = 0;
    for (long i = 1; i < r->num_rec; ++i)
        if (r->osf[i].abs_orbit <= orbit) k = i;
    const kd_osf_rec &c = r->osf[k];
    if (c.cycle_length < 1 || c.repeat_cycle < 1)
        return KO_Store_function_error(&ctx, ids::kOutOfRange, nullptr);
    const long d = orbit - c.abs_orbit;
    const double dd = static_cast<double>(d);
    const double period = r->osf_anx[k].nodal_period;
    const long last_of_first = c.abs_orbit + c.cycle_length - c.rel_orbit;
    long rel = c.rel_orbit + d;
    if (last_of_first < orbit) {
        rel = (orbit - last_of_first) % c.cycle_length;
        if (rel == 0) rel = c.cycle_length;
    }
    const double drift = c.mlst_drift;
    *change_number = k + 1;
    data->rel_orbit = rel;
    data->anx_time = KO_Round_seconds_to_us(kSecondsPerDay * c.anx_tai + dd * period);
    data->anx_ra = KL_to_360(r->osf_anx[k].mean_elements[3] +
                             dd * (period / kSecondsPerDay) *
                                 (KO_SUN_MEAN_MOTION + 360.0 * drift / (kSecondsPerDay + drift)));
    data->anx_longitude =
        KL_to_360(c.anx_longitude - dd * 360.0 * static_cast<double>(c.repeat_cycle) /
                                        static_cast<double>(c.cycle_length));
    return 0;
}

long KO_Time_of_spec(ko_orbit_id *orbit_id, const ko_time_spec *spec, long time_ref, double *time) {
    if (!spec || !time) return -1;
    long ierr[1];
    if (spec->kind == 0 || spec->kind == 2) {
        kl_time_id time_id = ko_orbit_get_time_id(orbit_id);
        kl_err_struct terr;
        return KL_Get_time_in_ref(&time_id, static_cast<int>(spec->time_ref),
                                  static_cast<int>(time_ref), spec->time, time, &terr);
    }
    if (spec->kind != 1) return -1;
    long orbit = spec->orbit;
    if (spec->orbit_type == 1) {
        long rel = spec->orbit, cycle = spec->cycle, phase = 0;
        if (ko_orbit_abs_from_rel(orbit_id, &rel, &cycle, &orbit, &phase, ierr) != 0) return -1;
    } else if (spec->orbit_type != 0) {
        return -1;
    }
    long sec = spec->seconds, usec = spec->microseconds, ref = time_ref;
    return ko_orbit_to_time(orbit_id, &orbit, &sec, &usec, &ref, time, ierr);
}

} // extern "C"
