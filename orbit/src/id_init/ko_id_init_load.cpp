/*
 * Loaders of the orbit id from data in memory for orbit scenario data and
 * two-line element sets: the record takes copies, the caller's items stay
 * untouched.
 */
#include "global_osf/global_osf_ids.h"
#include "id_init/id_init_ids.h"
#include "kd_tle.h"
#include "ko_global_osf.h"
#include "ko_orbit_id_init.h"

#include <cstdlib>

namespace {

using namespace kelvo::ko;

/* Orbital periods (min) up to which SGP4 applies and from which SDP4 does;
 * between the two the element sets fit neither model well. */
constexpr double kSgp4MaxPeriod = 200.0;
constexpr double kSdp4MinPeriod = 250.0;
constexpr double kMinPerDay = 1440.0;

} // namespace

extern "C" {

/* The scenario is copied (not re-read) by the global loader, which also
 * simulates each change's exact ANX state. */
long KO_get_osf_data(const ko_orbit_id_init_data *data, long sat_id, kl_model_id *model_id,
                     kl_time_id *time_id, ko_orbit_id_rec *record, ko_err_struct *err) {
    namespace ids = get_osf_data;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    long status = 0;
    if (data->num_items > 1) status = KO_Store_function_error(&ctx, ids::kOneOsf, nullptr);
    kd_osf osf{0, nullptr};
    ko_osf_anx_rec *anx = nullptr;
    ko_err_struct sub;
    const long st = KO_Load_global_osf(&sat_id, model_id, time_id, 1, nullptr,
                                       &data->items[0].data.osf, &osf, &anx, &sub);
    if (st < 0) return KO_Store_function_error(&ctx, ids::kLoading, nullptr);
    record->num_rec = osf.num_rec;
    record->osf = osf.osf_rec;
    record->osf_anx = anx;
    if (st > 0 && KO_Err_stored(load_global_osf::kId, load_global_osf::kTimeCorr, &sub) == 1)
        status = KO_Store_function_error(&ctx, ids::kTimeCorr, nullptr);
    return status;
}

long KO_get_tle_data(const ko_orbit_id_init_data *data, ko_orbit_id_rec *record, long *orbit_mode,
                     ko_err_struct *err) {
    namespace ids = get_tle_data;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    long status = 0;
    if (data->num_items > 1) status = KO_Store_function_error(&ctx, ids::kOneTle, nullptr);
    const kd_tle &tle = data->items[0].data.tle;
    const long n = tle.num_rec;
    auto *sets = static_cast<kd_tle_rec *>(std::calloc(static_cast<size_t>(n), sizeof(kd_tle_rec)));
    if (!sets) return KO_Store_function_error(&ctx, ids::kMemory, nullptr);
    for (long i = 0; i < n; ++i)
        KD_Copy_tle_rec(&tle.tle_rec[i], &sets[i]);
    record->num_rec = n;
    record->tle = sets;
    if (*orbit_mode != KO_ORBIT_INIT_TLE_MODE) return status;
    const double period = kMinPerDay / sets[0].mean_motion;
    if (period <= kSgp4MaxPeriod)
        *orbit_mode = KO_ORBIT_INIT_SGP4_MODE;
    else if (period >= kSdp4MinPeriod)
        *orbit_mode = KO_ORBIT_INIT_SDP4_MODE;
    else
        return KO_Store_function_error(&ctx, ids::kTlePeriod, nullptr);
    return status;
}

} // extern "C"
