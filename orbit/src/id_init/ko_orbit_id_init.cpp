/*
 * Orbit id from orbit data already in memory: the mode is detected or
 * checked, the data copied into a new record by the loader of its kind, and
 * the record completed as every orbit initialisation completes it (validity,
 * links, sub-id, discontinuity check), then renumbered for the lists that an
 * orbit scenario leads.
 */
#include "id_init/id_init_ids.h"
#include "kl_time_init.h"
#include "ko_orbit_id_init.h"

#include <cstdlib>

namespace {

using namespace kelvo::ko;
namespace ii = orbit_id_init;

/* A loader's code and the public code of the same text. */
struct CodeMap {
    long from;
    long to;
};

namespace ic = id_init_check;
constexpr CodeMap kCheckCodes[] = {{ic::kGeoSatellite, ii::kGeoSatellite},
                                   {ic::kWrongSatId, ii::kWrongSatId},
                                   {ic::kWrongMode, ii::kWrongMode},
                                   {ic::kTimeIdNotInit, ii::kTimeIdNotInit},
                                   {ic::kOrbitIdInit, ii::kOrbitIdInit}};

/* Several orbit-scenario items: the first is used without a public code. */
namespace go = get_osf_data;
constexpr CodeMap kOsfCodes[] = {{go::kLoading, ii::kLoading}, {go::kTimeCorr, ii::kTimeCorr}};

/* Several element-set items are refused. */
namespace gt = get_tle_data;
constexpr CodeMap kTleCodes[] = {
    {gt::kOneTle, ii::kOneTle}, {gt::kMemory, ii::kMemory}, {gt::kTlePeriod, ii::kTlePeriod}};

/* Looked up in this order; the first public error ends the call. */
namespace gv = get_osv_data;
constexpr CodeMap kOsvCodes[] = {
    {gv::kTimeConv, ii::kTimeConv},
    {gv::kLoading, ii::kLoading},
    {gv::kTimeCorr, ii::kTimeCorr},
    {gv::kOverride, ii::kOverride},
    {gv::kTooFewOsv, ii::kTooFewOsv},
    {gv::kMemory, ii::kMemory},
    {gv::kAnx, ii::kAnx},
    {gv::kAnxWarnings, ii::kAnxWarnings},
    {gv::kAnxOrbit, ii::kAnxOrbit},
    {gv::kGaps, ii::kGaps},
    {gv::kBackOrRepeat, ii::kBackOrRepeat},
    {gv::kOrbitNumbers, ii::kOrbitNumbers},
    {gv::kDiagnostics, ii::kDiagnostics},
    {gv::kDorisNoOrbit, ii::kDorisNoOrbit},
    {gv::kDorisSatellite, ii::kDorisSatellite},
    {gv::kWrongTime, ii::kWrongTime},
    {gv::kTimeCorrOverride, ii::kTimeCorrOverride},
    {gv::kMeoSpacing, ii::kMeoSpacing},
};

/* The public codes of a step, stored as they are found; -1 at the first
 * error, else +1 when a warning was stored, else 0. */
template <std::size_t N>
long pass_on(long step_id, const CodeMap (&map)[N], const ko_err_struct &sub, ko_err_data &ctx) {
    long status = 0;
    for (const CodeMap &m : map) {
        if (KO_Err_stored(step_id, m.from, &sub) != 1) continue;
        if (KO_Store_function_error(&ctx, m.to, nullptr) < 0) return -1;
        status = 1;
    }
    return status;
}

/* A record not yet handed out, released with all its data unless it is. */
struct PrivateRecord {
    ko_orbit_id_rec *r = nullptr;
    PrivateRecord() = default;
    PrivateRecord(const PrivateRecord &) = delete;
    PrivateRecord &operator=(const PrivateRecord &) = delete;
    ~PrivateRecord() {
        if (!r) return;
        KO_Free_orbit_data(r);
        KO_Free_orbit_lists(r);
        std::free(r);
    }
};

/* The state vectors that overlapping items replaced, released on return. */
struct Discarded {
    kd_list list{};
    Discarded() { KD_List_init(&list, static_cast<int32_t>(sizeof(kl_overlap_osv))); }
    Discarded(const Discarded &) = delete;
    Discarded &operator=(const Discarded &) = delete;
    ~Discarded() { KD_List_clear(&list); }
};

/* The caller's arguments, read once. */
struct Args {
    long sat_id;
    long time_init_mode;
    long time_ref;
    double time0 = 0.0, time1 = 0.0;
    long orbit0 = 0, orbit1 = 0;
};

/* Items of no records cannot be loaded by the scenario and element-set loaders. */
bool first_item_empty(long base_mode, const kd_input_data &first) {
    if (base_mode == 3 || base_mode == 8)
        return first.data.osf.num_rec < 1 || !first.data.osf.osf_rec;
    return first.data.tle.num_rec < 1 || !first.data.tle.tle_rec;
}

/* The data of the base mode into the record; the public status. A loader
 * that failed ends the call even where none of its codes has a public twin. */
long load(const ko_orbit_id_init_data *data, kl_model_id *model_id, kl_time_id *time_id,
          const Args &a, long *base_mode, long file_kind, long *overlap, kd_list *discarded,
          ko_orbit_id_rec *r, ko_err_data &ctx) {
    ko_err_struct sub;
    long st = 0, status = 0;
    switch (*base_mode) {
    case 3:
    case 8:
        if (first_item_empty(*base_mode, data->items[0]))
            return KO_Store_function_error(&ctx, ii::kLoading, nullptr);
        st = KO_get_osf_data(data, a.sat_id, model_id, time_id, r, &sub);
        status = pass_on(get_osf_data::kId, kOsfCodes, sub, ctx);
        break;
    case 11:
    case 40:
    case 41:
        if (first_item_empty(*base_mode, data->items[0]))
            return KO_Store_function_error(&ctx, ii::kLoading, nullptr);
        st = KO_get_tle_data(data, r, base_mode, &sub);
        status = pass_on(get_tle_data::kId, kTleCodes, sub, ctx);
        break;
    default:
        st = KO_get_pof_rof_doris_osv_data(data, model_id, time_id, a.sat_id, *base_mode, a.orbit0,
                                           a.orbit1, a.time_init_mode, a.time_ref, a.time0, a.time1,
                                           file_kind, overlap, discarded, r, &sub);
        status = pass_on(get_osv_data::kId, kOsvCodes, sub, ctx);
        break;
    }
    if (st < 0 && status >= 0) return KO_Store_function_error(&ctx, ii::kLoading, nullptr);
    return status;
}

/* Orbit-info option 0 and the window of the initialisation. */
void store_window(const Args &a, ko_orbit_id_rec *r) {
    r->orbit_info_option = 0;
    r->time_init_mode = a.time_init_mode;
    r->window_start = KO_NO_WINDOW_START;
    r->window_stop = KO_NO_WINDOW_STOP;
    if (a.time_init_mode == KO_SEL_TIME) {
        r->window_start = a.time0;
        r->window_stop = a.time1;
        r->window_ref = a.time_ref;
    } else if (a.time_init_mode == KO_SEL_ORBIT) {
        r->window_start = static_cast<double>(a.orbit0);
        r->window_stop = static_cast<double>(a.orbit1);
    }
}

/* The caller's window arguments; false when the mode's own are missing or
 * the mode is none of 0, 1, 2. */
bool read_window(const long *time_init_mode, const double *time0, const double *time1,
                 const long *orbit0, const long *orbit1, Args &a) {
    if (!time_init_mode) return false;
    a.time_init_mode = *time_init_mode;
    switch (a.time_init_mode) {
    case KO_SEL_FILE:
        return true;
    case KO_SEL_TIME:
        if (!time0 || !time1) return false;
        a.time0 = *time0;
        a.time1 = *time1;
        return true;
    case KO_SEL_ORBIT:
        if (!orbit0 || !orbit1) return false;
        a.orbit0 = *orbit0;
        a.orbit1 = *orbit1;
        return true;
    default:
        return false;
    }
}

/* After the handle is set a failure closes the orbit id again, sub-id and
 * links included. */
long close_and_fail(ko_orbit_id *orbit_id, ko_err_data &ctx, long code) {
    long cerr[1];
    ko_orbit_close(orbit_id, cerr);
    orbit_id->id = nullptr;
    return KO_Store_function_error(&ctx, code, nullptr);
}

/* Sub-id, discontinuity check and renumbering of a published orbit id. */
long complete(ko_orbit_id_init_data *data, long list_mode, long base_mode, long model,
              double tolerance, long overlap, kd_list *discarded, ko_orbit_id *orbit_id,
              ko_err_data &ctx) {
    long status = 0;
    if (base_mode != KO_ORBIT_INIT_USER_OSV_MODE) {
        if (KO_Init_propag_or_interpol(model, orbit_id) != 0)
            return close_and_fail(orbit_id, ctx, model != 0 ? ii::kPropag : ii::kInterpol);
        ko_err_struct sub;
        if (overlap && tolerance >= 0.0 &&
            KO_Check_discontinuity(orbit_id, tolerance, discarded, &sub) > 0)
            status = KO_Store_function_error(&ctx, ii::kDiscontinuity, nullptr);
    }
    if (list_mode >= KO_ORBIT_INIT_OSF_POF_MODE && list_mode <= KO_ORBIT_INIT_OSF_OEM_MODE) {
        long cerr[1];
        if (ko_orbit_id_change(orbit_id, &data->change, cerr) < 0)
            return close_and_fail(orbit_id, ctx, ii::kChange);
    }
    return status;
}

long worst(long a, long b) {
    return a < 0 || b < 0 ? -1 : (a > 0 || b > 0 ? 1 : 0);
}

} // namespace

extern "C" {

long ko_orbit_id_init(long *sat_id, kl_model_id *model_id, kl_time_id *time_id, long *orbit_mode,
                      ko_orbit_id_init_data *data, long *time_init_mode, long *time_ref,
                      double *time0, double *time1, long *orbit0, long *orbit1, double *val_time0,
                      double *val_time1, ko_orbit_id *orbit_id, long ierr[2]) {
    ko_err_struct err;
    ko_err_data ctx;
    KO_Init_err_data(ii::kId, &err, ierr, 2, &ctx);
    if (!data || data->num_items < 1 || !data->items)
        return KO_Store_function_error(&ctx, ii::kNoData, nullptr);
    if (!sat_id) return KO_Store_function_error(&ctx, ii::kWrongSatId, nullptr);
    if (!orbit_mode || !time_ref) return KO_Store_function_error(&ctx, ii::kWrongMode, nullptr);
    long mode = *orbit_mode;
    if (mode == KO_ORBIT_INIT_AUTO && KO_Detect_orbit_mode(data, KO_DENSE_LIST_SPACING, &mode) == 0)
        return KO_Store_function_error(&ctx, ii::kNoDetection, nullptr);
    Args a{*sat_id, 0, *time_ref};
    ko_err_struct sub;
    if (KO_orbit_id_init_check_params(a.sat_id, mode, a.time_ref, time_id, orbit_id, &sub) < 0) {
        pass_on(id_init_check::kId, kCheckCodes, sub, ctx);
        return -1;
    }
    if (!read_window(time_init_mode, time0, time1, orbit0, orbit1, a))
        return KO_Store_function_error(&ctx, ii::kWrongTime, nullptr);
    if (!val_time0 || !val_time1) return KO_Store_function_error(&ctx, ii::kMemory, nullptr);
    kl_model_id no_model{nullptr}; /* the model id is optional */
    if (!model_id) model_id = &no_model;

    PrivateRecord rec;
    if (KO_Orbit_id_alloc(&rec.r) != 0) return KO_Store_function_error(&ctx, ii::kMemory, nullptr);
    long list_mode = 0, base = 0, file_kind = 0, item_kind = 0, model = 0;
    double tolerance = KO_NO_TOLERANCE;
    KO_Split_osf_list_mode(mode, &list_mode, &base);
    if (!KO_Get_init_data_kind(base, KO_DENSE_LIST_SPACING, data, &file_kind, &item_kind, &model,
                               &tolerance))
        return KO_Store_function_error(&ctx, ii::kWrongKind, nullptr);
    if (item_kind != KO_ANY_ITEM_KIND) {
        if (data->items[0].type != item_kind)
            return KO_Store_function_error(&ctx, ii::kWrongKind, nullptr);
        for (long i = 1; i < data->num_items; ++i)
            if (data->items[i].type != item_kind)
                return KO_Store_function_error(&ctx, ii::kMixedKinds, nullptr);
    }

    Discarded discarded;
    long overlap = 0;
    long status =
        load(data, model_id, time_id, a, &base, file_kind, &overlap, &discarded.list, rec.r, ctx);
    if (status < 0) return -1;
    if (KO_Set_orbit_validity(base, time_id, a.time_ref, rec.r, val_time0, val_time1) != 0)
        return KO_Store_function_error(&ctx, ii::kTimeConv, nullptr);
    store_window(a, rec.r);
    if (KO_Orbit_id_publish(rec.r, a.sat_id, base, time_id, model_id, orbit_id) != 0)
        return KO_Store_function_error(&ctx, ii::kMemory, nullptr);
    rec.r = nullptr;
    return worst(status, complete(data, list_mode, base, model, tolerance, overlap, &discarded.list,
                                  orbit_id, ctx));
}

} // extern "C"
