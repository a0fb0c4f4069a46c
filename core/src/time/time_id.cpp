/*
 * Time id record: allocation with its defaults, the public mirror of its data,
 * the accessors and closing.
 */
#include "time_ids.h"
#include "kd_list.h"
#include "kelvo_data_handling.h"
#include "kl_time.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace ref_close = kelvo::kl::ref_close;

namespace {

// In seconds this is about 0.86 microseconds. A record dated at the leap whose UTC came out a
// rounding error early still counts as being at the leap.
constexpr double kTableTol = 1e-11; /* days */

// The handle holds an untyped pointer, and the cast trusts that it refers to a time record. Apart
// from the null test nothing is checked here, so callers test the status first, or close the id
// first as kl_time_ref_close does.
kl_time_id_rec *record_of(const kl_time_id *time_id) {
    return time_id ? static_cast<kl_time_id_rec *>(time_id->id) : nullptr;
}

bool initialised(const kl_time_id *time_id) {
    return time_id && KL_Id_init_status(time_id) == 1;
}

// Runs before anything in kl_time_get_id_data can fail, so an early refusal leaves null tables and
// a zero count rather than stale values. Pointers already in the struct are overwritten, not
// freed: release an earlier copy before reusing it.
void mirror_defaults(kl_time_id_data *d) {
    d->iers_source = -1;
    d->hold = 1;
    d->first_a_record = 0;
    std::memset(d->pole_coef, 0, sizeof d->pole_coef);
    std::memset(d->ut1_utc_coef, 0, sizeof d->ut1_utc_coef);
    d->num_rec = 0;
    d->time_corr = nullptr;
    d->pole = nullptr;
    d->leap_sign = 0;
    d->leap_utc_time = 0.0;
}

/* A copy of n records; all zero when the source has none (a record built
 * without pole data keeps no pole table). */
template <typename T> T *copy_array(const T *src, long n) {
    // A count of zero or less still allocates one zeroed element, so a null result means only that
    // memory ran out.
    const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 1;
    auto *dst = static_cast<T *>(std::calloc(count, sizeof(T)));
    if (dst && src && n > 0) std::memcpy(dst, src, sizeof(T) * count);
    return dst;
}

bool finite_record(const kl_time_correlation &c) {
    return std::isfinite(c.tai) && std::isfinite(c.ut1) && std::isfinite(c.utc) &&
           std::isfinite(c.tai_utc) && std::isfinite(c.tai_ut1) && std::isfinite(c.tai_gps);
}

} // namespace

extern "C" {

// On success the caller owns the record and releases it with KL_Time_id_free. When the allocation
// fails, *record is set to null, so a cleanup that frees it does nothing.
long KL_Time_id_alloc(kl_time_id_rec **record) {
    if (!record) return -1;
    auto *r = static_cast<kl_time_id_rec *>(std::calloc(1, sizeof(kl_time_id_rec)));
    *record = r;
    if (!r) return -1;
    /* calloc gives every other default (0, none). */
    r->header.sat_id = -1;
    r->iers_source = -1;
    r->hold = 1;
    return 0;
}

// Frees memory only and leaves the header alone. A record already attached to a handle must go
// through KL_Id_close first, as kl_time_ref_close does.
void KL_Time_id_free(kl_time_id_rec *record) {
    if (!record) return;
    kd_free_array(&record->time_corr);
    kd_free_array(&record->pole);
    std::free(record);
}

// Gate for tables supplied by the caller: kl_time_set_id_data and kl_time_id_init both call it
// before they copy or index anything.
long KL_Time_check_id_data(const kl_time_id_data *d) {
    /* Two records at least: a time is located between a pair of them. */
    if (!d || d->num_rec < 2 || !d->time_corr) return -1;
    if (d->leap_sign < -1 || d->leap_sign > 1) return -1;
    // The leap time matters only when a leap is set. The range test is written as a negation so
    // that NaN, which fails both comparisons, is refused as well.
    if (d->leap_sign != 0 &&
        !(d->leap_utc_time >= KL_TIME_MIN_DAY - 1.0 && d->leap_utc_time <= KL_TIME_MAX_DAY + 1.0))
        return -1;
    // The value must leave records on both sides of it: with five records 1 to 4 pass, while 0 and
    // 5 are refused.
    if (d->iers_source == 2 && (d->first_a_record < 1 || d->first_a_record >= d->num_rec))
        return -1;
    const kl_time_correlation *c = d->time_corr;
    for (long i = 0; i < d->num_rec; ++i) {
        if (!finite_record(c[i])) return -1;
        if (d->pole && !(std::isfinite(d->pole[i].x) && std::isfinite(d->pole[i].y))) return -1;
        if (i == 0) continue;
        /* The offsets are searched by bisection in every reference. */
        const double gps0 = c[i - 1].tai - c[i - 1].tai_gps / 86400.0;
        // Days less an offset in seconds: with tai_gps at 19, the GPS day is tai - 19/86400.
        const double gps1 = c[i].tai - c[i].tai_gps / 86400.0;
        // All four references must rise strictly, so two records with an equal time in just one of
        // them make the whole table invalid.
        if (!(c[i].tai > c[i - 1].tai && c[i].utc > c[i - 1].utc && c[i].ut1 > c[i - 1].ut1 &&
              gps1 > gps0))
            return -1;
    }
    for (double v : d->pole_coef)
        if (!std::isfinite(v)) return -1;
    for (double v : d->ut1_utc_coef)
        if (!std::isfinite(v)) return -1;
    return 0;
}

/* TAI-UTC before the leap is that of the last record dated (UTC) before the
 * leap instant; when the table starts after it, that of the first record less
 * the jump. Whole seconds. */
double KL_Time_leap_tai_time(const kl_time_id_rec *r) {
    if (!r || r->leap_sign == 0 || r->num_rec < 1 || !r->time_corr) return 0.0;
    // Starting value for a table that begins at or after the leap. With a first tai_utc of 37 and
    // a leap_sign of 1 the offset before the leap is 36; with -1 it is 38.
    double before = std::round(r->time_corr[0].tai_utc) - static_cast<double>(r->leap_sign);
    for (long i = 0; i < r->num_rec; ++i) {
        // Stopping at the first record at or past the leap relies on UTC rising through the table.
        // With offsets 36, 36, 37 and the leap at the third record, the loop ends with 36 and the
        // result is leap_utc + 36/86400.
        if (r->time_corr[i].utc >= r->leap_utc - kTableTol) break;
        before = std::round(r->time_corr[i].tai_utc);
    }
    return r->leap_utc + before / 86400.0;
}

long kl_time_ref_init_status(kl_time_id *time_id) {
    return initialised(time_id) ? 1 : 0;
}

long kl_time_ref_get_mode(kl_time_id *time_id) {
    return initialised(time_id) ? KL_Id_get_mode(time_id) : -1;
}

long kl_time_ref_get_sat_id(kl_time_id *time_id) {
    return initialised(time_id) ? KL_Id_get_sat_id(time_id) : -1;
}

// The tables handed out are copies that the caller releases with kl_time_free_id_data. That holds
// after a -1 too, because time_corr may already be filled when the pole copy fails.
long kl_time_get_id_data(kl_time_id *time_id, kl_time_id_data *d) {
    if (!d) return -1;
    mirror_defaults(d);
    if (!initialised(time_id)) return -1;
    const kl_time_id_rec *r = record_of(time_id);
    d->num_rec = r->num_rec;
    d->leap_sign = r->leap_sign;
    d->leap_utc_time = r->leap_utc;
    d->time_corr = copy_array(r->time_corr, r->num_rec);
    if (!d->time_corr) return -1;
    d->iers_source = r->iers_source;
    d->hold = r->hold;
    d->first_a_record = r->first_a_record;
    std::memcpy(d->pole_coef, r->pole_coef, sizeof d->pole_coef);
    std::memcpy(d->ut1_utc_coef, r->ut1_utc_coef, sizeof d->ut1_utc_coef);
    d->pole = copy_array(r->pole, r->num_rec);
    if (!d->pole) return -1;
    d->lif_flag = r->lif_flag;
    d->lif_ref_angle = r->lif_ref_angle;
    d->lif_ref_epoch = r->lif_ref_epoch;
    return 0;
}

// The input is copied and stays with the caller. The header, and so the model and the satellite
// id, is kept.
long kl_time_set_id_data(kl_time_id *time_id, kl_time_id_data *d) {
    if (!initialised(time_id) || KL_Time_check_id_data(d) != 0) return -1;
    /* Both tables are built before anything changes, so a refusal leaves the
     * id as it was. */
    kl_time_correlation *corr = copy_array(d->time_corr, d->num_rec);
    auto *pole = static_cast<kl_pole_record *>(
        std::calloc(static_cast<std::size_t>(d->num_rec), sizeof(kl_pole_record)));
    if (!corr || !pole) {
        std::free(corr);
        std::free(pole);
        return -1;
    }
    // Without input pole data the zeros from calloc stay, so the record still has one pole entry
    // for each correlation.
    if (d->pole)
        std::memcpy(pole, d->pole, sizeof(kl_pole_record) * static_cast<std::size_t>(d->num_rec));

    kl_time_id_rec *r = record_of(time_id);
    r->iers_source = d->iers_source;
    r->hold = d->hold;
    r->first_a_record = d->first_a_record;
    std::memcpy(r->pole_coef, d->pole_coef, sizeof r->pole_coef);
    std::memcpy(r->ut1_utc_coef, d->ut1_utc_coef, sizeof r->ut1_utc_coef);
    r->num_rec = d->num_rec;
    r->leap_sign = d->leap_sign;
    r->leap_utc = d->leap_utc_time;
    kd_free_array(&r->time_corr);
    kd_free_array(&r->pole);
    r->time_corr = corr;
    r->pole = pole;
    // Reads num_rec, leap_sign, leap_utc and time_corr from the record, so it must come after all
    // four are set.
    r->leap_tai = KL_Time_leap_tai_time(r);
    // Values that went with the replaced table are cleared rather than carried over to the new
    // one.
    std::memset(r->validity_a, 0, sizeof r->validity_a);
    std::memset(r->validity_b, 0, sizeof r->validity_b);
    r->lif_flag = d->lif_flag;
    r->lif_ref_angle = d->lif_ref_angle;
    r->lif_ref_epoch = d->lif_ref_epoch;
    return 0;
}

void kl_time_free_id_data(kl_time_id_data *d) {
    if (!d) return;
    kd_free_array(&d->time_corr);
    kd_free_array(&d->pole);
}

long kl_time_ref_close(kl_time_id *time_id, long *ierr) {
    kl_err_struct err;
    kl_err_data ctx;
    KL_Init_err_data(ref_close::kId, &err, ierr, 1, &ctx);
    // KL_Id_close has to agree before anything is freed. If it refuses, the record and the handle
    // stay as they were.
    if (!time_id || KL_Id_close(time_id) != 0) {
        KL_Store_function_error(&ctx, ref_close::kTimeIdNotInitialized, nullptr);
        return -1;
    }
    KL_Time_id_free(record_of(time_id));
    // Stops later calls from reaching the freed record through this handle. Another copy of the
    // handle would still hold the old pointer.
    time_id->id = nullptr;
    return 0;
}

} // extern "C"
