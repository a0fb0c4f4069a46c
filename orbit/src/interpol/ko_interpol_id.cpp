/*
 * Lifecycle of the interpolation id: creation over an orbit id's list of state
 * vectors, closing, the accessors and the deep copy. The interpolation id uses
 * its orbit id, so it is closed before it.
 */
#include "interpol/interpol_ids.h"
#include "kl_time_conv.h"
#include "ko_interpol.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

using namespace kelvo::ko;

// These are the modes for which margin_of in ko_interpol.cpp permits extrapolation. Mode 0 has a
// margin there but is refused an interpolation id here.
bool interpolated_mode(long mode) {
    return mode == 5 || mode == 6 || mode == 28 || mode == 32;
}

// The type is checked before the cast, since a live handle of another kind of id would otherwise
// be read as a ko_interpol_rec. Null stands for both a dead handle and a wrong type.
ko_interpol_rec *record_of(const ko_interpol_id *handle) {
    if (!KL_Id_init_status(handle) || KL_Id_get_type(handle) != KL_ID_TYPE_INTERPOL) return nullptr;
    return static_cast<ko_interpol_rec *>(handle->id);
}

/* The first state vector as the last state, with its acceleration, elements
 * and orbit position; -1 after the code of the failed step. */
long first_state(ko_orbit_id *orbit_id, const ko_orbit_id_rec &r, ko_interpol_rec *ip,
                 ko_err_data *ctx) {
    const kd_osv_rec &s = r.osv[0];
    ip->last.abs_orbit = s.abs_orbit;
    // Reference 2 is UT1, the scale of the list. ko_interpol later replaces this state with one
    // whose reference is 1 and whose time is UTC.
    ip->last.time_ref = 2;
    ip->last.time = s.ut1;
    std::memcpy(ip->last.pos, s.pos, sizeof s.pos);
    std::memcpy(ip->last.vel, s.vel, sizeof s.vel);
    kl_model_id model_id = ko_orbit_get_model_id(orbit_id);
    kl_time_id time_id = ko_orbit_get_time_id(orbit_id);
    ko_err_struct local;
    if (ko_interpol_acceleration(&model_id, &time_id, &s.ut1, s.pos, s.vel, ip->last.osc_elements,
                                 ip->last.acc, &local) < 0)
        return KO_Store_function_error(ctx, interpol_init::kAcceleration, nullptr);
    const long ref_orbit = s.abs_orbit;
    long orbit = 0;
    double sec = 0.0;
    // Reference and requested time are the same, so both fall on the same crossing and the result
    // is the vector's own orbit number. A number of 0 becomes 1 except in mode 5: mode 6 with
    // orbit 0 gives 1. Within 1e-6 s of the next crossing the orbit goes up by one and the seconds
    // become 0.
    if (KO_Interpol_calc_orbit(&r, r.header.mode, &s.ut1, &ref_orbit, &s.ut1, &orbit, &sec,
                               &local) < 0)
        return KO_Store_function_error(ctx, interpol_init::kAcceleration, nullptr);
    ip->last.abs_orbit = orbit;
    ip->last.sec_anx = sec;
    return 0;
}

/* Checks and filling of a new record (steps after its allocation). */
long fill(ko_orbit_id *orbit_id, const long *model, const long *time_ref, double *val_start,
          double *val_stop, ko_interpol_id *interpol_id, ko_interpol_rec *ip, ko_err_data *ctx) {
    // Nothing in here frees ip: on -1 the caller still owns the record and releases it.
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r) return KO_Store_function_error(ctx, interpol_init::kOrbitNotInit, nullptr);
    kl_time_id time_id = ko_orbit_get_time_id(orbit_id);
    if (!interpolated_mode(r->header.mode) || !time_id.id || !r->osv || r->num_rec < 1)
        return KO_Store_function_error(ctx, interpol_init::kWrongOrbit, nullptr);
    // The handle is read before it is ever written, so the caller must pass it with a null id, not
    // uninitialised.
    if (KO_Interpol_init_status(interpol_id))
        return KO_Store_function_error(ctx, interpol_init::kAlreadyInit, nullptr);
    kl_err_struct local;
    const int ref = static_cast<int>(*time_ref);
    double start = 0.0, stop = 0.0;
    // Both ends go from UT1 to the caller's reference before either output is written, so a failed
    // conversion leaves val_start and val_stop untouched. A failure in a later step leaves them
    // set.
    if (KL_Get_time_in_ref(&time_id, 2, ref, r->osv[0].ut1, &start, &local) != 0 ||
        KL_Get_time_in_ref(&time_id, 2, ref, r->osv[r->num_rec - 1].ut1, &stop, &local) != 0)
        return KO_Store_function_error(ctx, interpol_init::kTimeConversion, nullptr);
    *val_start = start;
    *val_stop = stop;
    ip->last.validity = {*time_ref, start, stop};
    if (first_state(orbit_id, *r, ip, ctx) < 0) return -1;
    const long sat = r->header.sat_id;
    KL_Id_init(&sat, KL_ID_TYPE_INTERPOL, ip);
    // The outcome of KL_Id_init is read from the flag, which calloc had left at 0.
    if (ip->header.init_flag != 1)
        return KO_Store_function_error(ctx, interpol_init::kMemory, nullptr);
    // The model is kept in the header's mode field, where KO_Interpol_get_model finds it.
    ip->header.mode = static_cast<int32_t>(*model);
    // The link is what KO_Interpol_get_orbit_id follows back to the orbit id. If it fails, the
    // header is already initialised and must be closed before the caller frees the memory; the
    // local handle serves because the caller's is not set yet.
    if (KL_Link_ids(orbit_id->id, ip) != 0) {
        ko_interpol_id self{ip};
        KL_Id_close(&self);
        return KO_Store_function_error(ctx, interpol_init::kMemory, nullptr);
    }
    return 0;
}

} // namespace

extern "C" {

long KO_Interpol_init(ko_orbit_id *orbit_id, const long *model, const long *time_ref,
                      double *val_start, double *val_stop, ko_interpol_id *interpol_id,
                      ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(interpol_init::kId, err, nullptr, 0, &ctx);
    // Allocated ahead of the argument check, so each failure below has to free it.
    auto *ip = static_cast<ko_interpol_rec *>(std::calloc(1, sizeof(ko_interpol_rec)));
    if (!ip) return KO_Store_function_error(&ctx, interpol_init::kMemory, nullptr);
    if (!orbit_id || !model || !time_ref || !val_start || !val_stop || !interpol_id) {
        std::free(ip);
        return KO_Store_function_error(&ctx, interpol_init::kWrongOrbit, nullptr);
    }
    if (fill(orbit_id, model, time_ref, val_start, val_stop, interpol_id, ip, &ctx) < 0) {
        std::free(ip);
        return -1;
    }
    // Set last, so a failed call leaves the caller's handle as it was.
    interpol_id->id = ip;
    return 0;
}

long KO_Interpol_close(ko_interpol_id *interpol_id, ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(interpol_close::kId, err, nullptr, 0, &ctx);
    ko_interpol_rec *ip = interpol_id ? record_of(interpol_id) : nullptr;
    // The record is freed only after KL_Id_close succeeds; on refusal both the record and the
    // handle stay as they are.
    if (!ip || KL_Id_close(interpol_id) != 0)
        return KO_Store_function_error(&ctx, interpol_close::kNotClosed, nullptr);
    std::free(ip);
    interpol_id->id = nullptr;
    return 0;
}

long KO_Interpol_init_status(const ko_interpol_id *interpol_id) {
    return KL_Id_init_status(interpol_id);
}

long KO_Interpol_get_sat_id(const ko_interpol_id *interpol_id) {
    return KL_Id_get_sat_id(interpol_id);
}

long KO_Interpol_get_model(const ko_interpol_id *interpol_id) {
    return KL_Id_get_mode(interpol_id);
}

// Copies the last state whole: the first state vector after initialisation, then the result of the
// latest ko_interpol call that got as far as storing one.
long KO_Interpol_get_data(const ko_interpol_id *interpol_id, ko_interpol_data *data) {
    const ko_interpol_rec *ip = record_of(interpol_id);
    if (!ip || !data) return -1;
    *data = ip->last;
    return 0;
}

ko_orbit_id KO_Interpol_get_orbit_id(const ko_interpol_id *interpol_id) {
    ko_orbit_id o{nullptr};
    if (KL_Id_init_status(interpol_id)) o.id = KL_Get_used_id(interpol_id->id, KL_ID_TYPE_ORBIT);
    return o;
}

/* The header is the source's with a mutex of its own and empty lists
 * (KL_Copy_id would also copy the uses; the caller links the copy). */
long KO_Copy_interpol_id(const ko_interpol_id *source, ko_interpol_id *target) {
    const ko_interpol_rec *s = record_of(source);
    // A target that already holds an id is refused, so its record cannot be overwritten and lost.
    if (!s || !target || target->id) return -1;
    auto *d = static_cast<ko_interpol_rec *>(std::calloc(1, sizeof(ko_interpol_rec)));
    if (!d) return -1;
    const long sat = s->header.sat_id;
    KL_Id_init(&sat, KL_ID_TYPE_INTERPOL, d);
    if (d->header.init_flag != 1) {
        std::fprintf(stderr, "ERROR in KL_Copy_id: Could not create the mutex (%i)\n", 223);
        std::free(d);
        return -1;
    }
    d->header.instances = s->header.instances;
    d->header.mode = s->header.mode;
    d->last = s->last;
    // Until the caller links the copy, KO_Interpol_get_orbit_id has no orbit id to find through
    // it.
    target->id = d;
    return 0;
}

} // extern "C"
