/*
 * The orbit mode of data in memory: its detection from the first item, the
 * checks of the caller's parameters and the data kind that each mode reads.
 */
#include "id_init/id_init_ids.h"
#include "kl_ids.h"
#include "kl_sat.h"
#include "ko_orbit_id_init.h"

#include <iterator>

namespace {

using namespace kelvo::ko;

constexpr double kSecPerDay = 86400.0;
/* s: above the rounding of a difference of two day counts (about 1e-7 s over
 * the processing-time range), so that state vectors written 1800 s apart are
 * 1800 s apart. */
constexpr double kSpacingResolution = 1e-6;

/* One row of the data path: base mode, file kind of the state-vector loader,
 * data type of every item, sub-id model code, discontinuity tolerance (m). */
struct KindRow {
    long mode;
    long file_kind;
    long item_kind;
    long model;
    double tolerance;
};

constexpr KindRow kKindTable[] = {
    {3, 3, KD_OSF_TYPE, 110, KO_NO_TOLERANCE},
    {8, 3, KD_OSF_TYPE, 110, KO_NO_TOLERANCE},
    {4, 4, KD_ORBIT_FILE_TYPE, 110, 10.0},
    {9, 4, KD_ORBIT_FILE_TYPE, 110, 10.0},
    {5, 5, KD_ORBIT_FILE_TYPE, 0, 1.0},
    {6, 6, KD_DORIS_TYPE, 0, 1.0},
    {11, 11, KD_TLE_TYPE, 12, KO_NO_TOLERANCE},
    {40, 11, KD_TLE_TYPE, 12, KO_NO_TOLERANCE},
    {41, 11, KD_TLE_TYPE, 12, KO_NO_TOLERANCE},
    {28, 28, KD_SP3_TYPE, 0, 5.0},
    {32, 32, KD_OEM_TYPE, 0, 5.0},
};

/* Orbit modes that the data path builds (43 to 46 through their base mode). */
constexpr long kAcceptedModes[] = {3, 8, 4, 9, 5, 6, 42, 28, 32, 43, 44, 45, 46, 11, 41, 40};

/* Modes that a geostationary satellite may use. */
constexpr long kGeoModes[] = {41, 11, 46, 32};

template <std::size_t N> bool contains(const long (&set)[N], long value) {
    for (long v : set)
        if (v == value) return true;
    return false;
}

/* Predicted lists are sparse: an orbit file of one state vector, or whose
 * first two lie at least the spacing apart in TAI, is propagated (4); a
 * denser one is interpolated (5). */
long orbit_file_mode(const kd_orbit_file &file, double spacing) {
    if (file.num_osv > 1 && file.osv &&
        (file.osv[1].tai - file.osv[0].tai) * kSecPerDay < spacing - kSpacingResolution)
        return KO_ORBIT_INIT_ROF_MODE;
    return KO_ORBIT_INIT_POF_MODE;
}

} // namespace

extern "C" {

long KO_Detect_orbit_mode(const ko_orbit_id_init_data *data, double spacing, long *orbit_mode) {
    if (!data || data->num_items < 1 || !data->items) return 0;
    const kd_input_data &first = data->items[0];
    long mode = 0;
    switch (first.type) {
    case KD_ORBIT_FILE_TYPE:
        mode = orbit_file_mode(first.data.orbit_file, spacing);
        break;
    case KD_OSF_TYPE:
        mode = KO_ORBIT_INIT_OSF_MODE;
        break;
    case KD_DORIS_TYPE:
        mode = KO_ORBIT_INIT_DORIS_MODE;
        break;
    case KD_USER_OSV_LIST_TYPE:
        mode = KO_ORBIT_INIT_USER_OSV_MODE;
        break;
    case KD_SP3_TYPE:
        mode = KO_ORBIT_INIT_SP3_MODE;
        break;
    case KD_OEM_TYPE:
        mode = KO_ORBIT_INIT_OEM_MODE;
        break;
    case KD_TLE_TYPE:
        mode = KO_ORBIT_INIT_TLE_MODE;
        break;
    default:
        return 0;
    }
    *orbit_mode = mode;
    return 1;
}

long KO_orbit_id_init_check_params(long sat_id, long orbit_mode, long time_ref, kl_time_id *time_id,
                                   const ko_orbit_id *orbit_id, ko_err_struct *err) {
    namespace ids = id_init_check;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    kl_err_struct kerr;
    ko_err_struct local;
    if (KL_Check_Geo_sat_id(&sat_id, &kerr) == 0 && !contains(kGeoModes, orbit_mode))
        return KO_Store_function_error(&ctx, ids::kGeoSatellite, nullptr);
    if (KL_Check_sat_id(&sat_id, &kerr) != 0)
        return KO_Store_function_error(&ctx, ids::kWrongSatId, nullptr);
    if (KO_Check_time_ref(&time_ref, &local) != 0)
        return KO_Store_function_error(&ctx, ids::kWrongMode, nullptr);
    if (!kl_time_ref_init_status(time_id))
        return KO_Store_function_error(&ctx, ids::kTimeIdNotInit, nullptr);
    if (!orbit_id || orbit_id->id) return KO_Store_function_error(&ctx, ids::kOrbitIdInit, nullptr);
    if (!contains(kAcceptedModes, orbit_mode))
        return KO_Store_function_error(&ctx, ids::kWrongMode, nullptr);
    return 0;
}

void KO_Split_osf_list_mode(long orbit_mode, long *list_mode, long *base_mode) {
    *list_mode = orbit_mode;
    switch (orbit_mode) {
    case KO_ORBIT_INIT_OSF_POF_MODE:
        *base_mode = KO_ORBIT_INIT_POF_MODE;
        break;
    case KO_ORBIT_INIT_OSF_ROF_MODE:
        *base_mode = KO_ORBIT_INIT_ROF_MODE;
        break;
    case KO_ORBIT_INIT_OSF_DORIS_MODE:
        *base_mode = KO_ORBIT_INIT_DORIS_MODE;
        break;
    case KO_ORBIT_INIT_OSF_OEM_MODE:
        *base_mode = KO_ORBIT_INIT_OEM_MODE;
        break;
    default:
        *base_mode = orbit_mode;
        break;
    }
}

/* A user list (mode 42) is loaded as the kind of its first item; it gets no
 * sub-id and no discontinuity check. */
long KO_Get_init_data_kind(long base_mode, double spacing, const ko_orbit_id_init_data *data,
                           long *file_kind, long *item_kind, long *model, double *tolerance) {
    if (base_mode == KO_ORBIT_INIT_USER_OSV_MODE) {
        if (!data || data->num_items < 1 || !data->items) return 0;
        const kd_input_data &first = data->items[0];
        switch (first.type) {
        case KD_DORIS_TYPE:
            *file_kind = 6;
            break;
        case KD_USER_OSV_LIST_TYPE:
            *file_kind = 27;
            break;
        case KD_ORBIT_FILE_TYPE:
            *file_kind = orbit_file_mode(first.data.orbit_file, spacing);
            break;
        default:
            return 0;
        }
        *item_kind = KO_ANY_ITEM_KIND;
        *model = -1;
        *tolerance = KO_NO_TOLERANCE;
        return 1;
    }
    for (const KindRow &row : kKindTable) {
        if (row.mode != base_mode) continue;
        *file_kind = row.file_kind;
        *item_kind = row.item_kind;
        *model = row.model;
        *tolerance = row.tolerance;
        return 1;
    }
    return 0;
}

} // extern "C"
