/*
 * Accessors of the orbit id. They store no message: -1 for a handle without
 * an initialised orbit id or a mode that holds no such data. Setters build
 * the new data completely before they release the old, so a refused or failed
 * call leaves the orbit id as it was.
 */
#include "ko_interpol.h"
#include "ko_orbit_id.h"
#include "ko_osf.h"
#include "kl_time_conv.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// Linear search of a short list; the predicates below use it to turn the mode in the record's
// header into a yes or no before an accessor touches the data.
bool in(long mode, std::initializer_list<long> modes) {
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

/* Modes whose orbit data are not a list of state vectors. */
bool no_osv_list(long mode) {
    return in(mode, {1, 3, 8, 11, 40, 41});
}
/* Modes that hold no ANX list of their own. */
bool no_anx_list(long mode) {
    // Modes 35 and 36 are absent between 34 and 37, so the ANX accessors accept them.
    return in(mode, {1, 2, 3, 4, 7, 8, 9, 11, 33, 34, 37, 38, 39, 40, 41, 42});
}
/* Modes that hold no orbital changes. */
bool no_osf_data(long mode) {
    // The range is closed at both ends: 33 and 42 are refused, 43 would pass.
    return in(mode, {2, 4, 5, 6, 7, 9, 11, 28, 32}) || (mode >= 33 && mode <= 42);
}

long mode_of(const ko_orbit_id_rec &r) {
    return r.header.mode;
}

// Releases each record's harmonics before the array that holds the pointers. n must be the count
// the array was allocated with; zeroed records are fine, since freeing a null pointer does
// nothing.
void free_osf_records(kd_osf_rec *osf, long n) {
    if (!osf) return;
    for (long i = 0; i < n; ++i)
        std::free(osf[i].nonlinear_drift.harmonics);
    std::free(osf);
}

void free_change_records(ko_osf_change_rec *c, long n) {
    if (!c) return;
    for (long i = 0; i < n; ++i)
        std::free(c[i].drift.nonlinear_drift.harmonics);
    std::free(c);
}

/* The public record of orbital change i of the orbit id; false when its terms
 * cannot be copied. */
bool to_change(const ko_orbit_id_rec &r, long i, ko_osf_change_rec &c) {
    const kd_osf_rec &o = r.osf[i];
    // Zeroing first leaves anx at zero when the orbit id has no osf_anx, and the harmonics pointer
    // null until something is stored there.
    std::memset(&c, 0, sizeof c);
    c.abs_orbit = o.abs_orbit;
    c.rel_orbit = o.rel_orbit;
    c.cycle_number = o.cycle_number;
    c.phase_number = o.phase_number;
    KO_Osf_rec_to_drift(&c.drift, &o);
    c.anx_tai = o.anx_tai;
    c.anx_utc = o.anx_utc;
    c.anx_ut1 = o.anx_ut1;
    c.time_ref = static_cast<double>(o.rec_mode);
    if (r.osf_anx) c.anx = r.osf_anx[i];
    // The terms are copied so that the caller can free its records without touching the orbit id.
    // On failure nothing is released here; ko_orbit_get_osf_data frees the whole array.
    return KO_Copy_nonlinear_drift(&o.nonlinear_drift, &c.drift.nonlinear_drift) == 0;
}

/* The propagation sub-id of a precise model (codes 3 and 13), or NULL. */
ko_propag_rec *precise_propag(const ko_orbit_id *orbit_id) {
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || !KO_Propag_init_status(&r->propag)) return nullptr;
    // The model is checked before the cast, and the result points into the orbit id's own sub-id:
    // writing through it changes the orbit id, and it must not be freed.
    const long model = KL_Id_get_mode(&r->propag);
    if (model != 3 && model != 13) return nullptr;
    return static_cast<ko_propag_rec *>(r->propag.id);
}

} // namespace

extern "C" {

long ko_orbit_init_status(ko_orbit_id *orbit_id) {
    return KL_Id_init_status(orbit_id);
}

long ko_orbit_get_sat_id(ko_orbit_id *orbit_id) {
    return KL_Id_get_sat_id(orbit_id);
}

long ko_orbit_get_mode(ko_orbit_id *orbit_id) {
    return KL_Id_get_mode(orbit_id);
}

kl_time_id ko_orbit_get_time_id(ko_orbit_id *orbit_id) {
    kl_time_id t{nullptr};
    if (orbit_id) t.id = KL_Get_used_id(orbit_id->id, KL_ID_TYPE_TIME);
    return t;
}

kl_model_id ko_orbit_get_model_id(ko_orbit_id *orbit_id) {
    kl_model_id m{nullptr};
    if (orbit_id) m.id = KL_Get_used_id(orbit_id->id, KL_ID_TYPE_MODEL);
    return m;
}

long ko_orbit_get_val_time(ko_orbit_id *orbit_id, ko_val_time *val_time) {
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || !val_time) return -1;
    // The flag picks the sub-id whose validity is reported: 1 the propagation, anything else the
    // interpolation. This is not the val_start and val_stop pair of the record, so a range stored
    // by ko_orbit_set_validity does not show here.
    if (r->propag_flag == 1) {
        if (!KO_Propag_init_status(&r->propag)) return -1;
        *val_time = static_cast<const ko_propag_rec *>(r->propag.id)->validity;
        return 0;
    }
    ko_interpol_data data;
    if (KO_Interpol_get_data(&r->interpol, &data) != 0) return -1;
    *val_time = data.validity;
    return 0;
}

long ko_orbit_get_propag_model(ko_orbit_id *orbit_id) {
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || !KO_Propag_init_status(&r->propag)) return -1;
    return KL_Id_get_mode(&r->propag);
}

long ko_orbit_get_propag_data(ko_orbit_id *orbit_id, ko_propag_data *data) {
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || !data) return -1;
    return KO_Propag_get_data(&r->propag, data);
}

long ko_orbit_get_interpol_model(ko_orbit_id *orbit_id) {
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || !KL_Id_init_status(&r->interpol)) return -1;
    return KL_Id_get_mode(&r->interpol);
}

long ko_orbit_get_interpol_data(ko_orbit_id *orbit_id, ko_interpol_data *data) {
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || !data) return -1;
    return KO_Interpol_get_data(&r->interpol, data);
}

// Gives the record's own range, kept in UT1 (reference 2), as ko_orbit_set_validity and
// ko_orbit_set_osv_list store it. The output pointer must not be null.
long KO_Get_orbit_validity(ko_orbit_id *orbit_id, ko_val_time *val_time) {
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r) return -1;
    *val_time = {2, r->val_start, r->val_stop};
    return 0;
}

long KO_Get_orbit_validity_tref(ko_orbit_id *orbit_id, long time_ref, double *start, double *stop) {
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r) return -1;
    kl_time_id t = ko_orbit_get_time_id(orbit_id);
    kl_err_struct local;
    // Both limits are converted into locals first, so a failure on the second does not leave the
    // caller with a new start and an old stop.
    double a = 0.0, b = 0.0;
    const int ref = static_cast<int>(time_ref);
    if (KL_Get_time_in_ref(&t, 2, ref, r->val_start, &a, &local) != 0 ||
        KL_Get_time_in_ref(&t, 2, ref, r->val_stop, &b, &local) != 0)
        return -1;
    *start = a;
    *stop = b;
    return 0;
}

long ko_orbit_set_validity(ko_orbit_id *orbit_id, ko_val_time *val_time) {
    ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || !val_time) return -1;
    double a = val_time->start, b = val_time->stop;
    // The record keeps UT1, so a range already in reference 2 is taken as it is. Otherwise both
    // ends are converted before either is stored; only a negative return refuses the call, a
    // warning is accepted.
    if (val_time->time_ref != 2) {
        kl_time_id t = ko_orbit_get_time_id(orbit_id);
        long fmt = 0, in_ref = val_time->time_ref, ut1 = 2, ierr[1];
        double s = val_time->start, e = val_time->stop;
        if (kl_time_processing_to_processing(&t, &fmt, &in_ref, &s, &fmt, &ut1, &a, ierr) < 0 ||
            kl_time_processing_to_processing(&t, &fmt, &in_ref, &e, &fmt, &ut1, &b, ierr) < 0)
            return -1;
    }
    r->val_start = a;
    r->val_stop = b;
    return 0;
}

long ko_orbit_get_osv_list(ko_orbit_id *orbit_id, long *num_osv, kd_osv_rec **osv) {
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    // *osv must be null on entry, so a list the caller still holds is not overwritten and lost.
    if (!r || !num_osv || !osv || *osv || no_osv_list(mode_of(*r))) return -1;
    void *copy = nullptr;
    // num_rec also counts orbital changes (see ko_orbit_set_osf_data), so it is used only when
    // there is a state vector list; otherwise the count is 0.
    const long n = r->osv ? r->num_rec : 0;
    if (KO_Copy_block(r->osv, &copy, static_cast<size_t>(n) * sizeof(kd_osv_rec)) != 0) return -1;
    *osv = static_cast<kd_osv_rec *>(copy);
    *num_osv = n;
    return 0;
}

/* One state vector: mode 2 over the whole time range; a list whose first two
 * UT1 times lie more than 1800 s apart: sparse (mode 4); else a dense list
 * (mode 5) with its own ANX list. The sub-id is not re-created: a propagation
 * sub-id keeps its own initial state, an interpolation sub-id interpolates
 * the new list. The new data are built before the old are released, so a
 * failure leaves the orbit id as it was. */
long ko_orbit_set_osv_list(ko_orbit_id *orbit_id, long *num_osv, kd_osv_rec *osv) {
    ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || !num_osv || !osv || *num_osv < 1 || no_osv_list(mode_of(*r))) return -1;
    const long n = *num_osv;
    long mode = 2;
    // Only the first gap is looked at. UT1 is in days: a gap of 0.05 gives 4320 s and mode 4,
    // while vectors 60 s apart give mode 5.
    if (n > 1) mode = (osv[1].ut1 - osv[0].ut1) * 86400.0 > 1800.0 ? 4 : 5;
    void *copy = nullptr;
    if (KO_Copy_block(osv, &copy, static_cast<size_t>(n) * sizeof(kd_osv_rec)) != 0) return -1;
    // On success this has already replaced the orbit id's ANX list, so it must stay the last step
    // that can fail. Were the copy made after it, a failed allocation would leave new crossings
    // beside the old state vectors.
    if (mode == 5 && KO_Build_anx_list(orbit_id, osv, n) != 0) {
        std::free(copy);
        return -1;
    }
    std::free(r->osv);
    r->osv = static_cast<kd_osv_rec *>(copy);
    r->num_rec = n;
    // The new mode also decides what later calls accept: after mode 5 the ANX accessors work,
    // after 2 or 4 they return -1.
    r->header.mode = static_cast<int32_t>(mode);
    // A single vector would give a range of zero length, hence the fixed limits. Otherwise the
    // first and last elements are taken as the ends, so the list must be in ascending time order.
    r->val_start = n == 1 ? -18262.0 : osv[0].ut1;
    r->val_stop = n == 1 ? 36524.0 : osv[n - 1].ut1;
    return 0;
}

long ko_orbit_get_anx_list(ko_orbit_id *orbit_id, long *num_anx, ko_anx_list_rec **anx) {
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || !num_anx || !anx || *anx || no_anx_list(mode_of(*r))) return -1;
    // The crossings lie in three parallel arrays; if one is missing the list counts as empty, and
    // the call succeeds with a null list and a count of 0.
    const long n = (r->anx_orbit && r->anx_time && r->anx_duration) ? r->num_anx : 0;
    ko_anx_list_rec *out = nullptr;
    if (n > 0) {
        out = static_cast<ko_anx_list_rec *>(
            std::malloc(static_cast<size_t>(n) * sizeof(ko_anx_list_rec)));
        if (!out) return -1;
        for (long i = 0; i < n; ++i)
            out[i] = {r->anx_orbit[i], r->anx_time[i], r->anx_duration[i]};
    }
    *anx = out;
    *num_anx = n;
    return 0;
}

long ko_orbit_set_anx_list(ko_orbit_id *orbit_id, long *num_anx, ko_anx_list_rec *anx) {
    ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || !num_anx || !anx || *num_anx < 0 || no_anx_list(mode_of(*r))) return -1;
    const size_t n = static_cast<size_t>(*num_anx);
    // An empty list still asks for one element, because malloc(0) may return null and would then
    // look like a failed allocation.
    auto *orbits = static_cast<long *>(std::malloc((n ? n : 1) * sizeof(long)));
    auto *times = static_cast<double *>(std::malloc((n ? n : 1) * sizeof(double)));
    auto *durations = static_cast<double *>(std::malloc((n ? n : 1) * sizeof(double)));
    if (!orbits || !times || !durations) {
        std::free(orbits);
        std::free(times);
        std::free(durations);
        return -1;
    }
    for (size_t i = 0; i < n; ++i) {
        orbits[i] = anx[i].abs_orbit;
        times[i] = anx[i].anx_time;
        durations[i] = anx[i].duration;
    }
    // From here nothing can fail, so the three arrays and their count change together. The values
    // are stored as given, without comparing them with the state vectors.
    std::free(r->anx_orbit);
    std::free(r->anx_time);
    std::free(r->anx_duration);
    r->anx_orbit = orbits;
    r->anx_time = times;
    r->anx_duration = durations;
    r->num_anx = static_cast<long>(n);
    return 0;
}

long ko_orbit_get_osf_data(ko_orbit_id *orbit_id, long *num_osf, ko_osf_change_rec **osf) {
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || !num_osf || !osf || *osf || no_osf_data(mode_of(*r))) return -1;
    const long n = r->osf ? r->num_rec : 0;
    ko_osf_change_rec *out = nullptr;
    if (n > 0) {
        // Zeroed memory makes the cleanup below work on a half-filled array: if record 1 of 3
        // fails, record 0 gives back its terms and record 2 holds a null pointer.
        out = static_cast<ko_osf_change_rec *>(
            std::calloc(static_cast<size_t>(n), sizeof(ko_osf_change_rec)));
        if (!out) return -1;
        for (long i = 0; i < n; ++i) {
            if (!to_change(*r, i, out[i])) {
                free_change_records(out, n);
                return -1;
            }
        }
    }
    *osf = out;
    *num_osf = n;
    return 0;
}

long ko_orbit_set_osf_data(ko_orbit_id *orbit_id, long *num_osf, ko_osf_change_rec *osf) {
    ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || !num_osf || !osf || *num_osf < 1 || no_osf_data(mode_of(*r))) return -1;
    const long n = *num_osf;
    auto *recs = static_cast<kd_osf_rec *>(std::calloc(static_cast<size_t>(n), sizeof(kd_osf_rec)));
    auto *anx =
        static_cast<ko_osf_anx_rec *>(std::calloc(static_cast<size_t>(n), sizeof(ko_osf_anx_rec)));
    // The loop stops at the first record whose terms cannot be copied. Either array may be null
    // here, which the cleanup accepts.
    bool ok = recs && anx;
    for (long i = 0; ok && i < n; ++i) {
        KO_Change_to_osf_rec(&recs[i], &osf[i]);
        // A deep copy: the orbit id later frees these terms itself, so they must not be the
        // caller's.
        ok = KO_Copy_nonlinear_drift(&osf[i].drift.nonlinear_drift, &recs[i].nonlinear_drift) == 0;
        anx[i] = osf[i].anx;
    }
    if (!ok) { /* every record holds its own terms or none */
        free_osf_records(recs, n);
        std::free(anx);
        return -1;
    }
    // The old records must go before num_rec is overwritten, as it says how many hold terms.
    // Replacing 5 records by 2 in the other order would free the terms of only 2 and leak the
    // rest.
    free_osf_records(r->osf, r->num_rec);
    std::free(r->osf_anx);
    r->osf = recs;
    r->osf_anx = anx;
    r->num_rec = n;
    return 0;
}

long ko_orbit_get_precise_config(ko_orbit_id *orbit_id, ko_precise_config *config) {
    ko_propag_rec *p = precise_propag(orbit_id);
    if (!p || !config) return -1;
    *config = p->precise_config;
    return 0;
}

long ko_orbit_set_precise_config(ko_orbit_id *orbit_id, ko_precise_config *config) {
    ko_propag_rec *p = precise_propag(orbit_id);
    if (!p || !config) return -1;
    // With user_flag set, sga_flag may only be 0 or KD_SGA_READ_VALUES_FROM_FILE; with user_flag 0
    // it is not examined.
    if (config->user_flag != 0 && config->sga_flag != 0 &&
        config->sga_flag != KD_SGA_READ_VALUES_FROM_FILE)
        return -1;
    // The configuration is completed on a local copy, so the caller's structure is left unchanged
    // and the sub-id receives only the finished one.
    ko_precise_config c = *config;
    KO_Precise_config_terminate(&c);
    KO_Precise_config_defaults(&c);
    p->precise_config = c;
    return 0;
}

long ko_orbit_get_geo_position(ko_orbit_id *orbit_id, double *longitude, double *latitude,
                               double *altitude) {
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    // Mode and all three pointers are checked before the first write, so a refused call changes no
    // output. The array order, longitude, latitude, altitude, is the one ko_orbit_set_geo_position
    // stores.
    if (!r || mode_of(*r) != KO_ORBIT_INIT_GEO_MODE || !longitude || !latitude || !altitude)
        return -1;
    *longitude = r->geo_position[0];
    *latitude = r->geo_position[1];
    *altitude = r->geo_position[2];
    return 0;
}

} // extern "C"
