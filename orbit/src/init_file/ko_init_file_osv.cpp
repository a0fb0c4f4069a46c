/*
 * Lists of state vectors from orbit files: the window in the loading
 * reference, the files of the mode, the time correlations against the time id
 * and the change to the Roraz-fixed frame.
 */
#include "init_file/init_file_steps.h"
#include "kelvo_lib_time_conv.h"
#include "kl_time_init.h"
#include "ko_time_corr.h"

namespace kelvo::ko::init_file {

namespace oi = orbit_init_file;

namespace {

constexpr double kFirstDay = -18262.0;
constexpr double kEndDay = 36525.0; /* first day refused */

/* The state vectors that overlapping files replaced are later compared with
 * the orbit at their UT1 time: their times are rewritten from the same
 * reference as the list's, or that comparison would be made at the files'
 * correlations (UTC-only files would be off by UT1-UTC). */
bool override_discarded(Init &init, long master) {
    return KO_Overlap_osv_follow_list(init.model_id, init.time_id, &master, &init.discarded) == 0;
}

} // namespace

long KO_Check_times(Init &init, ko_err_struct *err) {
    namespace ct = check_times;
    ko_err_data ctx;
    KO_Init_err_data(ct::kId, err, nullptr, 0, &ctx);
    double t0 = init.time0, t1 = init.time1;
    if (init.time_ref != init.load_ref) {
        long fmt = 0, in = init.time_ref, out = init.load_ref, v[1] = {0};
        if (kl_time_processing_to_processing(init.time_id, &fmt, &in, &init.time0, &fmt, &out, &t0,
                                             v) < 0 ||
            kl_time_processing_to_processing(init.time_id, &fmt, &in, &init.time1, &fmt, &out, &t1,
                                             v) < 0)
            return KO_Store_function_error(&ctx, ct::kTimeConversion, nullptr);
    }
    if (!(t0 <= t1) || !(t0 >= kFirstDay && t0 < kEndDay) || !(t1 >= kFirstDay && t1 < kEndDay))
        return KO_Store_function_error(&ctx, ct::kWrongTime, nullptr);
    init.load_time0 = t0;
    init.load_time1 = t1;
    return 0;
}

/* Predicted data are propagated (model 110) and checked against overlaps to
 * 10 m; dense lists are interpolated, to 1 m (restituted, DORIS) or 5 m (SP3,
 * OEM). Mode 7 keeps its last file, the DORIS product, and 43 to 46 their
 * first, the orbit scenario, out of the list. */
FileModeParams KO_Get_file_mode_params(long mode, long n) {
    switch (mode) {
    case 4:
    case 9:
        return {4, 10.0, 110, 0, n, mode};
    case 5:
        return {5, 1.0, 0, 0, n, mode};
    case 6:
        return {6, 1.0, 0, 0, n, mode};
    case 28:
        return {28, 5.0, 0, 0, n, mode};
    case 32:
        return {32, 5.0, 0, 0, n, mode};
    case 7:
        return {4, 0.0, 0, 0, n - 1, mode};
    case 42:
        return {27, 0.0, -1, 0, n, mode};
    case 43:
        return {4, 10.0, 110, 1, n - 1, 4};
    case 44:
        return {5, 1.0, 0, 1, n - 1, 5};
    case 45:
        return {6, 1.0, 0, 1, n - 1, 6};
    case 46:
        return {32, 5.0, 0, 1, n - 1, 32};
    default:
        return {0, 0.0, -1, 0, 0, mode};
    }
}

long KO_Change_to_EF(Init &init, ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(change_to_ef::kId, err, nullptr, 0, &ctx);
    ko_orbit_id_rec &r = *init.rec;
    /* The list's state vectors are taken to be in the frame of its first; those
     * that overlapping files replaced, later compared with the orbit, are each
     * changed from their own. */
    if (KO_Osv_to_roraz_fixed(init.model_id, init.time_id, r.num_rec, r.osv) != 0)
        return KO_Store_function_error(&ctx, change_to_ef::kFrameChange, nullptr);
    if (KO_Overlap_osv_follow_list(init.model_id, init.time_id, nullptr, &init.discarded) != 0)
        return KO_Store_function_error(&ctx, change_to_ef::kFrameChange, nullptr);
    return 0;
}

long KO_Load_osv_files(Init &init, Codes &codes) {
    init.load_ref = init.time_ref == 3 ? 0 : init.time_ref;
    ko_err_struct step;
    if (init.time_init_mode == KO_SEL_TIME && KO_Check_times(init, &step) != 0)
        return codes.add(oi::kWrongTime);
    init.list_mode = init.mode;
    init.params = KO_Get_file_mode_params(init.mode, init.n_files);
    init.model = init.params.model;
    if (init.params.count < 1) return codes.add(oi::kReadFiles);
    ko_orbit_id_rec &r = *init.rec;
    kl_err_struct kerr;
    if (KL_Load_orbit_file_list(1, init.sat_id, init.time_id, init.params.kind, init.time_init_mode,
                                init.load_ref, &init.load_time0, &init.load_time1, &init.orbit0,
                                &init.orbit1, init.params.count, init.files + init.params.first,
                                &r.num_rec, &r.osv, &init.discarded, &init.doris_sum, &kerr) < 0) {
        r.num_rec = 0;
        return codes.add(oi::kReadFiles);
    }
    init.mode = init.params.new_mode;
    if (r.num_rec > 0 && !KO_Osv_time_corr_match(init.time_id, &r.num_rec, r.osv)) {
        codes.add(oi::kTimeCorrDiffer);
        codes.add(oi::kTimeCorrOverride);
        const long master = r.osv[0].time_ref;
        if (KO_Osv_time_corr_override(init.time_id, &r.num_rec, r.osv, &master) != 0 ||
            !override_discarded(init, master))
            return codes.add(oi::kTimeCorrRewrite);
    }
    if (KO_Change_to_EF(init, &step) != 0) return codes.add(oi::kReadFiles);
    return 0;
}

} // namespace kelvo::ko::init_file
