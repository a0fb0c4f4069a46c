/* Decimation of XML orbit files to a fixed step, with the matching Fixed Header. */
#include "kd_common.h"
#include "kd_decimate.h"
#include "kd_err.h"
#include "kelvo_data_handling.h"
#include "decimate_ids.h"
#include "kd_guards.h"
#include "kd_fhr.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

namespace orbit_file_decimate = kelvo::kd::orbit_file_decimate;

// Length of the caller's ierr array, shared by every path that reports through it.
constexpr long kWords = 1;

// Leaves an empty list behind, so the caller holds no pointer to freed records.
void release(kd_orbit_file *orbit) {
    std::free(orbit->osv);
    orbit->osv = nullptr;
    orbit->num_osv = 0;
}

} // namespace

// Picks record numbers by TAI time, copies those records, checks their spacing and then fills the
// header from them. The output list is emptied first, so an early error return leaves nothing to
// free.
static long orbit_file_decimate_unguarded(kd_fhr *fhr_in, kd_orbit_file *orbit_in, double step,
                                          kd_fhr *fhr_out, kd_orbit_file *orbit_out, long *ierr) {
    if (kelvo::kd::any_null({orbit_in, orbit_out}))
        return kelvo::kd::refuse_argument(orbit_file_decimate::kId, orbit_file_decimate::kValidity,
                                          ierr, kWords);
    kd_err_struct err;
    kd_err_data ctx;
    KD_Init_err_data(orbit_file_decimate::kId, &err, ierr, kWords, &ctx);
    long status = 0;
    orbit_out->num_osv = 0;
    orbit_out->osv = nullptr;

    // A null list and a count of zero or less are treated alike, which also keeps a negative count
    // away from resize.
    const long n = orbit_in->osv != nullptr && orbit_in->num_osv > 0 ? orbit_in->num_osv : 0;
    if (n == 0) return KD_Store_function_error(&ctx, orbit_file_decimate::kValidity, nullptr);
    std::vector<double> tai;
    std::vector<long> index;
    try {
        tai.resize(n);
        // One place per input record is enough, since each step of the selection takes a later
        // record than the one before.
        index.resize(n);
    } catch (const std::bad_alloc &) {
        return KD_Store_function_error(&ctx, orbit_file_decimate::kMemory, nullptr);
    }
    for (long i = 0; i < n; ++i)
        tai[i] = orbit_in->osv[i].tai;
    // With records 10 s apart from 0 to 200 s and a step of 60 s, records 0, 6, 12 and 18 are
    // chosen; the target at 240 s then takes record 20, the last one. At least one record is kept
    // because n is at least 1.
    const long kept = KD_Decimate_select(tai.data(), n, step, 0.0, index.data());

    orbit_out->osv = static_cast<kd_osv_rec *>(std::malloc(kept * sizeof(kd_osv_rec)));
    if (orbit_out->osv == nullptr)
        return KD_Store_function_error(&ctx, orbit_file_decimate::kMemory, nullptr);
    orbit_out->num_osv = kept;
    for (long i = 0; i < kept; ++i)
        orbit_out->osv[i] = orbit_in->osv[index[i]];

    // The spacing is checked on the kept records, in seconds. For a step of 60 s, 120 s passes and
    // 130 s gives the warning. One warning is enough, so the loop ends there, and status carries
    // it to the final return.
    for (long i = 1; i < kept; ++i) {
        const double dt = (orbit_out->osv[i].tai - orbit_out->osv[i - 1].tai) * 86400.0;
        if ((dt < 0 ? -dt : dt) > 2.0 * step) {
            status = KD_Store_function_error(&ctx, orbit_file_decimate::kGap, nullptr);
            break;
        }
    }

    // The header is filled before the two validity times are written into it, so these come from
    // the kept records.
    KD_Copy_fhr_for_decimation(fhr_in, fhr_out);

    if (KD_Get_ascii_time(1, orbit_out->osv[0].utc, fhr_out->validity_start) != 0 ||
        KD_Get_ascii_time(1, orbit_out->osv[kept - 1].utc, fhr_out->validity_stop) != 0) {
        // This error replaces a gap warning raised before, and the finished list is given up with
        // it.
        release(orbit_out);
        return KD_Store_function_error(&ctx, orbit_file_decimate::kValidity, nullptr);
    }
    return status;
}

// C callers cannot take a C++ exception, so the work runs inside no_throw, with a clean-up that
// frees the output list.
extern "C" long kd_orbit_file_decimate(kd_fhr *fhr_in, kd_orbit_file *orbit_in, double step,
                                       kd_fhr *fhr_out, kd_orbit_file *orbit_out, long *ierr) {
    return kelvo::kd::no_throw(
        orbit_file_decimate::kId, orbit_file_decimate::kMemory, ierr, kWords,
        [&] {
            return orbit_file_decimate_unguarded(fhr_in, orbit_in, step, fhr_out, orbit_out, ierr);
        },
        [&] { kd_free_orbit_file(orbit_out); });
}
