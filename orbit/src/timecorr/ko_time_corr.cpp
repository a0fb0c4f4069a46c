/*
 * Time correlations of orbit data against a time id. Orbit files carry each
 * epoch in TAI, UTC and UT1; when these were derived from other IERS data than
 * the time id's, the orbit initialisation can detect it and recompute them.
 */
#include "ko_time_corr.h"
#include "kl_time.h"
#include "kl_time_conv.h"

#include <cmath>

namespace {

constexpr double kSecPerDay = 86400.0;
constexpr double kTolerance = 1e-6; /* s */

/* The correlation record in force at t_tai: the last whose TAI time is not
 * after it, or NULL when the table starts later. */
const kl_time_correlation *record_in_force(const kl_time_id_rec &rec, double t_tai) {
    const kl_time_correlation *found = nullptr;
    for (long i = 0; i < rec.num_rec; ++i) {
        if (rec.time_corr[i].tai > t_tai) break;
        found = &rec.time_corr[i];
    }
    return found;
}

/* TAI-UTC compared after rounding the data's difference to whole seconds (it
 * is a whole number of seconds by definition), TAI-UT1 as it is. */
bool agrees(const kl_time_id_rec &rec, double t_tai, double t_utc, double t_ut1) {
    const kl_time_correlation *c = record_in_force(rec, t_tai);
    if (!c) return false;
    const double d_utc = std::round((t_tai - t_utc) * kSecPerDay);
    if (!(std::fabs(d_utc - c->tai_utc) <= kTolerance)) return false;
    const double d_ut1 = (t_tai - t_ut1) * kSecPerDay;
    return std::fabs(d_ut1 - c->tai_ut1) <= kTolerance;
}

const kl_time_id_rec *time_record(const kl_time_id *time_id) {
    if (!time_id) return nullptr;
    return static_cast<const kl_time_id_rec *>(time_id->id);
}

/* One time of a record moved from the master reference; false on failure. */
bool convert(kl_time_id *time_id, int from, int to, double t, double *out) {
    kl_err_struct local;
    return KL_Get_time_in_ref(time_id, from, to, t, out, &local) == 0;
}

} // namespace

extern "C" {

long KO_Osv_time_corr_match(kl_time_id *time_id, const long *num_rec, const kd_osv_rec *osv) {
    const kl_time_id_rec *rec = time_record(time_id);
    for (long i = 0; i < *num_rec; ++i)
        if (!rec || !agrees(*rec, osv[i].tai, osv[i].utc, osv[i].ut1)) return 0;
    return 1;
}

long KO_Osf_time_corr_match(kl_time_id *time_id, const kd_osf *osf) {
    const kl_time_id_rec *rec = time_record(time_id);
    for (long i = 0; i < osf->num_rec; ++i) {
        const kd_osf_rec &r = osf->osf_rec[i];
        if (!rec || !agrees(*rec, r.anx_tai, r.anx_utc, r.anx_ut1)) return 0;
    }
    return 1;
}

long KO_Osv_time_corr_override(kl_time_id *time_id, const long *num_rec, kd_osv_rec *osv,
                               const long *master_ref) {
    const long m = *master_ref;
    if (m < 0 || m > 2) return 0;
    for (long i = 0; i < *num_rec; ++i) {
        kd_osv_rec &r = osv[i];
        bool ok = true;
        if (m == 0) {
            ok = convert(time_id, 0, 1, r.tai, &r.utc) && convert(time_id, 0, 2, r.tai, &r.ut1);
        } else if (m == 1) {
            ok = convert(time_id, 1, 0, r.utc, &r.tai) && convert(time_id, 1, 2, r.utc, &r.ut1);
        } else {
            ok = convert(time_id, 2, 0, r.ut1, &r.tai) && convert(time_id, 2, 1, r.ut1, &r.utc);
        }
        if (!ok) return -1;
    }
    return 0;
}

} // extern "C"
