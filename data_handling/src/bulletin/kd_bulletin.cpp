/* Readers of IERS Bulletin A (rapid service/predictions) and Bulletin B (final
 * values) files: UT1-UTC, UT1-TAI and pole coordinates per day. */
#include "kd_bulletin.h"
#include "kd_text_file.h"
#include "kd_guards.h"

#include "kd_err.h"
#include "bulletin_ids.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

namespace read_bulletin = kelvo::kd::read_bulletin;

// Turns IERS bulletin text into daily rows of UT1-UTC, UT1-TAI and pole position.
// kd_read_bulletin_2 scans for a known title to tell the bulletin kind, rewinds, and lets the
// Bulletin A or B reader fill a kd_bulletin whose rows the caller frees with kd_free_bulletin.
// kd_read_bulletin fills a fixed array supplied by the caller and carries on directly after the
// table header. UT1-TAI must stay continuous over a leap second, so the readers watch for jumps in
// UT1-UTC and correct TAI-UTC on the proper side of them.
constexpr long kWords = 1;

constexpr int kLineSize = 512; /* lines of at most 511 characters */

constexpr const char kBannerA[] =
    "      *                   I E R S   B U L L E T I N - A                    *   ";
// The two current Bulletin B headers differ in their last two column titles; the row layout that
// is scanned is the same for both.
constexpr const char kHeaderB1[] =
    "       DATE     MJD       x       y      UT1-UTC      dX     dY  "
    "   x err    y err   UT1 err  X err  Y err";
constexpr const char kHeaderB2[] =
    "       DATE     MJD       x       y      UT1-UTC      dX     dY  "
    "   x err    y err   UT1 err  dX err  dY err";
constexpr const char kOldHeaderUt1r[] =
    "    Date    MJD       x       y    UT1R-UTC    UT1R-TAI    dPsi dEpsilon";
constexpr const char kPrelimB[] = " Preliminary extension ";
constexpr const char kSection2B[] =
    " 2 - DAILY FINAL VALUES OF CELESTIAL POLE OFFSETS dPsi1980 & dEps1980";
constexpr const char kTaiUtcB[] = "     TAI - UTC =";

/* A jump of UT1-UTC above this between two rows is a leap second (s). */
constexpr double kLeapJump = 0.8;
// Milliarcseconds to degrees: 3600 arcseconds per degree times 1000.
constexpr double kMasPerDegree = 3600000.0;
constexpr double kArcsecPerDegree = 3600.0;

bool begins_with(const char *line, const char *prefix) {
    return std::strncmp(line, prefix, std::strlen(prefix)) == 0;
}

/* A line of at most kLineSize - 1 characters, the rest of a longer one skipped. */
bool read_line(std::FILE *file, char *line) {
    // A truncated line still counts as read; only the end of the file gives false.
    return kelvo::kd::read_line(file, line, kLineSize) != kelvo::kd::LineRead::kEnd;
}

/* Leap-second bookkeeping across the rows of a bulletin: the count of UT1-UTC
 * jumps seen so far and the sign of the last one (+1 when UT1-UTC jumped up
 * from a negative value, that is a positive leap second). */
struct LeapTrack {
    bool have_prev = false;
    double prev_ut1_utc = 0.0;
    long count = 0;
    long jump = 0;

    // Returns the jump count that applies to this row, so rows must be passed in time order. Going
    // from -0.3 to 0.7 is a change of 1.0, above the limit, and the negative previous value makes
    // it +1: this row and its successors get 1, earlier ones have 0.
    long next(double ut1_utc) {
        if (have_prev && std::fabs(ut1_utc - prev_ut1_utc) > kLeapJump) {
            jump = prev_ut1_utc < 0.0 ? +1 : -1;
            count += jump;
        }
        // Until a first value is stored there is nothing to compare with, so the first row cannot
        // count as a jump.
        have_prev = true;
        prev_ut1_utc = ut1_utc;
        return count;
    }
};

/* One row of the daily table of a Bulletin B (both the current layout and
 * layout 1 of the older ones): mas, ms. */
struct BRow {
    long mjd;
    double x_mas, y_mas, ut1_utc_ms;
};

bool scan_b_row(const char *line, BRow *row) {
    long year, month, day;
    double dx, dy, e1, e2, e3, e4, e5;
    // All 14 fields must convert, which is how table rows are told from titles and blank lines. On
    // a mismatch some members of row may already be overwritten, so callers use it only after
    // true.
    return std::sscanf(line, "%li %li %li %li %8lg %8lg %9lg %8lg %6lg %8lg %8lg %9lg %6lg %6lg",
                       &year, &month, &day, &row->mjd, &row->x_mas, &row->y_mas, &row->ut1_utc_ms,
                       &dx, &dy, &e1, &e2, &e3, &e4, &e5) == 14;
}

/* TAI-UTC (whole seconds) from the time-scale line of a Bulletin B. */
bool scan_tai_utc_b(const char *line, long *tai_utc) {
    if (!begins_with(line, kTaiUtcB)) return false;
    // Each buffer holds its field width plus the terminator. The last one takes the first letter
    // of the unit, which has to be present.
    char a[4], b[2], c[4], d[2], e[2];
    return std::sscanf(line, "     %3s %1s %3s %1s %li %1s", a, b, c, d, tai_utc, e) == 6;
}

// Null stands for both an empty table and a failed allocation, so callers also look at the vector.
// The copy uses malloc because kd_free_bulletin releases it with free.
kd_bulletin_row *copy_rows(const std::vector<kd_bulletin_row> &rows) {
    if (rows.empty()) return nullptr;
    auto *out = static_cast<kd_bulletin_row *>(std::malloc(rows.size() * sizeof(kd_bulletin_row)));
    if (out) std::memcpy(out, rows.data(), rows.size() * sizeof(kd_bulletin_row));
    return out;
}

void copy_text(char *dst, std::size_t size, const char *src) {
    std::snprintf(dst, size, "%s", src);
}

} // namespace

extern "C" {

// Trims both ends and reduces each inner run of blanks and tabs to one space, so "  a \t b \r\n"
// becomes "a b". This works in place because the write position never overtakes the read position.
void KD_Normalise_line(char *line) {
    if (line == nullptr) return;
    std::size_t n = std::strlen(line);
    while (n > 0 && std::strchr(" \t\r\n", line[n - 1]) != nullptr)
        --n;
    line[n] = '\0';
    const char *r = line;
    while (*r == ' ' || *r == '\t')
        ++r;
    char *w = line;
    bool blank = false;
    for (; *r; ++r) {
        if (*r == ' ' || *r == '\t') {
            blank = true;
            continue;
        }
        // The pending blank is written only when another character follows it.
        if (blank) *w++ = ' ';
        blank = false;
        *w++ = *r;
    }
    *w = '\0';
}

// Returns 0 when both tables and the TAI - UTC line were found, otherwise 1. Rows may already be
// attached when 1 is returned; kind is 1 from the start, so kd_free_bulletin can release them.
long KD_Read_bulletin_b(FILE *file, kd_bulletin *b) {
    b->kind = 1;
    b->num_final = 0;
    b->num_prelim = 0;
    b->final_rows = nullptr;
    b->prelim_rows = nullptr;
    b->header[0] = '\0';

    char first[kLineSize] = "", second[kLineSize] = "", line[kLineSize];
    if (!read_line(file, first) || !read_line(file, second)) return 1;
    KD_Normalise_line(first);
    KD_Normalise_line(second);
    // The header joins the second line and then the first, cut to at most 510 characters in total.
    std::snprintf(b->header, sizeof b->header, "%.255s %.254s", second, first);

    // Rows collect in pending. The preliminary title moves them to finals, and the title of
    // section 2 moves what came after to prelims and sets stored, after which the loop just looks
    // for the TAI - UTC line.
    std::vector<kd_bulletin_row> pending, finals, prelims;
    LeapTrack leap;
    bool in_prelim = false, stored = false, tai_utc_found = false;
    long tai_utc = 0;
    while (read_line(file, line)) {
        /* Only the first section's preliminary title counts: once the tables are
         * stored, a later one (in another section) must not empty the finals. */
        if (!stored && begins_with(line, kPrelimB)) {
            finals = pending;
            pending.clear();
            in_prelim = true;
        } else if (!begins_with(line, kSection2B)) {
            if (!stored) {
                BRow r;
                if (!scan_b_row(line, &r)) continue;
                /* Rows beyond the section's capacity are not kept. */
                if (pending.size() >= KD_BULLETIN_B_MAX_ROWS) continue;
                const double ut1_utc = r.ut1_utc_ms / 1000.0;
                const long count = leap.next(ut1_utc);
                // The third member holds the leap count for now; UT1-TAI cannot be formed until
                // TAI-UTC is known from further down the file.
                pending.push_back({static_cast<double>(r.mjd), ut1_utc, static_cast<double>(count),
                                   r.x_mas / kMasPerDegree, r.y_mas / kMasPerDegree});
            } else if (scan_tai_utc_b(line, &tai_utc)) {
                tai_utc_found = true;
                break;
            }
        } else if (!stored) {
            /* The preliminary section may repeat the last final day; keep it once. */
            if (in_prelim && !pending.empty() && !finals.empty() &&
                pending.front().mjd == finals.back().mjd)
                pending.erase(pending.begin());
            prelims = pending;
            pending.clear();
            stored = true;
        }
    }
    if (tai_utc_found) {
        /* TAI-UTC of the bulletin's end holds after the last leap second; earlier
         * rows are one second (per leap) closer. */
        const double d = static_cast<double>(tai_utc - leap.jump);
        for (auto *rows : {&finals, &prelims})
            for (auto &r : *rows)
                r.ut1_tai = r.ut1_utc - d - r.ut1_tai;
    }
    b->num_final = static_cast<long>(finals.size());
    b->final_rows = copy_rows(finals);
    b->num_prelim = static_cast<long>(prelims.size());
    b->prelim_rows = copy_rows(prelims);
    // A null pointer beside a filled vector means that the copy could not be allocated.
    if ((!finals.empty() && !b->final_rows) || (!prelims.empty() && !b->prelim_rows)) return 1;
    /* Without the TAI - UTC line the third values would be bare leap counts, not
     * UT1-TAI: the table is refused rather than handed over wrong. */
    if (finals.empty() || prelims.empty() || !stored || !tai_utc_found) return 1;
    return 0;
}

// Reads in three stages that depend on file order: the dated title line, the PREDICTIONS: line,
// then formulas and daily rows. Returns 1 if the predictions or the rows are missing.
long KD_Read_bulletin_a(FILE *file, kd_bulletin *b) {
    b->kind = 0;
    b->final_rows = nullptr;
    b->num_final = 0;
    b->num_prelim = 0;
    b->header[0] = '\0';
    std::memset(&b->formula, 0, sizeof b->formula);

    char line[kLineSize];
    bool header = false;
    while (!header && read_line(file, line)) {
        KD_Normalise_line(line);
        int day, year;
        char month[kLineSize], rest[kLineSize];
        // The title is the first line shaped as day, month name, year and further text. If none
        // exists, the search uses up the file and the next loop ends in failure.
        if (std::sscanf(line, "%d %511[a-zA-Z] %d %511s", &day, month, &year, rest) == 4) {
            copy_text(b->header, sizeof b->header, line);
            header = true;
        }
    }
    bool predictions = false;
    while (!predictions && read_line(file, line)) {
        KD_Normalise_line(line);
        predictions = begins_with(line, "PREDICTIONS:");
    }
    if (!predictions) return 1;

    std::vector<kd_bulletin_row> rows;
    bool tai_utc_found = false;
    double tai_utc = 0.0;
    long jump = 0;
    double prev_ut1_utc = 0.0;
    auto &f = b->formula;
    // The loop tests before reading on because line still holds the PREDICTIONS: line; that one
    // matches no pattern and is passed over.
    do {
        KD_Normalise_line(line);
        char s1[kLineSize], s2[kLineSize], s3[kLineSize], s4[kLineSize], s5[kLineSize];
        char c1, c2, c3, c4;
        double v[5];
        // The bracketed sets take any mix of the listed characters, so they skip the literal parts
        // of the formula, while the four %c fields pick up the signs. Single spacing from
        // KD_Normalise_line keeps the patterns simple.
        if (std::sscanf(
                line,
                "%511[x =] %6lf %c %6lf %511[cos A] %c %6lf %511[sin A] %c %6lf %511[cos C] "
                "%c %6lf %511[sin C]",
                s1, &v[0], &c1, &v[1], s2, &c2, &v[2], s3, &c3, &v[3], s4, &c4, &v[4], s5) == 14 ||
            std::sscanf(
                line,
                "%511[y =] %6lf %c %6lf %511[cos A] %c %6lf %511[sin A] %c %6lf %511[cos C] "
                "%c %6lf %511[sin C]",
                s1, &v[0], &c1, &v[1], s2, &c2, &v[2], s3, &c3, &v[3], s4, &c4, &v[4], s5) == 14) {
            // The first letter selects the pole coordinate. Coefficients go from arcseconds to
            // degrees, each with the sign printed before it: "- 0.36" is stored as -0.0001.
            double *coef = s1[0] == 'x' ? f.x : f.y;
            const char signs[4] = {c1, c2, c3, c4};
            coef[0] = v[0] / 3600.0;
            for (int i = 0; i < 4; ++i)
                coef[i + 1] = (signs[i] == '-' ? -v[i + 1] : v[i + 1]) / 3600.0;
            continue;
        }
        double a_ep, a_per, c_ep, c_per;
        // Supplies epoch and period for the angles A and C used in the two pole formulas.
        if (std::sscanf(line,
                        "%511[wher A=2*pi(MJD-] %lf %511[)/] %lf %511[and C=2*pi(MJD-] %lf "
                        "%511[)/] %lf",
                        s1, &a_ep, s2, &a_per, s3, &c_ep, s4, &c_per) == 8) {
            f.a_epoch = a_ep;
            f.a_period = a_per;
            f.c_epoch = c_ep;
            f.c_period = c_per;
            continue;
        }
        double k, rate, ref;
        if (std::sscanf(line, "%511[UT1 ] %c %511[UTC =] %lf %c %lf %511[(MJD ] %c %lf %511s", s1,
                        &c1, s2, &k, &c2, &rate, s3, &c3, &ref, s4) == 10) {
            f.ut1_utc_const = k;
            // The sign stands apart from the number in the text, so it is applied here to the
            // rate.
            f.ut1_utc_rate = c2 == '-' ? -rate : rate;
            f.ut1_utc_ref_mjd = ref;
            continue;
        }
        long mjd_tai;
        double dt;
        if (std::sscanf(line, "%511[TAI] %c %511[UTC(MJD ] %ld %511[) =] %lf", s1, &c1, s2,
                        &mjd_tai, s3, &dt) == 6) {
            tai_utc = dt;
            tai_utc_found = true;
            continue;
        }
        long year, month, day, mjd;
        double x, y, ut1_utc;
        if (std::sscanf(line, "%ld %ld %ld %ld %lf %lf %lf", &year, &month, &day, &mjd, &x, &y,
                        &ut1_utc) == 7) {
            /* A row before any TAI-UTC line would get an undetermined UT1-TAI. */
            if (!tai_utc_found) return 1;
            // TAI-UTC is given ahead of the table here, so rows after a leap second need the
            // correction, the reverse of Bulletin B. With 37, a row of -0.4 gives -37.4, and after
            // a jump to 0.6 the value is 0.6 - 37 - 1 = -37.4.
            if (!rows.empty() && std::fabs(ut1_utc - prev_ut1_utc) > kLeapJump)
                jump = prev_ut1_utc < 0.0 ? +1 : -1;
            prev_ut1_utc = ut1_utc;
            if (rows.size() < KD_BULLETIN_A_MAX_ROWS)
                rows.push_back({static_cast<double>(mjd), ut1_utc,
                                ut1_utc - tai_utc - static_cast<double>(jump), x / kArcsecPerDegree,
                                y / kArcsecPerDegree});
            continue;
        }
        // Unknown lines are skipped before the table, but the first one after a row ends it.
        if (!rows.empty()) break;
    } while (read_line(file, line));

    b->num_final = static_cast<long>(rows.size());
    b->final_rows = copy_rows(rows);
    if (rows.empty() || !b->final_rows) return 1;
    return 0;
}

static long read_bulletin_2_unguarded(char *file_name, kd_bulletin *bulletin, long *ierr) {
    kd_err_struct err;
    kd_err_data ctx;
    KD_Init_err_data(read_bulletin::kId, &err, ierr, kWords, &ctx);
    /* The record holds nothing until a table is read, so that kd_free_bulletin is
     * safe on it after every exit, whatever the caller left in it. */
    if (bulletin != nullptr) {
        std::memset(bulletin, 0, sizeof *bulletin);
        bulletin->kind = -1;
    }
    kelvo::kd::FileGuard file(file_name, "r");
    // Tested before the null record, so a file that cannot be opened is reported as such even when
    // bulletin is null.
    if (!file) return KD_Store_function_error(&ctx, read_bulletin::kNoFile, nullptr);
    if (bulletin == nullptr)
        return KD_Store_function_error(&ctx, read_bulletin::kBadTable, nullptr);

    char line[kLineSize];
    int kind = -1;
    // The first recognised title decides the kind, and lines before it are ignored.
    while (kind < 0 && read_line(file.get(), line)) {
        if (begins_with(line, kBannerA))
            kind = 0;
        else if (begins_with(line, kHeaderB1) || begins_with(line, kHeaderB2))
            kind = 1;
    }
    if (kind < 0) return KD_Store_function_error(&ctx, read_bulletin::kNotRecognised, nullptr);
    // The readers need the file from its beginning, since the bulletin header lies above the title
    // just found.
    std::rewind(file.get());
    const long bad = kind == 0 ? KD_Read_bulletin_a(file.get(), bulletin)
                               : KD_Read_bulletin_b(file.get(), bulletin);
    if (bad) return KD_Store_function_error(&ctx, read_bulletin::kBadTable, nullptr);
    return 0;
}

// The cleanup lambda frees rows already attached to the record; it relies on kind having been set
// to -1 before the file is opened.
long kd_read_bulletin_2(char *file_name, kd_bulletin *bulletin, long *ierr) {
    return kelvo::kd::no_throw(
        read_bulletin::kId, read_bulletin::kBadTable, ierr, kWords,
        [&] { return read_bulletin_2_unguarded(file_name, bulletin, ierr); },
        [&] { kd_free_bulletin(bulletin); });
}

// The kind tells which pointers are valid: one array for 0, two for 1, none for other values such
// as -1. Freed pointers are set to null, so a second call does nothing.
void kd_free_bulletin(kd_bulletin *bulletin) {
    if (bulletin == nullptr) return;
    if (bulletin->kind == 0) {
        std::free(bulletin->final_rows);
        bulletin->final_rows = nullptr;
    } else if (bulletin->kind == 1) {
        std::free(bulletin->final_rows);
        bulletin->final_rows = nullptr;
        std::free(bulletin->prelim_rows);
        bulletin->prelim_rows = nullptr;
    }
}

} // extern "C"

namespace {

// The caller's array is split into two equal halves; the UT1R layout puts one table in each, and
// this is also the row limit of the other layout.
constexpr int kOldTableRows = KD_OLD_BULLETIN_ROWS / 2;

/* Layout 1: the daily final values and preliminary extension of a Bulletin B,
 * as in the current layout, UT1-TAI from the closing TAI - UTC line. */
void KD_Read_old_bulletin_b_eop(std::FILE *file, double (*t)[3]) {
    char line[kLineSize];
    LeapTrack leap;
    long count = 0, last_close = 0, closes = 0;
    double prev_mjd = -1.0;
    std::array<long, kOldTableRows> counts{};
    while (read_line(file, line)) {
        BRow r;
        if (scan_b_row(line, &r)) {
            // A day that repeats the previous row, as where the preliminary table restarts on the
            // last final day, is taken once.
            if (count > 0 && static_cast<double>(r.mjd) == prev_mjd) continue;
            if (count >= kOldTableRows) continue; /* beyond the table's capacity */
            prev_mjd = static_cast<double>(r.mjd);
            const double ut1_utc = r.ut1_utc_ms / 1000.0;
            counts[count] = leap.next(ut1_utc);
            t[count][0] = static_cast<double>(r.mjd);
            t[count][1] = ut1_utc;
            ++count;
            continue;
        }
        // The first other line after new rows closes a table. With 31 final rows the first close
        // comes at 31; 30 more rows make the next one at 61, and reading stops there. Title lines
        // without new rows between them do not count.
        if (count > last_close) {
            last_close = count;
            if (++closes == 2) break;
        }
    }
    long tai_utc = 0;
    while (read_line(file, line)) {
        if (scan_tai_utc_b(line, &tai_utc)) {
            // Same correction as in KD_Read_bulletin_b, using the leap count saved per row. If the
            // line is not found the third column stays zero, which the caller treats as a bad
            // table.
            const double d = static_cast<double>(tai_utc - leap.jump);
            for (long k = 0; k < count; ++k)
                t[k][2] = t[k][1] - d - static_cast<double>(counts[k]);
            break;
        }
    }
}

/* Layout 2: UT1R-UTC and UT1R-TAI as written; the MJD going back starts the
 * second table, a second going back ends the rows that are kept. */
void KD_Read_old_bulletin_b_ut1r(std::FILE *file, double (*t)[3]) {
    char line[kLineSize];
    int table = 0;
    long n = 0;
    double prev_mjd = 0.0;
    bool first = true;
    while (read_line(file, line)) {
        char month[6];
        long day, mjd;
        double x, y, ut1r_utc, ut1r_tai, dpsi, deps;
        if (std::sscanf(line, "%5s %li %li %8lg %7lg %9lg %11lg %7lg %7lg", month, &day, &mjd, &x,
                        &y, &ut1r_utc, &ut1r_tai, &dpsi, &deps) != 9)
            continue;
        // The flag keeps the first row from being compared with the initial zero. When the day
        // number falls, writing restarts at the beginning of the other half.
        if (!first && static_cast<double>(mjd) < prev_mjd) {
            ++table;
            n = 0;
        }
        first = false;
        prev_mjd = static_cast<double>(mjd);
        // Surplus rows are still read, so that prev_mjd follows the file, but they are not stored.
        if (table > 1 || n >= kOldTableRows) continue;
        double *row = t[table * kOldTableRows + n];
        row[0] = static_cast<double>(mjd);
        row[1] = ut1r_utc;
        row[2] = ut1r_tai;
        ++n;
    }
}

// Detects a row that was not written, as the array is cleared before reading.
bool all_zero(const double *row) {
    return row[0] == 0.0 && row[1] == 0.0 && row[2] == 0.0;
}

} // namespace

static long read_bulletin_unguarded(char *file_name, double tables[KD_OLD_BULLETIN_ROWS][3],
                                    long *ierr) {
    kd_err_struct err;
    kd_err_data ctx;
    KD_Init_err_data(read_bulletin::kId, &err, ierr, kWords, &ctx);
    std::memset(tables, 0, sizeof(double) * KD_OLD_BULLETIN_ROWS * 3);
    // The deprecation warning is stored on every call, so a successful read returns its severity
    // rather than 0.
    long status = KD_Store_function_error(&ctx, read_bulletin::kDeprecated, nullptr);

    kelvo::kd::FileGuard file(file_name, "r");
    if (!file) return KD_Store_function_error(&ctx, read_bulletin::kNoFile, nullptr);
    char line[kLineSize];
    int layout = 0;
    while (layout == 0 && read_line(file.get(), line)) {
        // A header of the kHeaderB2 form differs within these 105 characters and is therefore not
        // accepted here. There is no rewind: the chosen reader continues on the line after the
        // header.
        if (std::strncmp(line, kHeaderB1, 105) == 0)
            layout = 1;
        else if (std::strncmp(line, kOldHeaderUt1r, 71) == 0)
            layout = 2;
    }
    if (layout == 0) return KD_Store_function_error(&ctx, read_bulletin::kNotRecognised, nullptr);
    double(*t)[3] = tables;
    if (layout == 1)
        KD_Read_old_bulletin_b_eop(file.get(), t);
    else
        KD_Read_old_bulletin_b_ut1r(file.get(), t);
    // The first row must be filled in both layouts. The UT1R layout also needs a row in the second
    // half, and the other one needs UT1-TAI, which is zero when no TAI - UTC line was read.
    const bool bad = all_zero(t[0]) || (layout == 2 && all_zero(t[kOldTableRows])) ||
                     (layout == 1 && t[0][2] == 0.0);
    if (bad) return KD_Store_function_error(&ctx, read_bulletin::kBadTable, nullptr);
    return status;
}

extern "C" long kd_read_bulletin(char *file_name, double tables[KD_OLD_BULLETIN_ROWS][3],
                                 long *ierr) {
    // The array is cleared before the file is opened, so a null pointer has to be refused first.
    // The cleanup below is empty because the rows live in the caller's own array.
    if (!tables)
        return kelvo::kd::refuse_argument(read_bulletin::kId, read_bulletin::kBadTable, ierr,
                                          kWords);
    return kelvo::kd::no_throw(
        read_bulletin::kId, read_bulletin::kBadTable, ierr, kWords,
        [&] { return read_bulletin_unguarded(file_name, tables, ierr); }, [&] {});
}
