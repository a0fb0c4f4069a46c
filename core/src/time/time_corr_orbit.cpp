/*
 * Time correlations from orbit data. Every orbit state vector carries its
 * epoch in TAI, UTC and UT1, and every orbital change of an orbit scenario file
 * its ascending-node time in the three scales: the loaders read such files (or
 * take data already read), cut them to a window and join them in time order, a
 * later file replacing the overlapping part of an earlier one; the builder
 * turns the result into a time id's correlation table with TAI-UTC in whole
 * seconds and the leap second placed by the IERS rule.
 */
#include "time_init_ids.h"
#include "kelvo_data_handling.h"
#include "kelvo_data_handling_detect.h"
#include "kl_sat.h"
#include "kl_time_conv.h"
#include "kl_time_init.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace load_default = kelvo::kl::load_default;
namespace load_doris = kelvo::kl::load_doris;
namespace load_init_list = kelvo::kl::load_init_list;
namespace load_oem = kelvo::kl::load_oem;
namespace load_orbit_file_list = kelvo::kl::load_orbit_file_list;
namespace load_sp3 = kelvo::kl::load_sp3;
namespace oem_time_conv = kelvo::kl::oem_time_conv;
namespace overlapping = kelvo::kl::overlapping;
namespace sp3_time_conv = kelvo::kl::sp3_time_conv;
namespace time_corr_init = kelvo::kl::time_corr_init;

namespace {

constexpr double kTaiGps = 19.0;
// About 8.6 microseconds: a record this close to the start of a new file counts as the same
// instant and is replaced, not kept beside it.
constexpr double kOverlapTol = 1e-10; /* day */
/* Warning of kd_read_doris (one word, each code at its own bit): the product
 * states no orbit numbers and its first state vector is taken as orbit 1. */
constexpr int kDorisNoOrbitNumberBit = 14;

// A reference other than 0 and 1 reads UT1. GPS has no field of its own in the record, so
// KL_Select_osv_window deals with it before calling here.
double scale_time(const kd_osv_rec &r, long ref) {
    return ref == 0 ? r.tai : ref == 1 ? r.utc : r.ut1;
}

/* Rounds halves away from zero. */
double round_away(double x) {
    return std::round(x);
}

// List and count are dropped together, so an error return never leaves a count without its
// records.
void release(long *count, kd_osv_rec **list) {
    kd_free_array(list);
    *count = 0;
}

/* Appends the dropped records (at most the last four) to the overlap list. */
void keep_overlap(kd_list *overlap, long index, const kd_osv_rec *list, long m, long n) {
    if (!overlap) return;
    // Covers the tail from m up to n. With m = 2 and n = 10 the records at 6 to 9 are kept,
    // numbered 7 to 10, because the stored record number starts at 1 while index stays the
    // zero-based file index. This has to run before join, which writes over that tail.
    for (long i = (m > n - 4 ? m : n - 4); i < n; ++i) {
        if (i < 0) continue;
        kl_overlap_osv o{list[i], index, i + 1};
        KD_List_append(overlap, &o);
    }
}

/* Joins n_new records after the first m of the list. */
bool join(long m, long n_new, const kd_osv_rec *src, long *count, kd_osv_rec **list) {
    // The total may be smaller than the present list, since whatever stood from m onwards is given
    // up. At least one element is requested, so that a null result means a real failure.
    const std::size_t total = static_cast<std::size_t>(m + n_new);
    auto *grown = static_cast<kd_osv_rec *>(
        std::realloc(*list, (total > 0 ? total : 1) * sizeof(kd_osv_rec)));
    // realloc leaves the old block in place on failure; the list still belongs to the caller, who
    // has to release it.
    if (!grown) return false;
    if (n_new > 0)
        std::memcpy(grown + m, src, static_cast<std::size_t>(n_new) * sizeof(kd_osv_rec));
    *list = grown;
    *count = m + n_new;
    return true;
}

/* How the set-up of an orbit-file reader went. */
enum class Setup { kOk, kRead, kConvert };

/* The reader configuration of one SP3 or OEM file. For a time window (mode 1)
 * the file's header is read first and the window converted into the file's own
 * time system; otherwise the mode is handed on. */
template <class Header, class Read, class Free, class Convert>
Setup reader_setup(char *file, long mode, long ref, double start, double stop, long ext_kind,
                   kl_time_id *time_id, Read read, Free release_header, Convert convert,
                   kd_osv_read_config *cfg) {
    *cfg = kd_osv_read_config{};
    // Without a time window there is nothing to convert, so the header is not read and the time id
    // is not used.
    if (mode != 1) {
        cfg->time_mode = mode;
        return Setup::kOk;
    }
    Header header{};
    long v[1] = {0};
    cfg->time_mode = 4;
    if (read(file, cfg, &header, v) < 0) {
        release_header(&header);
        return Setup::kRead;
    }
    long file_ref = 0;
    // Copies, because the conversion works in place and the next file, perhaps in another time
    // system, must start from the caller's own window.
    double a = start, b = stop;
    kl_err_struct sub;
    const long st = convert(time_id, ref, header.time_system, &file_ref, &a, &b, &sub);
    // Released after the conversion, not before: convert takes the time system from the header.
    // The failed read above releases it as well.
    release_header(&header);
    if (st < 0) return Setup::kConvert;
    *cfg = kd_osv_read_config{1, file_ref, ext_kind, a, b, 5, 0.0};
    return Setup::kOk;
}

} // namespace

extern "C" {

// The new file wins from its first record onwards, even where the old list reaches further: a list
// at 0, 1, 2, 3, 4 joined by new records at 2 and 3 ends as 0, 1, 2, 3. A file starting before the
// whole list replaces all of it. Files should therefore come in order of time.
long KL_Overlapping_Files(long full, long n_new, long index, const kd_osv_rec *new_osv, long *count,
                          kd_osv_rec **list, kd_list *overlap, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(overlapping::kId, err, nullptr, 0, &ctx);
    if (n_new <= 0) return 0;
    // Both sides are compared in the time scale named by the first new record, whatever scale the
    // older records name.
    const long ref = new_osv[0].time_ref;
    const double t0 = scale_time(new_osv[0], ref);
    long m = 0;
    while (m < *count && scale_time((*list)[m], ref) < t0 - kOverlapTol)
        ++m;
    // Must come before the join, while the dropped records are still in the list.
    if (full == 1) keep_overlap(overlap, index, *list, m, *count);
    if (!join(m, n_new, new_osv, count, list)) {
        // The list is already released when this fails, so the loaders return directly after a
        // negative status.
        release(count, list);
        return KL_Store_function_error(&ctx, overlapping::kMemory, nullptr);
    }
    return 0;
}

// A file without records in the window gives a status that is remembered while the loop goes on;
// another read error drops what was collected and ends the load. The returned list belongs to the
// caller.
long KL_Load_default_orbit_file_list(long full, long mode, long ref, double start, double stop,
                                     long n_files, char **files, long interp, long *count,
                                     kd_osv_rec **list, kd_list *overlap, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(load_default::kId, err, nullptr, 0, &ctx);
    kl_err_struct sub;
    *list = nullptr;
    *count = 0;
    long status = 0;
    for (long k = 0; k < n_files; ++k) {
        const char *name = files[k];
        kd_orbit_file data{0, nullptr};
        long v[1] = {0};
        // The reader takes these by address, so each file gets fresh copies of the request.
        long interp_flag = interp, wmode = mode, wref = ref, full_flag = full;
        double a = start, b = stop;
        if (kd_read_orbit_file(name, &interp_flag, &wmode, &wref, &a, &b, &full_flag, &data, v) <
            0) {
            kd_free_orbit_file(&data);
            // The reader's failure is unpacked into codes; code 2 means that nothing was found,
            // which is tolerated as long as another file gives records.
            long idx = KD_READ_ORBIT_FILE_ID, nc = 0, codes[KD_MAX_COD];
            kd_get_code(&idx, v, &nc, codes);
            bool empty = false;
            for (long c = nc - 1; c >= 0; --c)
                if (codes[c] == 2) empty = true;
            if (!empty) {
                release(count, list);
                return KL_Store_function_error(&ctx, load_default::kReadingFile, &name);
            }
            status = KL_Store_function_error(&ctx, load_default::kNoRecordsReadFile, &name);
            continue;
        }
        const long st =
            KL_Overlapping_Files(full, data.num_osv, k, data.osv, count, list, overlap, &sub);
        // The records were copied into the list by the join, so the file's own array can go.
        kd_free_orbit_file(&data);
        if (st < 0) return KL_Store_function_error(&ctx, load_default::kReadingFile, &name);
    }
    // Files that were each passed over with a status add up to an error when none of them gave a
    // record.
    if (*count == 0) {
        release(count, list);
        return KL_Store_function_error(&ctx, load_default::kNoDataReadRequested, nullptr);
    }
    return status;
}

long KL_Load_doris_orbit_file_list(long full, long mode, long ref, double start, double stop,
                                   long n_files, char **files, long interp, long *count,
                                   kd_osv_rec **list, kd_list *overlap, long *doris_sum,
                                   kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(load_doris::kId, err, nullptr, 0, &ctx);
    kl_err_struct sub;
    *list = nullptr;
    *count = 0;
    if (doris_sum) *doris_sum = 0;
    // The reader gets a window without a time reference, so a time window has to be in UTC from
    // the start.
    if (mode == 1 && ref != KL_REF_UTC)
        return KL_Store_function_error(&ctx, load_doris::kInputTimeReferenceUtc, nullptr);
    long status = 0;
    for (long k = 0; k < n_files; ++k) {
        const char *name = files[k];
        kd_doris data{};
        long v[1] = {0};
        // Just the time window is handed to the reader; an orbit window (mode 2) becomes 0 here,
        // so orbit limits are not applied in this function.
        long tmode = mode == 1 ? 1 : 0, interp_flag = interp;
        double a = start, b = stop;
        if (kd_read_doris(name, &tmode, &a, &b, &interp_flag, &data, v) < 0) {
            kd_free_doris(&data);
            release(count, list);
            return KL_Store_function_error(&ctx, load_doris::kReadingFile, &name);
        }
        if (data.num_osv <= 0 || !data.osv) {
            kd_free_doris(&data);
            status = KL_Store_function_error(&ctx, load_doris::kNoRecordsReadFile, &name);
            continue;
        }
        // Counts the files whose reader warning has this bit set, value 16384. The counter is
        // optional and starts from zero on each call. The cast keeps the shift free of sign
        // effects.
        if (doris_sum && ((static_cast<unsigned long>(v[0]) >> kDorisNoOrbitNumberBit) & 1UL))
            ++*doris_sum;
        const long st =
            KL_Overlapping_Files(full, data.num_osv, k, data.osv, count, list, overlap, &sub);
        kd_free_doris(&data);
        if (st < 0) return KL_Store_function_error(&ctx, load_doris::kReadingFile, &name);
    }
    if (*count == 0) {
        release(count, list);
        return KL_Store_function_error(&ctx, load_doris::kNoDataReadRequested, nullptr);
    }
    return status;
}

// Changes start and stop in place to the time system of the SP3 file and tells which reference
// that is. reader_setup passes copies, so a failure between the two conversions does not disturb
// the caller's window.
long KL_SP3_time_conv(kl_time_id *time_id, long ref, long sp3_time_system, long *file_ref,
                      double *start, double *stop, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(sp3_time_conv::kId, err, nullptr, 0, &ctx);
    if (ref < 0 || ref > 3)
        return KL_Store_function_error(&ctx, sp3_time_conv::kInputTimeReferenceId, nullptr);
    double shift = 0.0;
    switch (sp3_time_system) {
    // Galileo and QZSS time are kept in step with GPS time at the same 19 s from TAI, so the three
    // share one reference.
    case 0: /* GPS */
    case 2: /* GAL */
    case 5: /* QZS */
        *file_ref = KL_REF_GPS;
        break;
    case 1: /* GLO: UTC(SU) = UTC + 3 h */
        *file_ref = KL_REF_UTC;
        // Three hours are 0.125 day. The shift is added after the change of reference: a UTC
        // window starting at 10.0 is looked up in the file from 10.125.
        shift = 0.125;
        break;
    case 3:
        *file_ref = KL_REF_TAI;
        break;
    case 4:
        *file_ref = KL_REF_UTC;
        break;
    default:
        return KL_Store_function_error(&ctx, sp3_time_conv::kInputSp3TimeReference, nullptr);
    }
    kl_err_struct sub;
    // With equal references the time id is not touched, so such a window can be used before any
    // time correlation exists.
    if (*file_ref != ref) {
        if (KL_Get_time_in_ref(time_id, static_cast<int>(ref), static_cast<int>(*file_ref), *start,
                               start, &sub) < 0 ||
            KL_Get_time_in_ref(time_id, static_cast<int>(ref), static_cast<int>(*file_ref), *stop,
                               stop, &sub) < 0)
            return KL_Store_function_error(&ctx, sp3_time_conv::kConvertingTimes, nullptr);
    }
    *start += shift;
    *stop += shift;
    return 0;
}

long KL_OEM_time_conv(kl_time_id *time_id, long ref, const char *ts, long *file_ref, double *start,
                      double *stop, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(oem_time_conv::kId, err, nullptr, 0, &ctx);
    if (ref < 0 || ref > 3)
        return KL_Store_function_error(&ctx, oem_time_conv::kInputTimeReferenceId, nullptr);
    // A missing time system is treated as an empty name, which matches none of the four and ends
    // in the error below. The comparison is exact, including upper case.
    const char *s = ts ? ts : "";
    if (std::strcmp(s, "UTC") == 0)
        *file_ref = KL_REF_UTC;
    else if (std::strcmp(s, "TAI") == 0)
        *file_ref = KL_REF_TAI;
    else if (std::strcmp(s, "GPS") == 0)
        *file_ref = KL_REF_GPS;
    else if (std::strcmp(s, "UT1") == 0)
        *file_ref = KL_REF_UT1;
    else
        return KL_Store_function_error(&ctx, oem_time_conv::kInputOemTimeReference, nullptr);
    kl_err_struct sub;
    if (*file_ref != ref) {
        if (KL_Get_time_in_ref(time_id, static_cast<int>(ref), static_cast<int>(*file_ref), *start,
                               start, &sub) < 0 ||
            KL_Get_time_in_ref(time_id, static_cast<int>(ref), static_cast<int>(*file_ref), *stop,
                               stop, &sub) < 0)
            return KL_Store_function_error(&ctx, oem_time_conv::kConvertingTimes, nullptr);
    }
    return 0;
}

// Compares the satellites of several files by their joined ids, so number and order count as well
// as the names. The first call hands its text to *kept, which the caller frees; later calls
// compare with it and free their own. The result is in same; the return value is -1 for lack of
// memory.
long KL_Sp3_satellite_set(const kd_sp3 *sp3, char **kept, long *same) {
    /* The satellite ids joined, in a block of their summed length (no container
     * that could throw). */
    std::size_t len = 0;
    for (int i = 0; i < sp3->num_sats; ++i)
        len += strnlen(sp3->sats[i].id, sizeof sp3->sats[i].id);
    char *text = static_cast<char *>(std::malloc(len + 1));
    if (!text) return -1;
    std::size_t at = 0;
    for (int i = 0; i < sp3->num_sats; ++i) {
        const std::size_t k = strnlen(sp3->sats[i].id, sizeof sp3->sats[i].id);
        std::memcpy(text + at, sp3->sats[i].id, k);
        at += k;
    }
    text[at] = '\0';
    if (!*kept) {
        *kept = text;
        *same = 1;
        return 0;
    }
    *same = std::strcmp(*kept, text) == 0 ? 1 : 0;
    std::free(text);
    return 0;
}

long KL_Load_sp3_orbit_file_list(long full, kl_time_id *time_id, long sat_id, long mode, long ref,
                                 double start, double stop, long n_files, char **files,
                                 long ext_kind, long *count, kd_osv_rec **list, kd_list *overlap,
                                 kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(load_sp3::kId, err, nullptr, 0, &ctx);
    kl_err_struct sub;
    *list = nullptr;
    *count = 0;
    char code[8] = {0};
    KL_Get_sat_sp3_code(sat_id, code);
    char *kept = nullptr;
    // kept is shared by the whole loop and is freed on whichever return is taken.
    struct Kept {
        char **p;
        ~Kept() { kd_free_array(p); }
    } kept_guard{&kept};
    long status = 0;
    for (long k = 0; k < n_files; ++k) {
        const char *name = files[k];
        kd_osv_read_config cfg{};
        const Setup setup =
            reader_setup<kd_sp3>(files[k], mode, ref, start, stop, ext_kind, time_id, kd_read_sp3,
                                 kd_free_sp3, KL_SP3_time_conv, &cfg);
        if (setup != Setup::kOk) {
            release(count, list);
            if (setup == Setup::kRead)
                return KL_Store_function_error(&ctx, load_sp3::kReadingFile, &name);
            return KL_Store_function_error(&ctx, load_sp3::kConvertingSp3TimeReference, nullptr);
        }
        long v[1] = {0};
        kd_sp3 sp3{};
        // Frees this file's data at the end of the pass, including the continue below; the records
        // wanted have been copied by then.
        struct Sp3 {
            kd_sp3 *s;
            ~Sp3() { kd_free_sp3(s); }
        } sp3_guard{&sp3};
        if (kd_read_sp3(files[k], &cfg, &sp3, v) < 0) {
            release(count, list);
            return KL_Store_function_error(&ctx, load_sp3::kReadingFile, &name);
        }
        int which = -1;
        for (int i = 0; i < sp3.num_sats && which < 0; ++i)
            if (std::strcmp(sp3.sats[i].id, code) == 0) which = i;
        // A file without the satellite is an error, whereas a satellite without records is passed
        // over below with a status. The error is given the number of satellites in the file.
        if (which < 0) {
            release(count, list);
            long ns = sp3.num_sats;
            return KL_Store_function_error(&ctx, load_sp3::kSp3SatelliteIdThere, &ns);
        }
        const kd_sp3_sat &sat = sp3.sats[which];
        if (sat.num_osv <= 0 || !sat.osv) {
            status = KL_Store_function_error(&ctx, load_sp3::kNoRecordsReadFile, &name);
            continue;
        }
        // A single file has nothing to be compared with. Files passed over for lack of records do
        // not take part in the comparison.
        if (n_files > 1) {
            long same = 0;
            if (KL_Sp3_satellite_set(&sp3, &kept, &same) != 0) {
                release(count, list);
                return KL_Store_function_error(&ctx, load_sp3::kMemory, nullptr);
            }
            if (!same) {
                release(count, list);
                return KL_Store_function_error(&ctx, load_sp3::kFilesDoNotHave, nullptr);
            }
        }
        if (KL_Overlapping_Files(full, sat.num_osv, k, sat.osv, count, list, overlap, &sub) < 0)
            return KL_Store_function_error(&ctx, load_sp3::kMemory, nullptr);
    }
    if (*count == 0) {
        release(count, list);
        return KL_Store_function_error(&ctx, load_sp3::kNoDataReadRequested, nullptr);
    }
    return status;
}

// Works as the SP3 loader does, but an OEM file is read as one list of state vectors, so there is
// no satellite to pick and no set to compare.
long KL_Load_oem_orbit_file_list(long full, kl_time_id *time_id, long mode, long ref, double start,
                                 double stop, long n_files, char **files, long ext_kind,
                                 long *count, kd_osv_rec **list, kd_list *overlap,
                                 kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(load_oem::kId, err, nullptr, 0, &ctx);
    kl_err_struct sub;
    *list = nullptr;
    *count = 0;
    long status = 0;
    for (long k = 0; k < n_files; ++k) {
        const char *name = files[k];
        kd_osv_read_config cfg{};
        const Setup setup =
            reader_setup<kd_oem>(files[k], mode, ref, start, stop, ext_kind, time_id, kd_read_oem,
                                 kd_free_oem, KL_OEM_time_conv, &cfg);
        // Nothing but the configuration exists at this point, so the list gathered from earlier
        // files is the one thing to release.
        if (setup != Setup::kOk) {
            release(count, list);
            if (setup == Setup::kRead)
                return KL_Store_function_error(&ctx, load_oem::kReadingFile, &name);
            return KL_Store_function_error(&ctx, load_oem::kConvertingOemTimeReference, nullptr);
        }
        long v[1] = {0};
        kd_oem oem{};
        if (kd_read_oem(files[k], &cfg, &oem, v) < 0) {
            kd_free_oem(&oem);
            release(count, list);
            return KL_Store_function_error(&ctx, load_oem::kReadingFile, &name);
        }
        // An empty file is passed over; the count test after the loop decides whether the load as
        // a whole failed.
        if (oem.num_osv <= 0 || !oem.osv) {
            kd_free_oem(&oem);
            status = KL_Store_function_error(&ctx, load_oem::kNoRecordsReadFile, &name);
            continue;
        }
        const long st =
            KL_Overlapping_Files(full, oem.num_osv, k, oem.osv, count, list, overlap, &sub);
        kd_free_oem(&oem);
        if (st < 0) return KL_Store_function_error(&ctx, load_oem::kReadingFile, &name);
    }
    if (*count == 0) {
        release(count, list);
        return KL_Store_function_error(&ctx, load_oem::kNoDataReadRequested, nullptr);
    }
    return status;
}

long KL_Load_orbit_file_list(long full, long sat_id, kl_time_id *time_id, long kind, long mode,
                             long ref, const double *time0, const double *time1, const long *orbit0,
                             const long *orbit1, long n_files, char **files, long *count,
                             kd_osv_rec **list, kd_list *overlap, long *doris_sum,
                             kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(load_orbit_file_list::kId, err, nullptr, 0, &ctx);
    kl_err_struct sub;
    double start = 0.0, stop = 0.0;
    // The limits are pointers and are followed just for the mode that uses them, so the other pair
    // may be null. Orbit numbers travel as doubles through the same two arguments.
    if (mode == 1) {
        start = *time0;
        stop = *time1;
    } else if (mode == 2) {
        start = static_cast<double>(*orbit0);
        stop = static_cast<double>(*orbit1);
    }
    long st = 0;
    // The error code is chosen together with the loader, so that one failure branch at the end can
    // name the kind of file.
    long code = load_orbit_file_list::kLoadingFroFiles;
    switch (kind) {
    case KD_INPUT_DORIS:
        code = load_orbit_file_list::kLoadingDorisFiles;
        st = KL_Load_doris_orbit_file_list(full, mode, ref, start, stop, n_files, files, 1, count,
                                           list, overlap, doris_sum, &sub);
        break;
    case KD_INPUT_PREDICTED:
    // Kind 27 shares the loader of the predicted files and differs in its error code. Both pass 0
    // for interp, where the default branch passes 1.
    case 27:
        code = kind == 27 ? load_orbit_file_list::kLoadingUserOsvFiles
                          : load_orbit_file_list::kLoadingPofFiles;
        st = KL_Load_default_orbit_file_list(full, mode, ref, start, stop, n_files, files, 0, count,
                                             list, overlap, &sub);
        break;
    case KD_INPUT_SP3:
        code = load_orbit_file_list::kLoadingSp3Files;
        st = KL_Load_sp3_orbit_file_list(full, time_id, sat_id, mode, ref, start, stop, n_files,
                                         files, 0, count, list, overlap, &sub);
        break;
    case KD_INPUT_OEM:
        code = load_orbit_file_list::kLoadingOemFiles;
        st = KL_Load_oem_orbit_file_list(full, time_id, mode, ref, start, stop, n_files, files, 0,
                                         count, list, overlap, &sub);
        break;
    default:
        st = KL_Load_default_orbit_file_list(full, mode, ref, start, stop, n_files, files, 1, count,
                                             list, overlap, &sub);
        break;
    }
    if (st < 0) {
        release(count, list);
        return KL_Store_function_error(&ctx, code, nullptr);
    }
    // A status that is not negative is passed on unchanged, so the caller still learns that a file
    // was passed over.
    return st;
}

// Picks a run of records without copying: first points into s and lives as long as s does. g asks
// for extra records on each side, cut at the ends of the array. Modes other than 1 and 2 take the
// whole array.
void KL_Select_osv_window(long ref, long mode, long g, double start, double stop, long n,
                          const kd_osv_rec *s, long *n_sel, const kd_osv_rec **first) {
    *n_sel = 0;
    *first = s;
    if (n <= 0) return;
    if (mode != 1 && mode != 2) {
        *n_sel = n;
        return;
    }
    /* A GPS window is compared in TAI shifted by TAI-GPS. */
    auto key = [&](const kd_osv_rec &r) {
        if (mode == 2) return static_cast<double>(r.abs_orbit);
        if (ref == 3) return r.tai - kTaiGps / 86400.0;
        return scale_time(r, ref);
    };
    // a is the first record at or after start. If the array ends before the window begins, the
    // selection stays empty, with no margin added.
    long a = 0;
    while (a < n && key(s[a]) < start)
        ++a;
    if (a == n) return;
    const long lo = a - g > 0 ? a - g : 0;
    // b is the first record past stop and is itself part of the selection. With keys 0 to 9, a
    // window 2.5 to 5.5 and g = 0, a is 3, b is 6 and records 3 to 6 are taken.
    long b = a;
    while (b < n && !(key(s[b]) > stop))
        ++b;
    long hi = 0;
    if (b + g >= n) {
        hi = n - 1;
    } else {
        hi = b + g;
        // When the first record is already past the window, one record less is taken: with g = 0
        // the selection is then empty, with g = 4 it is records 0 to 3.
        if (mode == 1 && b == 0) hi -= 1;
        // In an orbit window the last record may belong to the orbit just after stop, not to a
        // later one. For stop = 5 a record of orbit 6 stays and one of orbit 8 is dropped.
        if (mode == 2 && key(s[b + g]) > stop + 1.0) hi -= 1;
    }
    if (hi < lo) return;
    *first = s + lo;
    *n_sel = hi - lo + 1;
}

// The counterpart of KL_Load_orbit_file_list for data already read: the window is cut here and not
// by a file reader. Items stay the caller's and the chosen records are copied into the list.
long KL_Load_init_list(long full, long sat_id, long kind, long mode, long ref, double time0,
                       double time1, long orbit0, long orbit1, long n_items,
                       const kd_input_data *items, long *count, kd_osv_rec **list, kd_list *overlap,
                       kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(load_init_list::kId, err, nullptr, 0, &ctx);
    *list = nullptr;
    *count = 0;
    double start = 0.0, stop = 0.0;
    if (mode == 1) {
        start = time0;
        stop = time1;
    } else if (mode == 2) {
        start = static_cast<double>(orbit0);
        stop = static_cast<double>(orbit1);
    }
    // The same rule as for DORIS files, so that both ways of loading accept the same requests.
    if (kind == KD_INPUT_DORIS && mode == 1 && ref != KL_REF_UTC)
        return KL_Store_function_error(&ctx, load_init_list::kInputTimeReferenceUtc, nullptr);
    // Four records beyond each end of the window, except for predicted and kind 27 data, which
    // take no margin.
    long margin = 4;
    if (kind == KD_INPUT_PREDICTED || kind == 27) margin = 0;
    char code[8] = {0};
    if (kind == KD_INPUT_SP3) KL_Get_sat_sp3_code(sat_id, code);
    long status = 0;
    for (long i = 0; i < n_items; ++i) {
        const kd_input_data &it = items[i];
        long n = 0;
        const kd_osv_rec *osv = nullptr;
        switch (it.type) {
        case KD_ORBIT_FILE_TYPE:
            n = it.data.orbit_file.num_osv;
            osv = it.data.orbit_file.osv;
            break;
        case KD_USER_OSV_LIST_TYPE:
            n = it.data.user.num_osv;
            osv = it.data.user.osv;
            break;
        case KD_DORIS_TYPE:
            n = it.data.doris.num_osv;
            osv = it.data.doris.osv;
            break;
        case KD_OEM_TYPE:
            n = it.data.oem.num_osv;
            osv = it.data.oem.osv;
            break;
        case KD_SP3_TYPE: {
            const kd_sp3 &sp3 = it.data.sp3;
            int which = -1;
            for (int k = 0; k < sp3.num_sats && which < 0; ++k)
                if (std::strcmp(sp3.sats[k].id, code) == 0) which = k;
            if (which < 0) {
                release(count, list);
                long ns = sp3.num_sats;
                return KL_Store_function_error(&ctx, load_init_list::kSp3SatelliteIdThere, &ns);
            }
            n = sp3.sats[which].num_osv;
            osv = sp3.sats[which].osv;
            break;
        }
        // A type not listed leaves osv null, so the item is passed over below like one without
        // records.
        default:
            break;
        }
        long n_sel = 0;
        const kd_osv_rec *sel = nullptr;
        if (osv) KL_Select_osv_window(ref, mode, margin, start, stop, n, osv, &n_sel, &sel);
        if (n_sel <= 0) {
            // Items are numbered from 1 in the message.
            long number = i + 1;
            status = KL_Store_function_error(&ctx, load_init_list::kNoRecordsReadFile, &number);
            continue;
        }
        // The place of the join is found in UT1 and without a tolerance, unlike in
        // KL_Overlapping_Files. From there on the new records replace the old ones in the same
        // way.
        long m = 0;
        while (m < *count && (*list)[m].ut1 < sel[0].ut1)
            ++m;
        if (full == 1) keep_overlap(overlap, i, *list, m, *count);
        // sel points into the item and not into the list, so it stays valid when the list is moved
        // by realloc.
        if (!join(m, n_sel, sel, count, list)) {
            release(count, list);
            return KL_Store_function_error(&ctx, load_init_list::kMemory, nullptr);
        }
    }
    if (*count == 0) {
        release(count, list);
        return KL_Store_function_error(&ctx, load_init_list::kNoDataInputStructure, nullptr);
    }
    return status;
}

long KL_Time_corr_init(long model, long n, const kd_osf_rec *osf, const kd_osv_rec *osv, long ref,
                       kl_time_id_rec *rec, double *val_start, double *val_stop,
                       kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(time_corr_init::kId, err, nullptr, 0, &ctx);
    kl_err_struct sub;
    // The scenario model takes its times from the ascending nodes in osf and stays valid up to
    // KL_TIME_MAX_DAY; the other models use osv and end at their last record.
    const bool scenario = model == KL_TIME_MODEL_SCENARIO;
    if (n < 1 || (scenario ? !osf : !osv))
        return KL_Store_function_error(&ctx, time_corr_init::kMemory, nullptr);
    // An earlier table is discarded, not merged: unlike the bulletin loader, this function starts
    // the record afresh.
    kd_free_array(&rec->time_corr);
    kd_free_array(&rec->pole);
    rec->num_rec = 0;
    auto *c = static_cast<kl_time_correlation *>(
        std::calloc(static_cast<std::size_t>(n), sizeof(kl_time_correlation)));
    if (!c) return KL_Store_function_error(&ctx, time_corr_init::kMemory, nullptr);
    rec->time_corr = c;
    rec->num_rec = n;
    for (long i = 0; i < n; ++i) {
        if (scenario) {
            c[i].tai = osf[i].anx_tai;
            c[i].ut1 = osf[i].anx_ut1;
            c[i].utc = osf[i].anx_utc;
        } else {
            c[i].tai = osv[i].tai;
            c[i].ut1 = osv[i].ut1;
            c[i].utc = osv[i].utc;
        }
        // The difference of two day counts carries rounding noise, for example 36.9999999 s, and
        // TAI-UTC is a whole number, so it is rounded. TAI-UT1 has a real fraction and is left
        // alone.
        c[i].tai_utc = round_away((c[i].tai - c[i].utc) * 86400.0);
        c[i].tai_ut1 = (c[i].tai - c[i].ut1) * 86400.0;
        c[i].tai_gps = kTaiGps;
    }
    rec->leap_sign = 0;
    rec->leap_utc = 0.0;
    rec->leap_tai = 0.0;
    // As with the bulletins, the last jump in the table is the one that stays in the leap fields.
    // The offsets are whole seconds here, so a step is at least 1.
    for (long i = 0; i + 1 < n; ++i) {
        const double jump = c[i + 1].tai_utc - c[i].tai_utc;
        if (std::fabs(jump) <= 0.5) continue;
        long utc = KL_REF_UTC;
        double t = c[i + 1].utc, leap = 0.0;
        if (KL_Leap_second_utc_time(&utc, &t, &leap, &sub) < 0)
            return KL_Store_function_error(&ctx, time_corr_init::kNotComputeLeapSecond, nullptr);
        rec->leap_sign = jump > 0.0 ? 1 : -1;
        rec->leap_utc = leap;
        // The offset just before the leap: for TAI-UTC going from 36 to 37, leap_tai is leap + 36
        // s. One second is taken off, not the whole jump, so records spanning two leap seconds
        // still refer to the later one.
        rec->leap_tai = leap + (c[i + 1].tai_utc - static_cast<double>(rec->leap_sign)) / 86400.0;
    }
    /* Every record's TAI-GPS is kTaiGps (set above). */
    *val_start = KL_Time_corr_in_ref(&c[0], ref);
    *val_stop =
        scenario ? static_cast<double>(KL_TIME_MAX_DAY) : KL_Time_corr_in_ref(&c[n - 1], ref);
    // Orbit data has no pole coordinates; the table is zero-filled with one entry per record, so
    // that both tables keep the same length.
    auto *p = static_cast<kl_pole_record *>(
        std::calloc(static_cast<std::size_t>(n), sizeof(kl_pole_record)));
    if (!p) return KL_Store_function_error(&ctx, time_corr_init::kMemory, nullptr);
    rec->pole = p;
    return 0;
}

} // extern "C"
