/*
 * On-board times (OBT) of the satellites that have one, to and from UTC
 * processing times. Each layout ties the on-board clock to UTC through a
 * reference record: a 32-bit counter with a clock period (21), a linear clock
 * (61), OBT seconds tied to a GPS week (71) and OBT seconds since the GPS time
 * origin 1980-01-06 00:00 (51).
 */
#include "time_ids.h"
#include "time_init_ids.h"
#include "kl_run.h"
#include "kl_sat.h"
#include "kl_time_init.h"

#include <cmath>
#include <cstdio>

namespace obt_to_time = kelvo::kl::obt_to_time;
namespace processing_inputs = kelvo::kl::processing_inputs;
namespace time_to_obt = kelvo::kl::time_to_obt;

namespace {

// Serves both as the length of a counter cycle and as the scale of the fine part, which counts
// 1/2^32 of a coarse count. A double holds it exactly.
constexpr double kTwo32 = 4294967296.0;
constexpr double kTwo31 = 2147483648.0;
// 86400 s times 1e12, which means that the clock period of satellite 21 is in picoseconds.
constexpr double kPicosecondsPerDay = 8.64e16;
constexpr double kGpsOriginDay = -7300.0; /* 1980-01-06 in days since 2000 */

long sat_of(const void *record) {
    // Reads the leading long of a record whose type is not yet known, so every record layout must
    // begin with its satellite ID. The pointer must not be null; callers test that first.
    return *static_cast<const long *>(record);
}

double sec_parts(uint32_t whole, uint32_t parts) {
    // The parts are 1/65536 s, so 32768 stands for 0.5 s.
    return static_cast<double>(whole) + static_cast<double>(parts) / 65536.0;
}

/* GPS-tied start of the OBT count of satellite 71, s since 2000. */
double obt71_origin(const kl_obt_ref_71 &r) {
    // Summed in days and scaled to seconds at the end. With week, seconds and offset all 0 the
    // result is -7300 * 86400 = -630720000 s.
    return (kGpsOriginDay + 7.0 * r.gps_week + sec_parts(r.sow, r.sow_parts) / 86400.0 -
            static_cast<double>(r.offset) / 86400.0) *
           86400.0;
}

/* Seconds as whole and 1/65536 parts; false when they do not fit 32 bits. */
bool to_sec_parts(double x, kl_obt_sec *o) {
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected as
    // well.
    if (!(x >= 0.0 && x < kTwo32)) return false;
    double whole = std::floor(x);
    double parts = std::floor((x - whole) * 65536.0 + 0.5);
    // Rounding can fill the fraction: 5.999999 gives 65536 parts, which is carried to 6 s and 0
    // parts. The carry may itself reach 2^32, hence the second limit test.
    if (parts >= 65536.0) {
        whole += 1.0;
        parts = 0.0;
        if (whole >= kTwo32) return false;
    }
    // Written only on success, and the satellite ID is left for the caller to set.
    o->sec = static_cast<uint32_t>(whole);
    o->parts = static_cast<uint32_t>(parts);
    return true;
}

} // namespace

extern "C" {

// Checks the arguments in a fixed order and returns at the first failure, then computes the time
// in days since 2000 with the layout of the satellite. Returns 0 on success.
long kl_time_obt_to_time(long *sat_id, long *format, void *ref_record, void *obt, double *time,
                         long *ierr) {
    // err belongs to this function, while sub collects what the helper checks store, so their
    // failures can be translated into this function's own codes.
    kl_err_struct err, sub;
    kl_err_data ctx;
    KL_Init_err_data(obt_to_time::kId, &err, ierr, 1, &ctx);
    if (KL_Check_sat_id(sat_id, &sub) != 0)
        return KL_Store_function_error(&ctx, obt_to_time::kSatelliteId, nullptr);
    if (!format || *format != 0)
        return KL_Store_function_error(&ctx, obt_to_time::kProcessingFormatId, nullptr);
    const long sat = *sat_id;
    // The last branch below takes 51 without naming it. A satellite added here needs its own
    // branch, or its records would be read with the layout of 51.
    if (sat != 21 && sat != 51 && sat != 61 && sat != 71)
        return KL_Store_function_error(&ctx, obt_to_time::kNoObtDefinedSatellite, nullptr);
    // The null tests must come first, since sat_of dereferences its argument.
    if (!ref_record || !obt || sat_of(ref_record) != sat || sat_of(obt) != sat)
        return KL_Store_function_error(&ctx, obt_to_time::kStructureInconsistentSatelliteId,
                                       nullptr);
    if (!time) return KL_Store_function_error(&ctx, obt_to_time::kOutputTimeOutRange, nullptr);

    double t = 0.0;
    if (sat == 21) {
        const auto &r = *static_cast<const kl_obt_ref_21 *>(ref_record);
        const auto &o = *static_cast<const kl_obt_21 *>(obt);
        if (KL_Time_check_processing_inputs(*format, KL_REF_UTC, &r.ref_time, &sub) < 0)
            return KL_Store_function_error(
                &ctx,
                KL_Err_stored(processing_inputs::kId, processing_inputs::kInputProcessingFormatId,
                              &sub)
                    ? obt_to_time::kProcessingFormatId
                    : obt_to_time::kInputReferenceTimeOut,
                nullptr);
        if (r.period == 0)
            return KL_Store_function_error(&ctx, obt_to_time::kPeriodBoardClockNull, nullptr);
        /* The 32-bit counter wraps: the reading is taken as the nearest count
         * to the reference, within half a counter cycle. */
        double d = (o.coarse + o.fine / kTwo32) - (r.ref_coarse + r.ref_fine / kTwo32);
        // fmod keeps the sign, so one correction of a full cycle is enough. With the reference at
        // 4294967290 and a reading of 5, d is -4294967285 and becomes 11 counts after the wrap.
        d = std::fmod(d, kTwo32);
        if (d > kTwo31) d -= kTwo32;
        if (d < -kTwo31) d += kTwo32;
        t = r.ref_time + d * static_cast<double>(r.period) / kPicosecondsPerDay;
    } else if (sat == 61) {
        const auto &r = *static_cast<const kl_obt_ref_61 *>(ref_record);
        const auto &o = *static_cast<const kl_obt_61 *>(obt);
        if (r.gradient == 0.0)
            return KL_Store_function_error(&ctx, obt_to_time::kPeriodBoardClockNull, nullptr);
        const double e = sec_parts(r.ref_sec, r.ref_sec_parts);
        const double f = sec_parts(r.ref_obt, r.ref_obt_parts);
        // Example: gradient 2, 10 units since the reference, offset 1 and reference second 86379
        // give 86400 s, that is day 1.
        t = (r.gradient * (o.obt - f) + r.offset + e) / 86400.0;
    } else if (sat == 71) {
        const auto &r = *static_cast<const kl_obt_ref_71 *>(ref_record);
        const auto &o = *static_cast<const kl_obt_sec *>(obt);
        // Elapsed on-board seconds since the reference, added to the start of the count in seconds
        // since 2000.
        t = (sec_parts(o.sec, o.parts) - sec_parts(r.ref_obt, r.ref_obt_parts) + obt71_origin(r)) /
            86400.0;
    } else {
        const auto &r = *static_cast<const kl_obt_ref_51 *>(ref_record);
        const auto &o = *static_cast<const kl_obt_sec *>(obt);
        // A reading of 86400 s with offset 0 is one day after the GPS origin, day -7299.
        t = (sec_parts(o.sec, o.parts) - static_cast<double>(r.offset)) / 86400.0 + kGpsOriginDay;
    }
    *time = t;
    // The range is tested after the result is stored, so on this error the caller still finds the
    // computed value in *time.
    if (!KL_Time_day_in_range(t))
        return KL_Store_function_error(&ctx, obt_to_time::kOutputTimeOutRange, nullptr);
    return 0;
}

// Inverse of the function above. The ID inside obt is not checked but filled in, so the caller
// need only supply a buffer of the layout of its satellite. That buffer is written after all
// checks have passed.
long kl_time_time_to_obt(long *sat_id, long *format, void *ref_record, double *time, void *obt,
                         long *ierr) {
    kl_err_struct err, sub;
    kl_err_data ctx;
    KL_Init_err_data(time_to_obt::kId, &err, ierr, 1, &ctx);
    if (KL_Check_sat_id(sat_id, &sub) != 0)
        return KL_Store_function_error(&ctx, time_to_obt::kSatelliteId, nullptr);
    if (!format) return KL_Store_function_error(&ctx, time_to_obt::kProcessingFormatId, nullptr);
    // One call tests both format and time; the stored code then tells which of them failed.
    if (KL_Time_check_processing_inputs(*format, KL_REF_UTC, time, &sub) < 0)
        return KL_Store_function_error(
            &ctx,
            KL_Err_stored(processing_inputs::kId, processing_inputs::kInputProcessingFormatId, &sub)
                ? time_to_obt::kProcessingFormatId
                : time_to_obt::kInputTimeOutRange,
            nullptr);
    const long sat = *sat_id;
    if (sat != 21 && sat != 51 && sat != 61 && sat != 71)
        return KL_Store_function_error(&ctx, time_to_obt::kNoObtDefinedSatellite, nullptr);
    if (!ref_record || !obt || sat_of(ref_record) != sat)
        return KL_Store_function_error(&ctx, time_to_obt::kStructureInconsistentSatelliteId,
                                       nullptr);
    const double t = *time;

    if (sat == 21) {
        const auto &r = *static_cast<const kl_obt_ref_21 *>(ref_record);
        // The format has already passed the same check above, so a failure is reported as a bad
        // reference time.
        if (KL_Time_check_processing_inputs(*format, KL_REF_UTC, &r.ref_time, &sub) < 0)
            return KL_Store_function_error(&ctx, time_to_obt::kInputReferenceTimeOut, nullptr);
        if (r.period == 0)
            return KL_Store_function_error(&ctx, time_to_obt::kPeriodBoardClockNull, nullptr);
        // Counts since the reference, added to its reading. With a period of 1e12 ps, one day
        // after the reference adds 86400 counts.
        double x = r.ref_coarse + r.ref_fine / kTwo32 -
                   (r.ref_time - t) * kPicosecondsPerDay / static_cast<double>(r.period);
        // Folds the count into one counter cycle: -3 becomes 4294967293.
        x = std::fmod(x, kTwo32);
        if (x < 0.0) x += kTwo32;
        if (x >= kTwo32) x = 0.0; /* a rounding of x + 2^32 for x just below 0 */
        const double coarse = std::floor(x);
        double fine = std::floor((x - coarse) * kTwo32);
        if (fine >= kTwo32) fine = kTwo32 - 1.0;
        auto &o = *static_cast<kl_obt_21 *>(obt);
        o.sat_id = sat;
        o.coarse = static_cast<uint32_t>(coarse);
        o.fine = static_cast<uint32_t>(fine);
    } else if (sat == 61) {
        const auto &r = *static_cast<const kl_obt_ref_61 *>(ref_record);
        if (r.gradient == 0.0)
            return KL_Store_function_error(&ctx, time_to_obt::kPeriodBoardClockNull, nullptr);
        auto &o = *static_cast<kl_obt_61 *>(obt);
        o.sat_id = sat;
        // Solves the linear clock for the reading. The result stays a double, with no wrap and no
        // 32-bit limit.
        o.obt = (t * 86400.0 - sec_parts(r.ref_sec, r.ref_sec_parts) - r.offset) / r.gradient +
                sec_parts(r.ref_obt, r.ref_obt_parts);
    } else {
        double x = 0.0;
        if (sat == 71) {
            const auto &r = *static_cast<const kl_obt_ref_71 *>(ref_record);
            x = t * 86400.0 - obt71_origin(r) + sec_parts(r.ref_obt, r.ref_obt_parts);
        } else {
            const auto &r = *static_cast<const kl_obt_ref_51 *>(ref_record);
            x = (t - kGpsOriginDay) * 86400.0 + static_cast<double>(r.offset);
        }
        // Filled locally first, so obt stays untouched when the value does not fit.
        kl_obt_sec s{sat, 0, 0};
        /* An OBT before the clock's origin or beyond 32 bits has no reading. */
        if (!to_sec_parts(x, &s))
            return KL_Store_function_error(&ctx, time_to_obt::kInputTimeOutRange, nullptr);
        *static_cast<kl_obt_sec *>(obt) = s;
    }
    return 0;
}

long kl_time_obt_to_time_run(long *run_id, long *format, void *ref_record, void *obt, double *time,
                             long *ierr) {
    // A null run_id becomes -1 and is left to the status check. The ID may index the run array
    // only after that check returns 1; otherwise the result is -1 and this function stores nothing
    // through ierr.
    long id = run_id ? *run_id : -1;
    if (kl_run_init_status(&id) != 1) return -1;
    long sat = kl_run_id_array[id]->sat_id;
    return kl_time_obt_to_time(&sat, format, ref_record, obt, time, ierr);
}

long kl_time_time_to_obt_run(long *run_id, long *format, void *ref_record, double *time, void *obt,
                             long *ierr) {
    long id = run_id ? *run_id : -1;
    if (kl_run_init_status(&id) != 1) return -1;
    // The local copy gives the call a pointer to pass without exposing the run's own satellite ID.
    long sat = kl_run_id_array[id]->sat_id;
    return kl_time_time_to_obt(&sat, format, ref_record, time, obt, ierr);
}

} // extern "C"
