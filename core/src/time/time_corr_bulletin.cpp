/*
 * Time correlations from IERS Bulletins A and B: daily rows at 0h UTC of
 * UT1-UTC, UT1-TAI and the pole, cut to a window (with rows interpolated at the
 * window's ends), expressed in TAI and merged into a time id's table, Bulletin B
 * first and Bulletin A after its end. Bulletin A also gives the prediction
 * formulas of UT1-UTC and of the pole beyond its table (IERS Bulletin A,
 * "PREDICTIONS" section).
 */
#include "time_init_ids.h"
#include "kl_memory_guard.h"
#include "kelvo_data_handling.h"
#include "kl_time_conv.h"
#include "kl_time_init.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace bulb_a = kelvo::kl::bulb_a;
namespace bulb_b = kelvo::kl::bulb_b;
namespace bulb_b_old = kelvo::kl::bulb_b_old;
namespace load_iers = kelvo::kl::load_iers;

namespace {

constexpr double kMjd2000 = 51544.0; /* MJD of 2000-01-01 00:00 */
constexpr double kTaiGps = 19.0;     /* TAI - GPS, s */
// About 0.9 microseconds. Day counts near 9000 have a spacing of about 1.8e-12 day in a double, so
// this absorbs a few rounding steps when a row's time is compared with a window edge.
constexpr double kTol = 1e-11;       /* day */
constexpr double kOneSecond = 1.1574074074074073e-05;
constexpr const char *kInMemory = "(bulletin given in memory)";

/* A bulletin of either source, with what its kind check needs. */
struct Source {
    kd_bulletin bulletin{};
    double old_tables[KD_OLD_BULLETIN_ROWS][3]{};
    bool old_layout = false;
    bool from_file = false;
    const kd_bulletin *b = nullptr;
    ~Source() {
        if (from_file) kd_free_bulletin(&bulletin);
    }
};

/* One interpolated (or extrapolated) row at time t from rows j, j + 1. */
struct Row {
    double t, ut1_utc, ut1_tai, x, y;
};

// Needs at least two rows in increasing time, which the loader checks first. j starts at the last
// pair and the search stops one pair short of it, so t equal to the last row's time still finds a
// pair.
Row interpolate(const kl_bulb_rows &r, long n, double t) {
    long j = n - 2;
    for (long i = 0; i <= n - 3; ++i)
        if (r.time[i] <= t && t < r.time[i + 1]) j = i;
    // f is the share of the interval still ahead of t: 1 at row j, 0 at row j + 1. For column
    // values 0.2 and 0.6 with t a quarter of the way in, f = 0.75 and v gives 0.6 - 0.4 * 0.75 =
    // 0.3.
    const double f = (r.time[j + 1] - t) / (r.time[j + 1] - r.time[j]);
    auto v = [&](const double *c) { return c[j + 1] - (c[j + 1] - c[j]) * f; };
    /* UT1-TAI is continuous; TAI-UTC steps only at a leap second, which the
     * daily rows place at 0h UTC of row j + 1. So UT1-UTC follows the TAI-UTC
     * of the row whose day holds t, and a leap between the two rows does not
     * smear a fraction of a second into the interpolated row. */
    const long k = t < r.time[j + 1] ? j : j + 1;
    // Example across a leap: row j has UT1-UTC -0.6 and UT1-TAI -35.6, row j + 1 has 0.4 and
    // -35.6. Halfway, tai_utc is 35 from row j, so UT1-UTC comes out as -0.6; interpolating
    // UT1-UTC directly would give -0.1.
    const double tai_utc = r.ut1_utc[k] - r.ut1_tai[k];
    const double ut1_tai = v(r.ut1_tai);
    return Row{t, ut1_tai + tai_utc, ut1_tai, v(r.x), v(r.y)};
}

// The way back from KL_Bulb_to_time_ref, with the same numbering: 1 UTC, 2 UT1, 3 GPS, and
// otherwise t is taken as TAI already. The offsets are in seconds and t in days.
double tai_of(long ref, double t, double tai_utc, double tai_ut1) {
    switch (ref) {
    case 1:
        return t + tai_utc / 86400.0;
    case 2:
        return t + tai_ut1 / 86400.0;
    case 3:
        return t + kTaiGps / 86400.0;
    default:
        return t;
    }
}

/* Grows both tables of the record to n records (the first ones kept). */
bool grow(kl_time_id_rec *rec, long n) {
    // n is the new total, not an increment, and can be below the present size when new rows
    // replace a longer tail. num_rec is left to the caller.
    const std::size_t sz = static_cast<std::size_t>(n);
    auto *c = static_cast<kl_time_correlation *>(
        std::realloc(rec->time_corr, sz * sizeof(kl_time_correlation)));
    if (!c) return false;
    // Stored before the second realloc is tried: the old block may already be gone, so rec must
    // own the new one even if the pole table then fails.
    rec->time_corr = c;
    auto *p = static_cast<kl_pole_record *>(std::realloc(rec->pole, sz * sizeof(kl_pole_record)));
    if (!p) return false;
    rec->pole = p;
    return true;
}

} // namespace

extern "C" {

// Returns 0 with five zeroed columns, or -1 with the columns null again. The struct is overwritten
// without freeing, so it must not own columns on entry.
long KL_Bulb_alloc_columns(kl_bulb_rows *r, long n) {
    *r = kl_bulb_rows{nullptr, nullptr, nullptr, nullptr, nullptr};
    // A request for no rows still gets one element, because calloc of size zero may return null
    // and would look like a failed allocation below.
    const std::size_t sz = static_cast<std::size_t>(n > 0 ? n : 1);
    r->time = static_cast<double *>(std::calloc(sz, sizeof(double)));
    r->ut1_utc = static_cast<double *>(std::calloc(sz, sizeof(double)));
    r->ut1_tai = static_cast<double *>(std::calloc(sz, sizeof(double)));
    r->x = static_cast<double *>(std::calloc(sz, sizeof(double)));
    r->y = static_cast<double *>(std::calloc(sz, sizeof(double)));
    if (!r->time || !r->ut1_utc || !r->ut1_tai || !r->x || !r->y) {
        // Works after a partial failure because the pointers were nulled first and free ignores
        // null.
        KL_Bulb_free_columns(r);
        return -1;
    }
    return 0;
}

// The pointers are nulled afterwards, so a second call finds nothing to free. The loader's guard
// relies on that when KL_Bulb_alloc_columns has already cleaned up after itself.
void KL_Bulb_free_columns(kl_bulb_rows *r) {
    std::free(r->time);
    std::free(r->ut1_utc);
    std::free(r->ut1_tai);
    std::free(r->x);
    std::free(r->y);
    *r = kl_bulb_rows{nullptr, nullptr, nullptr, nullptr, nullptr};
}

void KL_Bulb_set_row(kl_bulb_rows *r, long i, double mjd, double ut1_utc, double ut1_tai, double x,
                     double y) {
    // Days are counted from 2000-01-01 from here on: MJD 59580 becomes 8036. The caller keeps i
    // inside the allocated length.
    r->time[i] = mjd - kMjd2000;
    r->ut1_utc[i] = ut1_utc;
    r->ut1_tai[i] = ut1_tai;
    r->x[i] = x;
    r->y[i] = y;
}

/* From 0h UTC into ref: TAI = UTC + (UT1-UTC) - (UT1-TAI); GPS = TAI - 19 s. */
void KL_Bulb_to_time_ref(long ref, long n, kl_bulb_rows *r) {
    for (long i = 0; i < n; ++i) {
        // The two differences leave TAI-UTC: UT1-UTC = -0.2 s and UT1-TAI = -37.2 s give 37 s,
        // which is divided by 86400 to become days.
        const double tai = r->time[i] + (r->ut1_utc[i] - r->ut1_tai[i]) / 86400.0;
        switch (ref) {
        case 0:
            r->time[i] = tai;
            break;
        case 2:
            r->time[i] += r->ut1_utc[i] / 86400.0;
            break;
        case 3:
            r->time[i] = tai - kTaiGps / 86400.0;
            break;
        // Reference 1 is UTC, the scale the rows already have, so their times stay as they are.
        default:
            break;
        }
    }
}

// Fills the prediction coefficients of rec and hands back the table rows later than b_end, an MJD.
// In the combined model b_start and b_end are the limits KL_bulb_create_b found, so Bulletin B has
// to be loaded first.
long KL_bulb_create_a(const kd_bulletin *b, long model, double b_start, double b_end,
                      kl_time_id_rec *rec, kl_bulb_rows *rows, long *n, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(bulb_a::kId, err, nullptr, 0, &ctx);
    *n = 0;
    const long total = (b->final_rows && b->num_final > 0) ? b->num_final : 0;
    if (model == KL_TIME_MODEL_BULLETIN_B_THEN_A && total > 0) {
        // Bulletin A must join on to B. If it starts after B's end, a gap of up to 30 days is
        // accepted: B ending at 59600 goes with A starting at 59625 but not at 59631. Otherwise A
        // has to start inside B's span and reach beyond its end.
        const double c = b->final_rows[0].mjd;
        if (b_end < c) {
            if (c - b_end > 30.0)
                return KL_Store_function_error(&ctx, bulb_a::kInputBulletinsBNot, nullptr);
        } else if (!(b_start <= c && c <= b_end && b_end < b->final_rows[total - 1].mjd)) {
            return KL_Store_function_error(&ctx, bulb_a::kInputBulletinsBNotCompatible, nullptr);
        }
        // num_rec still counts just the records merged before this bulletin, so it is the index at
        // which the A rows will begin.
        rec->first_a_record = rec->num_rec;
        rec->iers_source = 2;
    }
    // load_bulletins sets hold to 1 before reading; the formula model is the case that clears it.
    if (model == KL_TIME_MODEL_BULLETIN_A_FORMULA) rec->hold = 0;
    const kd_bulletin_a_formula &f = b->formula;
    // Layout of pole_coef: 0 to 4 for x, 5 to 9 for y, then epoch and period of the a terms and of
    // the c terms. Epochs are moved to days from 2000 to match the table; periods are durations
    // and need no shift.
    for (int i = 0; i < 5; ++i) {
        rec->pole_coef[i] = f.x[i];
        rec->pole_coef[5 + i] = f.y[i];
    }
    rec->pole_coef[10] = f.a_epoch - kMjd2000;
    rec->pole_coef[11] = f.a_period;
    rec->pole_coef[12] = f.c_epoch - kMjd2000;
    rec->pole_coef[13] = f.c_period;
    rec->ut1_utc_coef[0] = f.ut1_utc_const;
    rec->ut1_utc_coef[1] = f.ut1_utc_rate;
    rec->ut1_utc_coef[2] = f.ut1_utc_ref_mjd - kMjd2000;

    // Rows up to and including b_end are skipped, so B keeps the day both bulletins have: with
    // b_end 59600 the first A row is 59601. If nothing is left, count is 0 and the loader rejects
    // the table for having fewer than two rows.
    long first = 0;
    while (first < total && !(b->final_rows[first].mjd > b_end))
        ++first;
    const long count = total - first;
    if (KL_Bulb_alloc_columns(rows, count) != 0)
        return KL_Store_function_error(&ctx, bulb_a::kMemory, nullptr);
    for (long i = 0; i < count; ++i) {
        const kd_bulletin_row &w = b->final_rows[first + i];
        KL_Bulb_set_row(rows, i, w.mjd, w.ut1_utc, w.ut1_tai, w.x, w.y);
    }
    *n = count;
    return 0;
}

// Final rows come first and preliminary rows follow in the same table; their order is checked
// later by the loader. b_start and b_end are given in MJD, before any change of time scale, so
// that KL_bulb_create_a can compare them with its own days.
long KL_bulb_create_b(const kd_bulletin *b, kl_bulb_rows *rows, long *n, double *b_start,
                      double *b_end, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(bulb_b::kId, err, nullptr, 0, &ctx);
    *n = 0;
    const long nf = (b->final_rows && b->num_final > 0) ? b->num_final : 0;
    const long np = (b->prelim_rows && b->num_prelim > 0) ? b->num_prelim : 0;
    if (KL_Bulb_alloc_columns(rows, nf + np) != 0)
        return KL_Store_function_error(&ctx, bulb_b::kMemory, nullptr);
    for (long i = 0; i < nf + np; ++i) {
        const kd_bulletin_row &w = i < nf ? b->final_rows[i] : b->prelim_rows[i - nf];
        KL_Bulb_set_row(rows, i, w.mjd, w.ut1_utc, w.ut1_tai, w.x, w.y);
    }
    // Without rows the two limits keep the caller's values.
    if (nf + np > 0) {
        *b_start = nf > 0 ? b->final_rows[0].mjd : b->prelim_rows[0].mjd;
        *b_end = np > 0 ? b->prelim_rows[np - 1].mjd : b->final_rows[nf - 1].mjd;
    }
    *n = nf + np;
    return 0;
}

long KL_bulb_create_b_old(const double tables[KD_OLD_BULLETIN_ROWS][3], long model,
                          kl_bulb_rows *rows, long *n, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(bulb_b_old::kId, err, nullptr, 0, &ctx);
    // The array holds two tables of equal length, one after the other; the model decides which
    // half is used. This layout has no pole columns, so x and y are set to zero.
    constexpr long kRows = KD_OLD_BULLETIN_ROWS / 2;
    *n = 0;
    if (KL_Bulb_alloc_columns(rows, kRows) != 0)
        return KL_Store_function_error(&ctx, bulb_b_old::kMemory, nullptr);
    if (model == KL_TIME_MODEL_BULLETIN_B_FIRST) {
        for (long i = 0; i < kRows; ++i)
            KL_Bulb_set_row(rows, i, tables[i][0], tables[i][1], tables[i][2], 0.0, 0.0);
    } else {
        /* The second table gives UT1-UTC only; UT1-TAI follows from the first
         * table's TAI-UTC, less one second per leap second seen in UT1-UTC. */
        const double d = std::round(tables[0][2] - tables[0][1]);
        double k = 0.0;
        for (long i = 0; i < kRows; ++i) {
            const double *w = tables[kRows + i];
            if (i > 0 && std::fabs(w[1] - tables[kRows + i - 1][1]) > 0.8)
                k += tables[kRows + i - 1][1] < 0.0 ? 1.0 : -1.0;
            KL_Bulb_set_row(rows, i, w[0], w[1], w[1] + d - k, 0.0, 0.0);
        }
    }
    // Unused rows at the end are zero and are cut off; the table ends at the last row whose three
    // values are non-zero. The day is tested after undoing the shift to 2000. If no row qualifies
    // the full length is kept and the loader's ordering check has to judge it.
    long last = -1;
    for (long i = 0; i < kRows; ++i)
        if (rows->time[i] + kMjd2000 != 0.0 && rows->ut1_utc[i] != 0.0 && rows->ut1_tai[i] != 0.0)
            last = i;
    *n = last >= 0 ? last + 1 : kRows;
    return 0;
}

} // extern "C"

namespace {

/* The loader proper; its containers may throw std::bad_alloc (see below). */
long load_bulletins(long model, long mode, long ref, double time0, double time1, long n,
                    char **files, const kd_bulletin *const *items, kl_time_id_rec *rec,
                    double out[3], kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(load_iers::kId, err, nullptr, 0, &ctx);
    kl_err_struct sub;
    rec->hold = 1;
    if (model == KL_TIME_MODEL_BULLETIN_B_THEN_A && n != 2)
        return KL_Store_function_error(&ctx, load_iers::kInputIersBulletinsInitialization, nullptr);
    if (n < 1 || (!files && !items))
        return KL_Store_function_error(&ctx, load_iers::kLoadingIersData, nullptr);

    // These live across the loop: a B bulletin of the current layout writes them and a following A
    // reads them. With A alone, the initial b_end lets rows later than MJD 36524 through.
    double b_start = 0.0, b_end = 36524.0;
    for (long k = 0; k < n; ++k) {
        const char *name = files ? files[k] : kInMemory;
        if (!name) {
            name = "(no file name)";
            return KL_Store_function_error(&ctx, load_iers::kFileDoesNotExist, &name);
        }
        Source src;
        if (!files) {
            src.b = items[k];
            if (!src.b) return KL_Store_function_error(&ctx, load_iers::kLoadingIersData, nullptr);
        } else {
            long v[1] = {0};
            // Set before the read, so that the destructor also frees what a failed read may have
            // left behind.
            src.from_file = true;
            src.bulletin.kind = -1;
            if (kd_read_bulletin_2(files[k], &src.bulletin, v) < 0) {
                long idx = KD_READ_BULLETIN_ID, nc = 0, codes[KD_MAX_COD];
                kd_get_code(&idx, v, &nc, codes);
                bool unknown = false;
                // Codes 0 and 1 end the load at once. Code 2 is what sends the file to the reader
                // of the old layout, which is tried after the whole list of codes has been looked
                // at.
                for (long c = 0; c < nc; ++c) {
                    if (codes[c] == 0)
                        return KL_Store_function_error(&ctx, load_iers::kFileDoesNotExist, &name);
                    if (codes[c] == 1)
                        return KL_Store_function_error(&ctx, load_iers::kTimeTableEmptyFormat,
                                                       &name);
                    if (codes[c] == 2) unknown = true;
                }
                if (!unknown)
                    return KL_Store_function_error(&ctx, load_iers::kFileDoesNotExist, &name);
                if (kd_read_bulletin(files[k], src.old_tables, v) < 0)
                    return KL_Store_function_error(&ctx, load_iers::kFileDoesNotExist, &name);
                src.old_layout = true;
            } else {
                src.b = &src.bulletin;
            }
        }

        /* Bulletin B for models 1, 2, 11 (11: first and of the current layout);
         * Bulletin A for 9, 10, 11 (11: second). */
        const bool is_b = src.old_layout || src.b->kind == 1;
        const bool is_a = !src.old_layout && src.b->kind == 0;
        bool ok = false;
        if (is_b)
            ok = model == 1 || model == 2 ||
                 (model == KL_TIME_MODEL_BULLETIN_B_THEN_A && k == 0 && !src.old_layout);
        else if (is_a)
            ok = model == 9 || model == 10 || (model == KL_TIME_MODEL_BULLETIN_B_THEN_A && k == 1);
        if (!ok) return KL_Store_function_error(&ctx, load_iers::kLoadingIersData, nullptr);

        kl_bulb_rows rows{nullptr, nullptr, nullptr, nullptr, nullptr};
        // Frees the columns at the end of each pass, on the error returns and when a vector below
        // throws.
        struct Guard {
            kl_bulb_rows *r;
            ~Guard() { KL_Bulb_free_columns(r); }
        } guard{&rows};
        long nr = 0;
        if (is_a) {
            // iers_source is 0 for B, 1 for A and 2 for A joined to B; the last is set inside
            // KL_bulb_create_a.
            if (rec->iers_source != 2) rec->iers_source = 1;
            if (KL_bulb_create_a(src.b, model, b_start, b_end, rec, &rows, &nr, &sub) < 0)
                return KL_Store_function_error(&ctx, load_iers::kCreationBulbArrayBulletin,
                                               nullptr);
        } else if (!src.old_layout) {
            rec->iers_source = 0;
            if (KL_bulb_create_b(src.b, &rows, &nr, &b_start, &b_end, &sub) < 0)
                return KL_Store_function_error(&ctx, load_iers::kCreationBulbArrayBulletinType,
                                               nullptr);
        } else {
            rec->iers_source = 0;
            if (KL_bulb_create_b_old(src.old_tables, model, &rows, &nr, &sub) < 0)
                return KL_Store_function_error(&ctx, load_iers::kCreationBulbArrayBulletinTypeB,
                                               nullptr);
        }
        /* Rows are located and interpolated between neighbours: a bulletin
         * needs two rows at least, in strictly increasing days. */
        bool ordered = nr >= 2;
        for (long i = 0; ordered && i + 1 < nr; ++i)
            ordered = rows.time[i + 1] > rows.time[i];
        for (long i = 0; ordered && i < nr; ++i)
            ordered = std::isfinite(rows.ut1_utc[i]) && std::isfinite(rows.ut1_tai[i]);
        if (!ordered) return KL_Store_function_error(&ctx, load_iers::kTimeTableEmptyFormat, &name);

        // time0 and time1 are in ref, so the rows must be converted before they are compared with
        // the window.
        KL_Bulb_to_time_ref(ref, nr, &rows);
        const double first = rows.time[0], last = rows.time[nr - 1];
        if (mode != 0 && (first > time1 + kTol || time0 > last + kTol))
            return KL_Store_function_error(&ctx, load_iers::kTimeRangeFileOutside, nullptr);
        double ts = first, te = last;
        if (mode != 0) {
            ts = first >= time0 ? first : time0;
            te = time1 < last ? time1 : last;
            /* A window that meets the table at one instant only (time1 at the
             * first row, time0 at the last) would give two records at the same
             * time and an interval of no length, in which nothing converts. */
            if (!(te - ts > kTol))
                return KL_Store_function_error(&ctx, load_iers::kTimeRangeFileOutside, nullptr);
        }

        // Counts rows strictly inside the window; the two ends are added separately. For daily
        // rows 10 to 15 and a window 11.5 to 14, rows 12 and 13 are inside, so l is 4: 11.5
        // interpolated, then 12, 13 and 14.
        long between = 0;
        for (long i = 0; i < nr; ++i)
            if (rows.time[i] > ts + kTol && rows.time[i] < te - kTol) ++between;
        const long l = 2 + between;
        std::vector<Row> kept(static_cast<std::size_t>(l));
        // Slot 0 is reserved for the window's start, and pos goes back to 0 if a row lies there.
        // filled tells afterwards whether a row took the last slot; an end without its own row is
        // interpolated.
        long pos = 1, filled = -1;
        bool at_start = false;
        for (long i = 0; i < nr; ++i) {
            const double t = rows.time[i];
            if (t < ts - kTol || t > te + kTol) continue;
            if (std::fabs(t - ts) <= kTol && !at_start) {
                at_start = true;
                pos = 0;
            }
            if (pos >= l) break; /* a second row at te cannot occur: days are distinct */
            kept[static_cast<std::size_t>(pos)] =
                Row{t, rows.ut1_utc[i], rows.ut1_tai[i], rows.x[i], rows.y[i]};
            filled = pos++;
        }
        if (!at_start) kept[0] = interpolate(rows, nr, ts);
        if (filled < l - 1) kept[static_cast<std::size_t>(l - 1)] = interpolate(rows, nr, te);

        const long m0 = rec->num_rec;
        std::vector<kl_time_correlation> corr(static_cast<std::size_t>(l));
        for (long i = 0; i < l; ++i) {
            const Row &w = kept[static_cast<std::size_t>(i)];
            kl_time_correlation &c = corr[static_cast<std::size_t>(i)];
            // The signs turn round here: the table holds UT1-UTC and UT1-TAI, the record TAI-UTC
            // and TAI-UT1. TAI is found first and the other two times are derived from it, so
            // times and offsets agree.
            c.tai_utc = w.ut1_utc - w.ut1_tai;
            c.tai_ut1 = -w.ut1_tai;
            c.tai_gps = kTaiGps;
            c.tai = tai_of(ref, w.t, c.tai_utc, c.tai_ut1);
            c.ut1 = c.tai - c.tai_ut1 / 86400.0;
            c.utc = c.tai - c.tai_utc / 86400.0;
        }
        // Existing records at or after the first new one are dropped, even those later than the
        // last new one. With records at 10, 11 and 12 and new ones from 11.5, m is 2 and the
        // record at 12 is overwritten.
        long m = 0;
        while (m < m0 && rec->time_corr[m].tai < corr[0].tai)
            ++m;
        if (!grow(rec, m + l)) return KL_Store_function_error(&ctx, load_iers::kMemory, nullptr);
        for (long i = 0; i < l; ++i) {
            rec->time_corr[m + i] = corr[static_cast<std::size_t>(i)];
            rec->pole[m + i] = kl_pole_record{kept[static_cast<std::size_t>(i)].x,
                                              kept[static_cast<std::size_t>(i)].y};
        }
        rec->num_rec = m + l;
        // The formulas continue past the table, so the reported end is opened after the records
        // have been cut and stored.
        if (model == KL_TIME_MODEL_BULLETIN_A_FORMULA) te = KL_TIME_MAX_DAY;
        // out holds the record count, then the start and end of validity in ref. The start comes
        // from the first bulletin; later ones can only move the end forward.
        out[0] = static_cast<double>(rec->num_rec);
        if (k == 0) {
            out[1] = ts;
            out[2] = te;
        } else if (te > out[2]) {
            out[2] = te;
        }
    }

    /* The leap second: the last jump of TAI-UTC between neighbouring records,
     * placed at 0h UTC of the first day of the quarter that holds the later one. */
    rec->leap_sign = 0;
    rec->leap_utc = 0.0;
    rec->leap_tai = 0.0;
    // The scan covers the whole merged table, and a later jump overwrites the fields set by an
    // earlier one. Half a second separates a whole-second step from rounding noise.
    for (long i = 0; i + 1 < rec->num_rec; ++i) {
        kl_time_correlation &a = rec->time_corr[i], &b = rec->time_corr[i + 1];
        const double jump = b.tai_utc - a.tai_utc;
        if (std::fabs(jump) <= 0.5) continue;
        long utc = KL_REF_UTC;
        double t = b.utc, leap = 0.0;
        if (KL_Leap_second_utc_time(&utc, &t, &leap, &sub) < 0) {
            const char *last = files && files[n - 1] ? files[n - 1] : kInMemory;
            return KL_Store_function_error(&ctx, load_iers::kReadingFile, &last);
        }
        rec->leap_sign = jump > 0.0 ? 1 : -1;
        rec->leap_utc = leap;
        // A record lying on the leap itself has its TAI moved back by the jump. For TAI-UTC going
        // from 36 to 37, it becomes leap + 36 s, the same instant as leap_tai. The other branch
        // reaches the same value through the earlier record's offset.
        if (std::fabs(b.utc - leap) < kOneSecond) {
            b.tai -= jump / 86400.0;
            rec->leap_tai = leap + (b.tai_utc - jump) / 86400.0;
        } else {
            rec->leap_tai = leap + a.tai_utc / 86400.0;
        }
    }
    return 0;
}

} // namespace

extern "C" {

long KL_Load_iers_bulletins(long model, long mode, long ref, double time0, double time1, long n,
                            char **files, const kd_bulletin *const *items, kl_time_id_rec *rec,
                            double out[3], kl_err_struct *err) {
    // The vectors in load_bulletins can throw, and this function has C linkage, so the work runs
    // inside memory_guard with the loader's id and its memory code.
    return kelvo::kl::memory_guard(load_iers::kId, load_iers::kMemory, err, [&] {
        return load_bulletins(model, mode, ref, time0, time1, n, files, items, rec, out, err);
    });
}

long KL_Load_iers_list(long model, long mode, long ref, double time0, double time1, long n,
                       char **files, const kd_input_data *items, kl_time_id_rec *rec, double out[3],
                       kl_err_struct *err) {
    // File names take precedence over items. Missing items or a count below one are also passed
    // on, so that load_bulletins reports them with its own errors.
    if (files || !items || n < 1)
        return KL_Load_iers_bulletins(model, mode, ref, time0, time1, n, files, nullptr, rec, out,
                                      err);
    return kelvo::kl::memory_guard(load_iers::kId, load_iers::kMemory, err, [&] {
        // The pointers lead into the caller's items; no bulletin is copied. An item of another
        // type leaves a null entry, which load_bulletins refuses.
        std::vector<const kd_bulletin *> b(static_cast<std::size_t>(n), nullptr);
        for (long k = 0; k < n; ++k)
            if (items[k].type == KD_BULLETIN_TYPE)
                b[static_cast<std::size_t>(k)] = &items[k].data.bulletin;
        return KL_Load_iers_bulletins(model, mode, ref, time0, time1, n, nullptr, b.data(), rec,
                                      out, err);
    });
}

} // extern "C"
