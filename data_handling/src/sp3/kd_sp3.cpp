/* Reader of SP3 precise orbit files, format version c (IGS, "The Extended Standard
 * Product 3 Orbit Format (SP3-c)", Hilla 2002): 22 header lines, then per epoch one
 * "*" line and one "P" (and, in "V" files, one "V") line per satellite. */
#include "kd_sp3.h"
#include "kd_guards.h"

#include "kd_common.h"
#include "kd_text_file.h"
#include "sp3_ids.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

namespace read_sp3 = kelvo::kd::read_sp3;
namespace short_array = kelvo::kd::short_array;
namespace set_sat_ids = kelvo::kd::set_sat_ids;
namespace sp3_line1 = kelvo::kd::sp3_line1;
namespace sp3_line2 = kelvo::kd::sp3_line2;
namespace sp3_extra_sat_ids = kelvo::kd::sp3_extra_sat_ids;
namespace sp3_sat_accuracy = kelvo::kd::sp3_sat_accuracy;
namespace sp3_fdtd = kelvo::kd::sp3_fdtd;
namespace sp3_comments = kelvo::kd::sp3_comments;
namespace sp3_tref_corr = kelvo::kd::sp3_tref_corr;
namespace sp3_epochs = kelvo::kd::sp3_epochs;

// Reads an SP3-c orbit file into a kd_sp3, with one array of state vectors per satellite.
// kd_read_sp3 wraps read_sp3_unguarded, which clears the record, checks the configuration and
// opens the file; read_open_sp3 then takes the lines strictly in sequence, since each helper reads
// on from where the last one stopped. After the epochs, each satellite's list is cut to the
// configured window, shifted by the time-system correction and, in position-only files, given
// velocities by differences, in that order. A negative status releases everything; other statuses
// keep the data.
constexpr long kWords = 1;

// The %99 widths in the sscanf calls below match this size less one; change them together.
constexpr std::size_t kLineSize = 100; /* a line is seen through a 100-byte buffer */
// Epochs are converted to the microsecond: two that are 1 microsecond apart differ by 1.157e-11
// days and still count as the same.
constexpr double kSameEpoch = 1.2e-11; /* days (about 1 microsecond) */
constexpr long kFrameRorazFixed = 7;

// The position of a letter is the stored system number, so G is 0 and R is 1; reordering the
// string would renumber the systems.
constexpr const char kSystems[] = "GRLECJ";
constexpr const char *kFileTypes[] = {"G", "M", "R", "L", "E", "C", "J"};
// The index picks the row of kTimeSystemTable, so both must keep the same order.
constexpr const char *kTimeSystems[] = {"GPS", "GLO", "GAL", "TAI", "UTC", "QZS"};

/* Time-system corrections: the reference the state vectors get, the shift added
 * to the epochs (days) and the reference a windowed reading is expected in.
 * GPS, Galileo and QZSS system times run 19 s behind TAI; GLONASS time is UTC(SU)
 * + 3 h. */
struct TimeSystem {
    long osv_ref;
    // Days added to each epoch: 19 s / 86400 = 0.000219907 for GPS, and -3 h / 24 h = -0.125 for
    // GLONASS.
    double correction;
    long config_ref;
};
constexpr TimeSystem kTimeSystemTable[] = {
    {0, 0.0002199074074074074, 3}, /* GPS */
    {1, -0.125, 1},                /* GLO */
    {0, 0.0002199074074074074, 0}, /* GAL */
    {0, 0.0, 0},                   /* TAI */
    {1, 0.0, 1},                   /* UTC */
    {0, 0.0002199074074074074, 0}, /* QZS */
};

/* Reads one line; at most kLineSize - 1 characters are kept and the rest of a
 * longer line is skipped. The line end is kept as "\n" where it fits, also when
 * the file ends its lines with "\r\n" (the identifier run and the comments are
 * read with it). */
bool read_line(std::FILE *f, char *line, long *line_no) {
    const kelvo::kd::LineRead r = kelvo::kd::read_line(f, line, kLineSize);
    if (r == kelvo::kd::LineRead::kEnd) return false;
    ++*line_no;
    const std::size_t n = std::strlen(line);
    // The newline is put back only for a complete line with room for it and the terminator: 98
    // characters still fit, 99 stay without it.
    if (r == kelvo::kd::LineRead::kLine && n + 1 < kLineSize) {
        line[n] = '\n';
        line[n + 1] = '\0';
    }
    return true;
}

long put_long(kd_err_data &ctx, long code, long value) {
    return KD_Store_function_error(&ctx, code, &value);
}

long put_text(kd_err_data &ctx, long code, const char *text) {
    return KD_Store_function_error(&ctx, code, &text);
}

template <std::size_t N> int index_of(const char *const (&list)[N], const char *text) {
    for (std::size_t i = 0; i < N; ++i)
        if (std::strcmp(list[i], text) == 0) return static_cast<int>(i);
    return -1;
}

/* Epoch of an SP3 line as processing time. */
bool epoch_time(long y, long mo, long d, long h, long mi, double s, double *t) {
    // Goes through a text so that KD_Get_proc_time does the calendar work. The reference it
    // reports is dropped: the value stays in the time system of the file.
    char text[64];
    if (KD_Format_epoch_text(y, mo, d, h, mi, s, text, sizeof text) != 0) return false;
    kd_err_struct e;
    long ref = 0;
    return KD_Get_proc_time(text, &ref, t, &e) == 0;
}

/* Identifier workspace of one reading. */
struct Ids {
    std::vector<std::array<char, 4>> text;
    std::vector<int> system;
    std::vector<int> number;
    std::vector<int> accuracy;
    long count = 0;
};

} // namespace

extern "C" {

long KD_Format_epoch_text(long year, long month, long day, long hour, long minute, double seconds,
                          char *text, size_t size) {
    // The limit of 61 lets a leap second pass, and the negated form of the test refuses NaN too.
    if (!(seconds >= 0.0 && seconds < 61.0)) return -1;
    // Rounding to whole microseconds before splitting keeps seconds and fraction consistent:
    // 12.3456784 becomes 12345678, then 12 and 345678.
    const long long micro = std::llround(seconds * 1e6);
    const long whole = static_cast<long>(micro / 1000000);
    const long usec = static_cast<long>(micro % 1000000);
    const int n = std::snprintf(text, size, "%4ld-%02ld-%02ldT%02ld:%02ld:%02ld.%06ld", year, month,
                                day, hour, minute, whole, usec);
    // "2020-01-02T03:04:05.000000" has 26 characters; another length means that a field was too
    // wide, such as a three-digit month. The buffer needs 27 bytes.
    return (n > 0 && static_cast<size_t>(n) < size && n == 26) ? 0 : -1;
}

// Cuts a list to the configured window plus an extension, given as a count or in seconds; it does
// nothing unless time_mode is 1. The utc fields must ascend and be in the same time scale as
// start_time and stop_time. When the window is not covered or memory runs out, the list and its
// count stay as they were; when only extension vectors are lacking, the cut still goes ahead.
long KD_Short_Array(const kd_osv_read_config *config, long *num_osv, kd_osv_rec **osv,
                    kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(short_array::kId, err, nullptr, 0, &ctx);
    if (config->time_mode != 1) return 0;
    const long count = *num_osv;
    const kd_osv_rec *v = *osv;
    const double start = config->start_time, stop = config->stop_time;
    long status = 0;

    long first = 0;
    while (first < count && start > v[first].utc)
        ++first;
    if (first >= count) return KD_Store_function_error(&ctx, short_array::kNotCovered, nullptr);
    long last = count - 1;
    // Finds the last vector at or before stop. If the window lies between two vectors, this ends
    // at first - 1: with epochs at 0, 10, 20 and 30 and a window of 12 to 18, first is 2 and last
    // is 1.
    while (last >= first && v[last].utc > stop)
        --last;
    if (last < 0 || v[last].utc > stop)
        return KD_Store_function_error(&ctx, short_array::kNotCovered, nullptr);

    if (config->extension_type == 0) {
        /* Compared before moving, so that no extension count overflows an index. */
        const long n = config->num_osv_extend;
        // With too few vectors before the window, all of them are taken and the shortfall is
        // noted. In the example above, an extension of 1 moves first to 1 and last to 2, so both
        // neighbours of the gap are kept.
        if (n > first) {
            first = 0;
            status = KD_Store_function_error(&ctx, short_array::kFewerBefore, nullptr);
        } else {
            first -= n;
        }
        if (n > count - 1 - last) {
            last = count - 1;
            status = KD_Store_function_error(&ctx, short_array::kFewerAfter, nullptr);
        } else {
            last += n;
        }
    } else {
        const double e = config->seconds_extend / 86400.0;
        // Measured from the first vector found, not from start_time. With vectors 900 s apart, an
        // extension of 1000 s adds one on each side.
        const double t1 = v[first].utc - e;
        while (first >= 1 && v[first - 1].utc > t1)
            --first;
        if (v[0].utc > t1)
            status = KD_Store_function_error(&ctx, short_array::kStartsBefore, nullptr);
        const double t2 = v[last].utc + e;
        while (last < count - 1 && v[last + 1].utc < t2)
            ++last;
        if (t2 > v[count - 1].utc)
            status = KD_Store_function_error(&ctx, short_array::kEndsAfter, nullptr);
    }
    /* A window between two consecutive state vectors, with no extension, holds
     * none: refused rather than handed over as an empty list. */
    if (last < first) return KD_Store_function_error(&ctx, short_array::kNotCovered, nullptr);

    // Nothing to cut means no copy. Otherwise the new block is filled before the old one is freed,
    // so a failed allocation leaves the caller's list intact.
    if (first > 0 || last < count - 1) {
        const long n = last - first + 1;
        auto *cut =
            static_cast<kd_osv_rec *>(std::malloc(static_cast<size_t>(n) * sizeof(kd_osv_rec)));
        if (cut == nullptr) return KD_Store_function_error(&ctx, short_array::kMemory, nullptr);
        std::memcpy(cut, v + first, static_cast<size_t>(n) * sizeof(kd_osv_rec));
        // The incoming array must come from malloc or calloc, and older pointers into it are
        // invalid from here on.
        std::free(*osv);
        *osv = cut;
        *num_osv = n;
    }
    return status;
}

// Central differences inside the list, one-sided at both ends. With positions 0, 70000 and 141000
// m at 10 s steps the velocities are 7000, 141000 / 20 = 7050 and 7100 m/s. Returns -1 when all
// epochs are equal or there are fewer than two, as there is no interval to divide by.
long KD_Sp3_velocity_by_differences(long num_osv, kd_osv_rec *osv) {
    /* One interval for the whole list, as the epochs of an SP3 file are evenly
     * spaced; the first non-zero one, so that a repeated epoch does not zero it. */
    double dt = 0.0;
    for (long j = 0; j + 1 < num_osv && dt == 0.0; ++j)
        dt = (osv[j + 1].tai - osv[j].tai) * 86400.0;
    if (dt == 0.0) return -1;
    std::vector<double> pos(static_cast<size_t>(3 * num_osv));
    for (long j = 0; j < num_osv; ++j)
        for (int k = 0; k < 3; ++k)
            pos[static_cast<size_t>(3 * j + k)] = osv[j].pos[k];
    for (long j = 0; j < num_osv; ++j) {
        const long prev = j > 0 ? j - 1 : j;
        const long next = j < num_osv - 1 ? j + 1 : j;
        // At the ends prev or next falls back to j itself, so the span is one interval and the
        // divisor must be dt instead of twice that.
        const double divisor = (j > 0 && j < num_osv - 1) ? 2.0 * dt : dt;
        for (int k = 0; k < 3; ++k)
            osv[j].vel[k] =
                (pos[static_cast<size_t>(3 * next + k)] - pos[static_cast<size_t>(3 * prev + k)]) /
                divisor;
    }
    return 0;
}

// Releases what the record points to, not the record itself. The pointers must be null or
// allocated, which read_sp3_unguarded ensures at its start; they are nulled afterwards, so a
// second call is harmless.
void kd_free_sp3(kd_sp3 *sp3) {
    if (sp3 == nullptr) return;
    for (char *&c : sp3->comments) {
        std::free(c);
        c = nullptr;
    }
    if (sp3->sats) {
        for (int i = 0; i < sp3->num_sats; ++i) {
            std::free(sp3->sats[i].osv);
            sp3->sats[i].osv = nullptr;
        }
        std::free(sp3->sats);
        sp3->sats = nullptr;
    }
}

// Values are copied to sp3 only after version, flag and epoch count have passed; the epoch count
// is handed over last, when the start time has converted as well.
long KD_Read_sp3_metadata_line1(const char *line, kd_sp3 *sp3, long *num_epochs,
                                kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(sp3_line1::kId, err, nullptr, 0, &ctx);
    char version[3] = "", data_used[6] = "", coord[6] = "", orbit[4] = "", agency[5] = "";
    char flag = 0;
    long y, mo, d, h, mi, n;
    double s;
    if (std::sscanf(line, "%2s%c%ld%ld%ld%ld%ld%lf%ld %5s %5s %3s %4s", version, &flag, &y, &mo, &d,
                    &h, &mi, &s, &n, data_used, coord, orbit, agency) != 13)
        return put_long(ctx, sp3_line1::kReadLine, 1);
    if (std::strcmp(version, "#c") != 0) {
        static thread_local char v[3];
        // The buffer is static because the error structure borrows the text after this function
        // returns.
        std::memcpy(v, version, sizeof v);
        return put_text(ctx, sp3_line1::kVersion, v);
    }
    if (flag != 'P' && flag != 'V') {
        static thread_local char f[2];
        f[0] = flag;
        f[1] = '\0';
        return put_text(ctx, sp3_line1::kFileType, f);
    }
    /* An epoch count below one leaves nothing to read; the counts of state vectors
     * are ints. */
    if (n < 1 || n > INT_MAX) return put_long(ctx, sp3_line1::kReadLine, 1);
    sp3->pos_vel_flag = flag == 'V' ? 1 : 0;
    std::memcpy(sp3->data_used, data_used, sizeof data_used);
    std::memcpy(sp3->coord_sys, coord, sizeof coord);
    std::memcpy(sp3->orbit_type, orbit, sizeof orbit);
    std::memcpy(sp3->agency, agency, sizeof agency);
    if (!epoch_time(y, mo, d, h, mi, s, &sp3->start_time))
        return KD_Store_function_error(&ctx, sp3_line1::kProcTime, nullptr);
    *num_epochs = n;
    return 0;
}

long KD_Read_sp3_metadata_line2(const char *line, kd_sp3 *sp3, kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(sp3_line2::kId, err, nullptr, 0, &ctx);
    if (line == nullptr ||
        std::sscanf(line, "##%ld %lf %lf %lf %lf", &sp3->gps_week, &sp3->seconds_of_week,
                    &sp3->epoch_interval, &sp3->mjd_start, &sp3->fraction_of_day) != 5)
        return put_long(ctx, sp3_line2::kReadLine, 2);
    return 0;
}

/* Decodes a run of three-character identifiers ("G01G02...") into the workspace;
 * an identifier beyond the declared number of satellites is refused. */
long KD_Set_satellite_identifiers(const char *run, char (*ids)[4], long num_sats, int *systems,
                                  int *numbers, long *count, kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(set_sat_ids::kId, err, nullptr, 0, &ctx);
    const long len = static_cast<long>(std::strlen(run));
    long pos = 0;
    // The run may end with the newline that read_line put back; stopping one short skips it.
    // "G01G02" plus a newline has length 7, so the loop runs at 0 and 3 and ends at 6.
    while (pos < len - 1) {
        char letter = 0;
        long number = 0;
        if (std::sscanf(run + pos, "%c%2ld", &letter, &number) != 2)
            return put_text(ctx, set_sat_ids::kSatId, run);
        const char *at = std::strchr(kSystems, letter);
        // strchr also finds the terminating zero of kSystems, so a zero letter has to be refused
        // separately. The count test keeps the writes below within the num_sats entries of each
        // array.
        if (letter == '\0' || at == nullptr || *count >= num_sats)
            return put_text(ctx, set_sat_ids::kSatId, run);
        std::memcpy(ids[*count], run + pos, 3);
        ids[*count][3] = '\0';
        numbers[*count] = static_cast<int>(number);
        systems[*count] = static_cast<int>(at - kSystems);
        ++*count;
        pos += 3;
    }
    return 0;
}

} // extern "C"

namespace {

/* Lines 4 to 7: continuation lines of the identifier list. */
long KD_Read_sp3_metadata_extrasatids(std::FILE *f, long *line_no, Ids &ids, long num_sats,
                                      char (*id_text)[4], kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(sp3_extra_sat_ids::kId, err, nullptr, 0, &ctx);
    char line[kLineSize];
    for (int k = 4; k <= 7; ++k) {
        if (!read_line(f, line, line_no)) return put_long(ctx, sp3_extra_sat_ids::kReadLine, k);
        if (ids.count >= num_sats) continue;
        char run[kLineSize];
        if (std::sscanf(line, "+ %99[^ ]", run) != 1)
            return put_long(ctx, sp3_extra_sat_ids::kReadLine, k);
        kd_err_struct sub;
        if (KD_Set_satellite_identifiers(run, id_text, num_sats, ids.system.data(),
                                         ids.number.data(), &ids.count, &sub) != 0)
            return put_long(ctx, sp3_extra_sat_ids::kReadLine, k);
    }
    if (ids.count != num_sats) return put_text(ctx, sp3_extra_sat_ids::kSatId, "");
    return 0;
}

/* Lines 8 to 12: accuracy exponents in three-character columns from column 9. */
long KD_Read_sp3_metadata_satacc(std::FILE *f, long *line_no, Ids &ids, long num_sats,
                                 kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(sp3_sat_accuracy::kId, err, nullptr, 0, &ctx);
    try {
        ids.accuracy.assign(static_cast<size_t>(num_sats), 0);
    } catch (const std::bad_alloc &) {
        return KD_Store_function_error(&ctx, sp3_sat_accuracy::kMemory, nullptr);
    }
    char line[kLineSize];
    long stored = 0;
    for (int k = 8; k <= 12; ++k) {
        if (!read_line(f, line, line_no)) return put_long(ctx, sp3_sat_accuracy::kReadLine, k);
        const long len = static_cast<long>(std::strlen(line));
        // Seventeen columns a line, from 10 to 58 in steps of 3, so five lines give 85 values.
        // Once each satellite has one, the remaining lines are read but not scanned.
        for (long pos = 10; pos <= 58 && stored < num_sats; pos += 3) {
            /* The value is read from the last two characters of its three-character
             * column only: a blank column must not take the next column's value. */
            const char field[3] = {pos < len ? line[pos] : '\0',
                                   pos + 1 < len ? line[pos + 1] : '\0', '\0'};
            long value = 0;
            if (std::sscanf(field, "%ld", &value) != 1)
                return put_long(ctx, sp3_sat_accuracy::kAccuracy, k);
            ids.accuracy[static_cast<size_t>(stored++)] = static_cast<int>(value);
        }
    }
    return 0;
}

/* Line 13: file type and time system. */
long KD_Read_sp3_metadata_fdtd(std::FILE *f, long *line_no, kd_sp3 *sp3, kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(sp3_fdtd::kId, err, nullptr, 0, &ctx);
    char line[kLineSize];
    if (!read_line(f, line, line_no)) return put_long(ctx, sp3_fdtd::kReadLine, 13);
    static thread_local char type[3], skip[3], tsys[4];
    if (std::sscanf(line, "%%c %2s %2s %3s", type, skip, tsys) != 3)
        return put_long(ctx, sp3_fdtd::kAccuracy, 13);
    sp3->file_type = index_of(kFileTypes, type);
    if (sp3->file_type < 0) return put_text(ctx, sp3_fdtd::kDescriptor, type);
    sp3->time_system = index_of(kTimeSystems, tsys);
    if (sp3->time_system < 0) return put_text(ctx, sp3_fdtd::kTimeSystem, tsys);
    return 0;
}

/* Lines 19 to 22: comment texts without their leading "/", "*" and blanks. */
long KD_Read_sp3_metadata_comments(std::FILE *f, long *line_no, kd_sp3 *sp3, kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(sp3_comments::kId, err, nullptr, 0, &ctx);
    for (char *&c : sp3->comments) {
        c = static_cast<char *>(std::calloc(KD_SP3_COMMENT_SIZE, 1));
        if (c == nullptr) return KD_Store_function_error(&ctx, sp3_comments::kMemory, nullptr);
    }
    char line[kLineSize];
    for (int k = 0; k < 4; ++k) {
        if (!read_line(f, line, line_no)) return put_long(ctx, sp3_comments::kReadLine, 19 + k);
        const char *p = line;
        while (*p == '/' || *p == '*' || *p == ' ')
            ++p;
        std::snprintf(sp3->comments[k], KD_SP3_COMMENT_SIZE, "%s", p);
    }
    return 0;
}

long KD_Read_sp3_metadata_get_trefcorr(int time_system, const kd_osv_read_config *config,
                                       TimeSystem *ts, kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(sp3_tref_corr::kId, err, nullptr, 0, &ctx);
    *ts = kTimeSystemTable[time_system];
    // The reference is checked only in mode 1, the one mode in which KD_Short_Array compares
    // epochs with the configured window.
    if (config->time_mode == 1 && config->time_ref != ts->config_ref)
        return KD_Store_function_error(&ctx, sp3_tref_corr::kTimeRef, nullptr);
    return 0;
}

/* The epoch blocks: one state vector per satellite and epoch, in file order. */
long KD_Read_sp3_epochs(std::FILE *f, long *line_no, kd_sp3 *sp3, long num_epochs,
                        const TimeSystem &ts, kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(sp3_epochs::kId, err, nullptr, 0, &ctx);
    for (int i = 0; i < sp3->num_sats; ++i) {
        sp3->sats[i].osv = static_cast<kd_osv_rec *>(
            std::calloc(static_cast<size_t>(num_epochs), sizeof(kd_osv_rec)));
        if (sp3->sats[i].osv == nullptr)
            return KD_Store_function_error(&ctx, sp3_epochs::kMemory, nullptr);
    }
    long status = 0;
    char line[kLineSize];
    double prev = 0.0;
    for (long e = 0; e < num_epochs; ++e) {
        long y, mo, d, h, mi;
        double s, t;
        if (!read_line(f, line, line_no) ||
            std::sscanf(line, "* %ld%ld%ld%ld%ld%lf", &y, &mo, &d, &h, &mi, &s) != 6)
            return put_long(ctx, sp3_epochs::kReadLine, *line_no);
        if (!epoch_time(y, mo, d, h, mi, s, &t))
            return KD_Store_function_error(&ctx, sp3_epochs::kProcTime, nullptr);
        // Both cases are noted with the epoch number, counted from 1, and reading goes on. The
        // tolerance keeps them apart: a step of -1 s is a step back, not a repeat.
        if (e > 0) {
            if (std::fabs(t - prev) < kSameEpoch)
                status = put_long(ctx, sp3_epochs::kRepeated, e + 1);
            if (prev - t > kSameEpoch) status = put_long(ctx, sp3_epochs::kTimeBack, e + 1);
        }
        prev = t;
        for (int i = 0; i < sp3->num_sats; ++i) {
            kd_osv_rec &o = sp3->sats[i].osv[e];
            // All three times get the file's epoch for now: KD_Short_Array compares utc, the
            // velocity step uses tai, and the correction is added to each of them later.
            o.tai = o.utc = o.ut1 = t;
            o.abs_orbit = 0;
            o.frame = kFrameRorazFixed;
            o.time_ref = ts.osv_ref;
            o.quality = 0.0;
            char tag[kLineSize];
            double p[3];
            // Satellites are matched by position: the i-th P line of an epoch goes to sats[i], and
            // the tag is read only to step over it.
            if (!read_line(f, line, line_no) || line[0] != 'P' ||
                std::sscanf(line, "%99s %lf %lf %lf", tag, &p[0], &p[1], &p[2]) != 4)
                return put_long(ctx, sp3_epochs::kReadLine, *line_no);
            for (int k = 0; k < 3; ++k)
                o.pos[k] = p[k] * 1000.0; /* km -> m */
            if (sp3->pos_vel_flag == 1) {
                if (!read_line(f, line, line_no) || line[0] != 'V' ||
                    std::sscanf(line, "%99s %lf %lf %lf", tag, &p[0], &p[1], &p[2]) != 4)
                    return put_long(ctx, sp3_epochs::kReadLine, *line_no);
                for (int k = 0; k < 3; ++k)
                    o.vel[k] = p[k] * 0.1; /* dm/s -> m/s */
            } else {
                // A placeholder that read_open_sp3 replaces by differences once the list is cut.
                o.vel[0] = o.vel[1] = o.vel[2] = 0.0;
            }
        }
    }
    return status;
}

/* The steps of the reading after the file is open; the caller closes the file and
 * releases the record on -1. */
long read_open_sp3(std::FILE *f, const kd_osv_read_config *config, kd_sp3 *sp3, kd_err_data &ctx) {
    kd_err_struct sub;
    long line_no = 0;
    char line[kLineSize];
    long status = 0;

    long num_epochs = 0;
    if (!read_line(f, line, &line_no)) {
        kd_err_data c1;
        KD_Init_err_data(sp3_line1::kId, &sub, nullptr, 0, &c1);
        put_long(c1, sp3_line1::kReadLine, 1);
        return KD_Store_function_error(&ctx, read_sp3::kMetadata, nullptr);
    }
    if (KD_Read_sp3_metadata_line1(line, sp3, &num_epochs, &sub) != 0)
        return KD_Store_function_error(&ctx, read_sp3::kMetadata, nullptr);
    const bool have2 = read_line(f, line, &line_no);
    if (KD_Read_sp3_metadata_line2(have2 ? line : nullptr, sp3, &sub) != 0)
        return KD_Store_function_error(&ctx, read_sp3::kMetadata, nullptr);

    long num_sats = 0;
    char run[kLineSize];
    // The scan set stops at the first blank, so what follows the run of identifiers does not reach
    // the decoder.
    if (!read_line(f, line, &line_no) || std::sscanf(line, "+ %ld %99[^ ]", &num_sats, run) != 2)
        return put_long(ctx, read_sp3::kReadLine, 3);
    /* Lines 3 to 7 hold at most 85 identifiers. */
    if (num_sats < 1 || num_sats > KD_SP3_MAX_SATS) return put_long(ctx, read_sp3::kReadLine, 3);
    Ids ids;
    std::vector<std::array<char, 4>> &text = ids.text;
    try {
        text.assign(static_cast<size_t>(num_sats), std::array<char, 4>{});
        ids.system.assign(static_cast<size_t>(num_sats), 0);
        ids.number.assign(static_cast<size_t>(num_sats), 0);
    } catch (const std::bad_alloc &) {
        return KD_Store_function_error(&ctx, read_sp3::kMemory, nullptr);
    }
    auto *id_text = reinterpret_cast<char(*)[4]>(text.data());
    if (KD_Set_satellite_identifiers(run, id_text, num_sats, ids.system.data(), ids.number.data(),
                                     &ids.count, &sub) != 0)
        return KD_Store_function_error(&ctx, read_sp3::kMetadata, nullptr);
    if (KD_Read_sp3_metadata_extrasatids(f, &line_no, ids, num_sats, id_text, &sub) != 0)
        return KD_Store_function_error(&ctx, read_sp3::kMetadata, nullptr);
    if (KD_Read_sp3_metadata_satacc(f, &line_no, ids, num_sats, &sub) != 0)
        return KD_Store_function_error(&ctx, read_sp3::kMetadata, nullptr);
    if (KD_Read_sp3_metadata_fdtd(f, &line_no, sp3, &sub) != 0)
        return KD_Store_function_error(&ctx, read_sp3::kMetadata, nullptr);
    if (!read_line(f, line, &line_no)) return put_long(ctx, read_sp3::kReadLine, 14);
    if (!read_line(f, line, &line_no) ||
        std::sscanf(line, "%%f %lf %lf", &sp3->base_pos_vel, &sp3->base_clock) != 2)
        return put_long(ctx, read_sp3::kReadLine, 15);
    for (long k = 16; k <= 18; ++k)
        if (!read_line(f, line, &line_no)) return put_long(ctx, read_sp3::kReadLine, k);
    if (KD_Read_sp3_metadata_comments(f, &line_no, sp3, &sub) != 0)
        return KD_Store_function_error(&ctx, read_sp3::kMetadata, nullptr);
    sp3->fixed_offset = 19.0;
    sp3->sats =
        static_cast<kd_sp3_sat *>(std::calloc(static_cast<size_t>(num_sats), sizeof(kd_sp3_sat)));
    if (sp3->sats == nullptr) return KD_Store_function_error(&ctx, read_sp3::kMemory, nullptr);
    sp3->num_sats = static_cast<int>(num_sats);

    TimeSystem ts;
    if (KD_Read_sp3_metadata_get_trefcorr(sp3->time_system, config, &ts, &sub) != 0)
        status = KD_Store_function_error(&ctx, read_sp3::kTimeRef, nullptr);

    for (long i = 0; i < num_sats; ++i) {
        kd_sp3_sat &s = sp3->sats[i];
        const size_t k = static_cast<size_t>(i);
        s.system = ids.system[k];
        s.number = ids.number[k];
        std::memcpy(s.id, text[k].data(), 4);
        s.accuracy = ids.accuracy[k];
        s.num_osv = static_cast<int>(num_epochs);
    }
    // Mode 4 ends after the header: num_osv holds the declared number of epochs while osv stays
    // null, so the count must not be used to index it.
    if (config->time_mode == 4) return status;

    const long st = KD_Read_sp3_epochs(f, &line_no, sp3, num_epochs, ts, &sub);
    // Notes from the epoch reader are passed on under this reader's codes, before the failure
    // test, so that they are recorded even when the reading also failed.
    if (KD_Err_stored(sp3_epochs::kId, sp3_epochs::kRepeated, &sub))
        status = KD_Store_function_error(&ctx, read_sp3::kRepeated, nullptr);
    if (KD_Err_stored(sp3_epochs::kId, sp3_epochs::kTimeBack, &sub))
        status = KD_Store_function_error(&ctx, read_sp3::kTimeBack, nullptr);
    if (st < 0) return KD_Store_function_error(&ctx, read_sp3::kEpochs, nullptr);

    for (long i = 0; i < num_sats; ++i) {
        kd_sp3_sat &s = sp3->sats[i];
        long n = s.num_osv;
        // The window is cut while the epochs are still in the file's time system; correcting first
        // would shift them against the window, by 19 s in a GPS file.
        if (KD_Short_Array(config, &n, &s.osv, &sub) < 0)
            return KD_Store_function_error(&ctx, read_sp3::kWindow, nullptr);
        s.num_osv = static_cast<int>(n);
        for (long j = 0; j < n; ++j) {
            s.osv[j].tai += ts.correction;
            s.osv[j].utc += ts.correction;
            s.osv[j].ut1 += ts.correction;
        }
        // Works on the cut list, so the ends of the window get one-sided differences, and a single
        // vector left in a position-only file is reported as a failure.
        if (sp3->pos_vel_flag == 0 && KD_Sp3_velocity_by_differences(n, s.osv) != 0)
            return KD_Store_function_error(&ctx, read_sp3::kEpochs, nullptr);
    }
    return status;
}

} // namespace

static long read_sp3_unguarded(char *file_name, kd_osv_read_config *config, kd_sp3 *sp3,
                               long *ierr) {
    kd_err_struct err;
    kd_err_data ctx;
    KD_Init_err_data(read_sp3::kId, &err, ierr, kWords, &ctx);
    // Cleared before the first possible return, so that a caller's uninitialised record can still
    // be given to kd_free_sp3 after a failure.
    sp3->num_sats = 0;
    sp3->sats = nullptr;
    for (char *&c : sp3->comments)
        c = nullptr;
    kd_err_struct sub;
    if (config == nullptr || KD_Check_OSV_read_config(config, 28, &sub) != 0)
        return KD_Store_function_error(&ctx, read_sp3::kConfig, nullptr);
    kelvo::kd::FileGuard f(file_name, "r");
    if (!f) {
        const char *name = file_name ? file_name : "";
        return put_text(ctx, read_sp3::kOpen, name);
    }
    const long status = read_open_sp3(f.get(), config, sp3, ctx);
    f.close();
    if (status < 0) kd_free_sp3(sp3);
    return status;
}

// The vectors used on the way can throw, and an exception must not cross the C interface; no_throw
// is given the memory code and a release of sp3 for that case. A null sp3 is refused first, as the
// reading writes to it at once.
extern "C" long kd_read_sp3(char *file_name, kd_osv_read_config *config, kd_sp3 *sp3, long *ierr) {
    if (!sp3) return kelvo::kd::refuse_argument(read_sp3::kId, read_sp3::kOpen, ierr, kWords);
    return kelvo::kd::no_throw(
        read_sp3::kId, read_sp3::kMemory, ierr, kWords,
        [&] { return read_sp3_unguarded(file_name, config, sp3, ierr); },
        [&] { kd_free_sp3(sp3); });
}
