/*
 * Loader of the orbit id from data in memory for lists of state vectors
 * (orbit files, DORIS data, SP3 and OEM ephemerides, user lists): the merged
 * list in the Roraz-fixed frame and, for the interpolated modes, its ANX list
 * and diagnostics.
 */
#include "diagnostics/diagnostics_ids.h"
#include "id_init/id_init_ids.h"
#include "kl_time_conv.h"
#include "kl_time_init.h"
#include "ko_interpol.h"
#include "ko_orbit_id_init.h"
#include "ko_time_corr.h"

namespace {

using namespace kelvo::ko;
namespace ids = get_osv_data;

constexpr double kFirstDay = -18262.0;
constexpr double kEndDay = 36525.0; /* first day refused */
/* Satellites whose DORIS products carry no orbit numbers. */
constexpr long kNoOrbitSats[] = {129, 130, 131};

bool no_orbit_satellite(long sat_id) {
    for (long s : kNoOrbitSats)
        if (s == sat_id) return true;
    return false;
}

/* The window of time-initialisation mode 1 in the loading reference,
 * checked; -1 after code 0 or 1. */
long window_in_ref(kl_time_id *time_id, long time_ref, long ref, double *t0, double *t1,
                   ko_err_data *ctx) {
    kl_err_struct kerr;
    if (ref != time_ref) {
        const int in = static_cast<int>(time_ref), out = static_cast<int>(ref);
        if (KL_Get_time_in_ref(time_id, in, out, *t0, t0, &kerr) != 0 ||
            KL_Get_time_in_ref(time_id, in, out, *t1, t1, &kerr) != 0)
            return KO_Store_function_error(ctx, ids::kTimeConv, nullptr);
    }
    if (!(*t0 <= *t1) || *t0 < kFirstDay || *t0 >= kEndDay || *t1 < kFirstDay || *t1 >= kEndDay)
        return KO_Store_function_error(ctx, ids::kWrongTime, nullptr);
    return 0;
}

/* The diagnostics of an interpolated list, their codes as this loader's. */
long diagnose(long mode, long ref, long sat_id, ko_orbit_id_rec *r, ko_err_data *ctx) {
    namespace ad = analyze_diagnostics;
    struct Pair {
        long from, to;
    };
    constexpr Pair kWarnings[] = {{ad::kGaps, ids::kGaps},
                                  {ad::kBackOrRepeat, ids::kBackOrRepeat},
                                  {ad::kOrbitNumbers, ids::kOrbitNumbers},
                                  {ad::kMeoSpacing, ids::kMeoSpacing}};
    ko_err_struct sub;
    const long st = KO_Analyze_orbit_diagnostics(&mode, &ref, sat_id, r, &sub);
    if (st < 0) return KO_Store_function_error(ctx, ids::kDiagnostics, nullptr);
    long status = 0;
    if (st > 0)
        for (const Pair &p : kWarnings)
            if (KO_Err_stored(ad::kId, p.from, &sub) == 1)
                status = KO_Store_function_error(ctx, p.to, nullptr);
    return status;
}

/* Whether a DORIS product as read states no orbit numbers. doris_type is the
 * encoding (0 text header, which always states the orbit; 1 or 2 the packet
 * family), not this flag. A packet stream without orbit packets has its
 * orbits counted by the reader from 1 at its first state vector, so that
 * orbit 1 there is the one trace the record keeps of it. */
bool states_no_orbits(const kd_doris &doris) {
    return doris.doris_type != 0 && doris.num_osv > 0 && doris.osv && doris.osv[0].abs_orbit == 1;
}

/* DORIS products of the satellites 129 to 131 carry no orbit numbers; those
 * of any other satellite do. */
long doris_flags(const ko_orbit_id_init_data *data, long sat_id, ko_err_data *ctx) {
    long status = 0;
    const bool expected = no_orbit_satellite(sat_id);
    for (long i = 0; i < data->num_items; ++i) {
        const bool none = states_no_orbits(data->items[i].data.doris);
        if (none) status = KO_Store_function_error(ctx, ids::kDorisNoOrbit, nullptr);
        if (none != expected) status = KO_Store_function_error(ctx, ids::kDorisSatellite, nullptr);
    }
    return status;
}

long worst(long a, long b) {
    return a < 0 || b < 0 ? -1 : (a > 0 || b > 0 ? 1 : 0);
}

} // namespace

extern "C" {

long KO_get_pof_rof_doris_osv_data(const ko_orbit_id_init_data *data, kl_model_id *model_id,
                                   kl_time_id *time_id, long sat_id, long base_mode, long orbit0,
                                   long orbit1, long time_init_mode, long time_ref, double time0,
                                   double time1, long file_kind, long *overlap, kd_list *discarded,
                                   ko_orbit_id_rec *record, ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    const long ref = time_ref == 3 ? 0 : time_ref;
    double t0 = time0, t1 = time1;
    if (time_init_mode == KO_SEL_TIME && window_in_ref(time_id, time_ref, ref, &t0, &t1, &ctx) < 0)
        return -1;
    KD_List_init(discarded, static_cast<int32_t>(sizeof(kl_overlap_osv)));
    *overlap = 1;
    kl_err_struct kerr;
    if (KL_Load_init_list(1, sat_id, file_kind, time_init_mode, ref, t0, t1, orbit0, orbit1,
                          data->num_items, data->items, &record->num_rec, &record->osv, discarded,
                          &kerr) < 0)
        return KO_Store_function_error(&ctx, ids::kLoading, nullptr);
    long status = 0;
    long master = 0;
    const bool rewrite = KO_Osv_time_corr_match(time_id, &record->num_rec, record->osv) == 0;
    if (rewrite) {
        KO_Store_function_error(&ctx, ids::kTimeCorr, nullptr);
        status = KO_Store_function_error(&ctx, ids::kTimeCorrOverride, nullptr);
        master = record->osv[0].time_ref;
        if (KO_Osv_time_corr_override(time_id, &record->num_rec, record->osv, &master) != 0)
            return KO_Store_function_error(&ctx, ids::kOverride, nullptr);
    }
    if (KO_Osv_to_roraz_fixed(model_id, time_id, record->num_rec, record->osv) != 0)
        return KO_Store_function_error(&ctx, ids::kTimeConv, nullptr);
    /* The replaced state vectors are compared with the orbit later: the same
     * times and frame as the list. */
    if (KO_Overlap_osv_follow_list(model_id, time_id, rewrite ? &master : nullptr, discarded) != 0)
        return KO_Store_function_error(&ctx, ids::kTimeConv, nullptr);
    const bool interpolated =
        base_mode == 5 || base_mode == 6 || base_mode == 28 || base_mode == 32;
    if (!interpolated) return status;
    if (record->num_rec <= 1) return KO_Store_function_error(&ctx, ids::kTooFewOsv, nullptr);
    if (time_init_mode != KO_SEL_TIME) {
        t0 = record->osv[0].ut1;
        t1 = record->osv[record->num_rec - 1].ut1;
    }
    long warned = 0;
    const long anx = KO_Fill_anx_list(model_id, time_id, base_mode, t1 - t0, record, &warned);
    if (anx == KO_ANX_MEMORY) return KO_Store_function_error(&ctx, ids::kMemory, nullptr);
    if (anx == KO_ANX_SEARCH) return KO_Store_function_error(&ctx, ids::kAnx, nullptr);
    if (warned) status = KO_Store_function_error(&ctx, ids::kAnxWarnings, nullptr);
    if (anx == KO_ANX_NUMBERING) return KO_Store_function_error(&ctx, ids::kAnxOrbit, nullptr);
    KO_Interpol_fill_orbit_numbers(record);
    status = worst(status, diagnose(base_mode, ref, sat_id, record, &ctx));
    if (status < 0) return -1;
    if (base_mode == KO_ORBIT_INIT_DORIS_MODE)
        status = worst(status, doris_flags(data, sat_id, &ctx));
    return status;
}

} // extern "C"
