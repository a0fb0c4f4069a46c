/*
 * Validity interval of the orbit data of a new orbit id: from the first to the
 * last state vector, from the first orbital change on, or over the element
 * sets; kept in UT1, handed back in the caller's reference.
 */
#include "kl_time_conv.h"
#include "ko_orbit_id.h"

#include <initializer_list>

namespace {

bool any_of(long mode, std::initializer_list<long> modes) {
    for (long m : modes)
        if (m == mode) return true;
    return false;
}

/* Orbit scenarios and element sets end at a stop that is not a converted time. */
bool fixed_stop(long mode) {
    return any_of(mode, {3, 8, 11, 40, 41});
}

/* Start and stop of the data and the reference they are in. */
void data_interval(long mode, const ko_orbit_id_rec &r, double *start, double *stop, int *ref) {
    *start = 0.0;
    *stop = 0.0;
    *ref = 0;
    if (any_of(mode, {3, 8}) && r.osf && r.num_rec > 0) {
        *start = r.osf[0].anx_ut1;
        *stop = 36524.0;
        *ref = 2;
    } else if (any_of(mode, {4, 5, 6, 9, 28, 32, 42}) && r.osv && r.num_rec > 0) {
        *start = r.osv[0].ut1;
        *stop = r.osv[r.num_rec - 1].ut1;
        *ref = 2;
    } else if (any_of(mode, {11, 40, 41}) && r.tle && r.num_rec > 0) {
        *start = r.tle[0].epoch;
        *stop = r.tle[r.num_rec - 1].epoch + 1.0;
        *ref = 1;
    }
}

} // namespace

extern "C" long KO_Set_orbit_validity(long mode, kl_time_id *time_id, long time_ref,
                                      ko_orbit_id_rec *record, double *val_start,
                                      double *val_stop) {
    double start = 0.0, stop = 0.0;
    int ref = 0;
    data_interval(mode, *record, &start, &stop, &ref);
    kl_err_struct local;
    double ut1_start = start, ut1_stop = stop;
    if (ref != 2) {
        if (KL_Get_time_in_ref(time_id, ref, 2, start, &ut1_start, &local) != 0) return -1;
        if (!fixed_stop(mode) && KL_Get_time_in_ref(time_id, ref, 2, stop, &ut1_stop, &local) != 0)
            return -1;
    }
    record->val_start = ut1_start;
    record->val_stop = ut1_stop;

    const int out = static_cast<int>(time_ref);
    double a = start, b = stop;
    if (out == 2) {
        a = ut1_start;
        b = ut1_stop;
    } else if (out != ref) {
        if (KL_Get_time_in_ref(time_id, ref, out, start, &a, &local) != 0) return -1;
        if (fixed_stop(mode))
            b = ut1_stop;
        else if (KL_Get_time_in_ref(time_id, ref, out, stop, &b, &local) != 0)
            return -1;
    }
    *val_start = a;
    *val_stop = b;
    return 0;
}
