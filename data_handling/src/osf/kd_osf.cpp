/* Reader of orbit scenario files. */
#include "kd_osf.h"

#include "kd_common.h"
#include "kelvo_file_handling.h"
#include "osf_ids.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

namespace read_osf = kelvo::kd::read_osf;
namespace read_xml_osf_rec = kelvo::kd::read_xml_osf_rec;
namespace read_xml_osf_orbit = kelvo::kd::read_xml_osf_orbit;
namespace read_xml_osf_cycle = kelvo::kd::read_xml_osf_cycle;
namespace read_mlst_nonlinear_drift = kelvo::kd::read_mlst_nonlinear_drift;
namespace read_osf_time = kelvo::kd::read_osf_time;

// Loads an orbit scenario file into a kd_osf, an array with one record per orbit change.
// kd_read_osf opens the parser and hands over to read_parsed_osf, which checks the header's time
// reference, finds the list and its count, then calls KD_Read_xml_osf_rec for each entry. That one
// runs the orbit, cycle, nonlinear drift and time readers in turn on the same parser and record;
// the cycle reader must come before the drift reader, which may change the drift_mode it sets. On
// failure the records and the parsed document are released; after success the caller frees the
// records with kd_free_osf.
constexpr long kPathSize = 4096;
/* Amplitudes and quadratic terms at or below this are taken as no drift. */
constexpr double kDriftThreshold = 1e-6;

std::string format(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
// Measures first, then writes: the first vsnprintf returns the length without storing anything,
// the second fills a string of exactly that size. A formatting error (negative length) gives an
// empty string.
std::string format(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    va_list copy;
    // vsnprintf uses up the argument list it is given, so the measuring pass works on a copy and
    // ap stays fresh for the writing pass.
    va_copy(copy, ap);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string s(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(&s[0], s.size() + 1, fmt, ap);
    va_end(ap);
    return s;
}

/* Readers of one value at a path; false when the read failed. */
bool read_long(long *fd, const std::string &path, long *value) {
    long st = 0;
    kf_tree_path_read_integer_node_value(fd, path.c_str(), value, &st);
    return st >= 0;
}

bool read_real(long *fd, const std::string &path, double *value) {
    long st = 0;
    kf_tree_path_read_real_node_value(fd, path.c_str(), value, &st);
    return st >= 0;
}

bool read_text(long *fd, const std::string &path, std::string &value) {
    long st = 0;
    char *text = nullptr;
    kf_tree_path_read_string_element_value(fd, path.c_str(), &text, &st);
    // A null text counts as a failure even when the status is good, since the assignment below
    // would read through it. On failure value keeps its old content.
    const bool ok = st >= 0 && text != nullptr;
    if (ok) value = text;
    std::free(text);
    return ok;
}

/* True when an element is found at the path (it becomes the current node). */
bool node_exists(long *fd, const std::string &path) {
    long st = 0;
    kf_tree_go_to_path_node(fd, path.c_str(), &st);
    return st >= 0;
}

/* Stores code 0 of a record reader with the failing path (or text) as its
 * parameter. The error structure, which belongs to the caller, only borrows the
 * text, so each reader keeps its last one alive in this thread until its next
 * failure. */
long fail_with_path(kd_err_data &ctx, const std::string &path) {
    // The slot index below is the distance of a reader's id from the first one (107 to 110 give 0
    // to 3), so the four ids must stay consecutive.
    static_assert(read_osf_time::kId - read_xml_osf_orbit::kId == 3,
                  "one kept text per record reader");
    static_assert(read_xml_osf_orbit::kElement == 0 && read_xml_osf_cycle::kElement == 0 &&
                      read_mlst_nonlinear_drift::kElement == 0 && read_osf_time::kElement == 0,
                  "the record readers share the code of a failed element");
    thread_local std::string kept[4];
    std::string &k = kept[static_cast<std::size_t>(ctx.func_id - read_xml_osf_orbit::kId) % 4];
    k = path;
    const char *p = k.c_str();
    return KD_Store_function_error(&ctx, read_xml_osf_orbit::kElement, &p);
}

// Nulling the pointer lets a record be freed twice without harm, as happens when
// KD_Read_xml_osf_rec clears a failed record and kd_free_osf passes over it again.
void free_harmonics(kd_osf_rec &rec) {
    std::free(rec.nonlinear_drift.harmonics);
    rec.nonlinear_drift.harmonics = nullptr;
}

} // namespace

extern "C" {

// Fills the four orbit numbers of the i-th Orbit_Change, stopping at the first that cannot be
// read; those before it are already stored. i counts from 1, as the paths do: for i = 2 the first
// path ends in "Orbit_Change[2]/Orbit/Absolute_Orbit".
long KD_Read_xml_osf_orbit(long *fd, long i, const char *list_path, kd_osf_rec *rec,
                           kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(read_xml_osf_orbit::kId, err, nullptr, 0, &ctx);
    struct {
        const char *name;
        long *field;
    } const items[] = {{"Absolute_Orbit", &rec->abs_orbit},
                       {"Relative_Orbit", &rec->rel_orbit},
                       {"Cycle_Number", &rec->cycle_number},
                       {"Phase_Number", &rec->phase_number}};
    for (const auto &it : items) {
        const std::string path =
            format("%s/%s[%ld]/%s/%s", list_path, "Orbit_Change", i, "Orbit", it.name);
        if (!read_long(fd, path, it.field)) return fail_with_path(ctx, path);
    }
    return 0;
}

long KD_Read_xml_osf_cycle(long *fd, long i, const char *list_path, kd_osf_rec *rec,
                           kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(read_xml_osf_cycle::kId, err, nullptr, 0, &ctx);
    const auto path = [&](const char *item) {
        return format("%s/%s[%ld]/%s/%s", list_path, "Orbit_Change", i, "Cycle", item);
    };
    std::string p = path("Repeat_Cycle");
    if (!read_long(fd, p, &rec->repeat_cycle)) return fail_with_path(ctx, p);
    p = path("Cycle_Length");
    if (!read_long(fd, p, &rec->cycle_length)) return fail_with_path(ctx, p);
    p = path("ANX_Longitude");
    if (!read_real(fd, p, &rec->anx_longitude)) return fail_with_path(ctx, p);

    p = path("MLST");
    std::string mlst;
    long h, m, s, u;
    // All four numbers must be matched, so a text without a fraction is refused. "10:30:15.500000"
    // gives 10, 30, 15 and 500000, which the formula below turns into 10 + (30 + 15.5 / 60) / 60 =
    // 10.504306 hours.
    if (!read_text(fd, p, mlst) ||
        std::sscanf(mlst.c_str(), "%2ld:%2ld:%2ld.%6ld", &h, &m, &s, &u) != 4)
        return fail_with_path(ctx, p);
    /* The digits after the point count microseconds. */
    rec->mlst = static_cast<double>(h) +
                (static_cast<double>(m) +
                 (static_cast<double>(s) + static_cast<double>(u) / 1000000.0) / 60.0) /
                    60.0;

    p = path("MLST_Drift");
    if (!read_real(fd, p, &rec->mlst_drift)) return fail_with_path(ctx, p);
    // Each record starts as linear drift; KD_Read_mlst_nonlinear_drift may change this to 2
    // afterwards, and running this reader after it would wipe that out.
    rec->drift_mode = 0;
    return 0;
}

// The whole block is optional: the defaults go in first, so without it the record has no quadratic
// term and no harmonics, and success is returned. Once the block is there, its items are
// mandatory. On failure, terms already allocated stay in rec for the caller to free.
long KD_Read_mlst_nonlinear_drift(long *fd, long i, const char *list_path, kd_osf_rec *rec,
                                  kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(read_mlst_nonlinear_drift::kId, err, nullptr, 0, &ctx);
    kd_mlst_nonlinear_drift &d = rec->nonlinear_drift;
    d.linear_approx_validity = 99999;
    d.quadratic_term = 0.0;
    d.num_harmonics = 0;
    // Overwrites the pointer without freeing it, so rec must not own terms from an earlier
    // reading.
    d.harmonics = nullptr;

    const char *const kBlock = "MLST_Nonlinear_Drift";
    const std::string block =
        format("%s/%s[%ld]/%s/%s", list_path, "Orbit_Change", i, "Cycle", kBlock);
    long st = 0;
    kf_tree_go_to_path_node(fd, block.c_str(), &st);
    // Must come before the general test: only a missing node may pass as success, while another
    // negative status is a real failure.
    if (st == KF_ERR_NOT_FOUND) return 0; /* a linear drift only */
    if (st < 0) return fail_with_path(ctx, block);

    const auto item = [&](const char *name) {
        return format("%s/%s[%ld]/%s/%s/%s", list_path, "Orbit_Change", i, "Cycle", kBlock, name);
    };
    std::string p = item("Linear_Approx_Validity");
    if (!read_long(fd, p, &d.linear_approx_validity)) return fail_with_path(ctx, p);
    p = item("Quadratic_Term");
    if (!read_real(fd, p, &d.quadratic_term)) return fail_with_path(ctx, p);
    p = format("%s/%s[%ld]/%s/%s/%s/@%s", list_path, "Orbit_Change", i, "Cycle", kBlock,
               "Harmonics_Terms", "num");
    long num = 0;
    if (!read_long(fd, p, &num) || num < 0) return fail_with_path(ctx, p);
    if (num > 0) {
        /* The count comes from the file: the last term must be there before
         * room is made for all of them. */
        p = format("%s/%s[%ld]/%s/%s/%s/%s[%ld]", list_path, "Orbit_Change", i, "Cycle", kBlock,
                   "Harmonics_Terms", "Harmonic_Term", num);
        if (!node_exists(fd, p)) return fail_with_path(ctx, p);
        d.harmonics = static_cast<kd_harmonic_term *>(
            std::calloc(static_cast<std::size_t>(num), sizeof(kd_harmonic_term)));
        if (d.harmonics == nullptr)
            return KD_Store_function_error(&ctx, read_mlst_nonlinear_drift::kMemory, nullptr);
        // Set only once the array exists, so that a count above zero goes with a non-null pointer;
        // KD_Copy_osf_rec refuses a record that breaks this.
        d.num_harmonics = num;
    }

    for (long j = 1; j <= num; ++j) {
        kd_harmonic_term &term = d.harmonics[j - 1];
        const auto term_item = [&](const char *name) {
            return format("%s/%s[%ld]/%s/%s/%s/%s[%ld]/%s", list_path, "Orbit_Change", i, "Cycle",
                          kBlock, "Harmonics_Terms", "Harmonic_Term", j, name);
        };
        /* The reference time's "time_ref" must be there; its value is not acted
         * upon (the times are taken as UT1, like the file's). */
        p = format("%s/%s[%ld]/%s/%s/%s/%s[%ld]/%s/@%s", list_path, "Orbit_Change", i, "Cycle",
                   kBlock, "Harmonics_Terms", "Harmonic_Term", j, "Reference_Time", "time_ref");
        std::string time_ref;
        if (!read_text(fd, p, time_ref)) return fail_with_path(ctx, p);
        p = term_item("Reference_Time");
        std::string text;
        if (!read_text(fd, p, text)) return fail_with_path(ctx, p);
        long ref;
        kd_err_struct time_err;
        if (KD_Get_proc_time(text.c_str(), &ref, &term.reference_time, &time_err) != 0)
            return KD_Store_function_error(&ctx, read_mlst_nonlinear_drift::kMemory, nullptr);
        p = term_item("Period");
        if (!read_real(fd, p, &term.period)) return fail_with_path(ctx, p);
        p = term_item("Amplitude_Sin");
        if (!read_real(fd, p, &term.amplitude_sin)) return fail_with_path(ctx, p);
        p = term_item("Amplitude_Cos");
        if (!read_real(fd, p, &term.amplitude_cos)) return fail_with_path(ctx, p);
    }

    // The mode follows from the size of the terms, not from their presence: a quadratic term of 0
    // with amplitudes of 5e-7 leaves drift_mode at 0, while a single amplitude of -0.002 is enough
    // for 2. Small terms stay in the record either way.
    bool nonlinear = std::fabs(d.quadratic_term) > kDriftThreshold;
    for (long j = 0; j < d.num_harmonics; ++j)
        if (std::fabs(d.harmonics[j].amplitude_sin) > kDriftThreshold ||
            std::fabs(d.harmonics[j].amplitude_cos) > kDriftThreshold)
            nonlinear = true;
    if (nonlinear) rec->drift_mode = 2;
    return 0;
}

// tag serves twice, as the last element of the path and to choose the field. Anything but "TAI" or
// "UTC" lands in anx_ut1, so callers must pass only the three known tags.
long KD_Read_osf_time(long *fd, long i, const char *list_path, const char *tag, kd_osf_rec *rec,
                      kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(read_osf_time::kId, err, nullptr, 0, &ctx);
    const std::string path =
        format("%s/%s[%ld]/%s/%s", list_path, "Orbit_Change", i, "Time_of_ANX", tag);
    std::string text;
    if (!read_text(fd, path, text)) return fail_with_path(ctx, path);
    long ref;
    double t;
    kd_err_struct time_err;
    if (KD_Get_proc_time(text.c_str(), &ref, &t, &time_err) != 0) return fail_with_path(ctx, text);
    if (std::strcmp(tag, "TAI") == 0)
        rec->anx_tai = t;
    else if (std::strcmp(tag, "UTC") == 0)
        rec->anx_utc = t;
    else
        rec->anx_ut1 = t;
    return 0;
}

// Runs the part readers in a fixed order and stops at the first failure. Their own errors stay in
// the local part_err; the caller's err gets one code whose text is "TAG" for the first three
// parts, or else the failing time tag.
long KD_Read_xml_osf_rec(long *fd, long i, const char *list_path, kd_osf_rec *rec,
                         kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(read_xml_osf_rec::kId, err, nullptr, 0, &ctx);
    // Set before the first reader runs: if the orbit or cycle part fails, free_harmonics below
    // would otherwise be given whatever pointer the record held.
    rec->nonlinear_drift.harmonics = nullptr;
    kd_err_struct part_err;
    const char *failed = nullptr;
    if (KD_Read_xml_osf_orbit(fd, i, list_path, rec, &part_err) != 0 ||
        KD_Read_xml_osf_cycle(fd, i, list_path, rec, &part_err) != 0 ||
        KD_Read_mlst_nonlinear_drift(fd, i, list_path, rec, &part_err) != 0)
        failed = "TAG";
    else
        for (const char *tag : {"TAI", "UTC", "UT1"})
            if (KD_Read_osf_time(fd, i, list_path, tag, rec, &part_err) != 0) {
                failed = tag;
                break;
            }
    if (failed != nullptr) {
        free_harmonics(*rec);
        rec->nonlinear_drift.num_harmonics = 0;
        return KD_Store_function_error(&ctx, read_xml_osf_rec::kElement, &failed);
    }
    return 0;
}

void kd_free_osf(kd_osf *osf) {
    if (osf == nullptr) return;
    if (osf->osf_rec != nullptr) {
        // The harmonics go first, as their pointers live inside the records. Records not yet read
        // hold a null pointer from calloc, so a half-filled list can be released too.
        for (long k = 0; k < osf->num_rec; ++k)
            free_harmonics(osf->osf_rec[k]);
        std::free(osf->osf_rec);
    }
    osf->osf_rec = nullptr;
    osf->num_rec = 0;
}

// Deep copy: dst gets its own harmonic array, so each record is freed on its own. Returns -1, with
// dst untouched, when the allocation fails or src claims terms but has no array. Terms that dst
// owned before are not freed here.
long KD_Copy_osf_rec(const kd_osf_rec *src, kd_osf_rec *dst) {
    const long n = src->nonlinear_drift.num_harmonics;
    kd_harmonic_term *terms = nullptr;
    if (n > 0) {
        if (src->nonlinear_drift.harmonics == nullptr) return -1;
        terms = static_cast<kd_harmonic_term *>(
            std::malloc(static_cast<std::size_t>(n) * sizeof(kd_harmonic_term)));
        if (terms == nullptr) return -1;
        std::memcpy(terms, src->nonlinear_drift.harmonics,
                    static_cast<std::size_t>(n) * sizeof(kd_harmonic_term));
    }
    *dst = *src;
    // The assignment above has just copied src's pointer; replacing it prevents two owners of one
    // array. With no terms it becomes null.
    dst->nonlinear_drift.harmonics = terms;
    return 0;
}

} // extern "C"

namespace {

/* The reading of kd_read_osf once the document is parsed; releases the document
 * on every exit (a std::bad_alloc leaves it to the caller). */
long read_parsed_osf(kf_file_descriptor &fd, kd_osf *osf, kd_err_data &ctx) {
    long st = 0;
    long status = 0;
    /* Every exit after the parse releases the document and, on error, the records. */
    const auto fail = [&](long code, const char *param) {
        long s = param ? KD_Store_function_error(&ctx, code, &param)
                       : KD_Store_function_error(&ctx, code, nullptr);
        // Works at every stage: osf_rec is null until the allocation below, so an early failure
        // has no records to free.
        kd_free_osf(osf);
        long cst = 0;
        kf_tree_cleanup_parser(&fd, &cst);
        return s;
    };

    const long version = KD_Detect_format_version(&fd);
    const char *root = KD_Root_name(version);
    const char *header = KD_Header_name(version);

    kf_tree_go_to_element_node(&fd, "Variable_Header", &st);
    if (st < 0) return fail(read_osf::kNoVariableHeader, nullptr);
    kf_tree_go_to_next_element_node(&fd, &st);
    if (st < 0) return fail(read_osf::kParser, nullptr);
    char *first = nullptr;
    kf_tree_get_current_element_name(&fd, &first, &st);
    if (st < 0 || first == nullptr) {
        std::free(first);
        return fail(read_osf::kElement, "");
    }
    const bool has_time_ref = std::strcmp(first, "Time_Reference") == 0;
    std::free(first);
    if (has_time_ref) {
        const std::string path =
            format("/%s/%s/%s/%s", root, header, "Variable_Header", "Time_Reference");
        std::string value;
        if (!read_text(&fd, path, value)) return fail(read_osf::kElement, path.c_str());
        if (value != "UT1") return fail(read_osf::kTimeRef, nullptr);
    } else {
        // A missing time reference does not stop the reading: the message table marks it as a
        // warning, and status carries it to the final return.
        status = KD_Store_function_error(&ctx, read_osf::kNoTimeRef, nullptr);
    }

    const std::string data_block = format("/%s/%s", root, "Data_Block");
    kf_tree_go_to_path_node(&fd, data_block.c_str(), &st);
    if (st < 0) return fail(read_osf::kNoDataBlock, nullptr);
    char *type = nullptr;
    kf_tree_read_string_attribute(&fd, "Data_Block", "type", &type, &st);
    if (st < 0 || type == nullptr) {
        std::free(type);
        return fail(read_osf::kDataBlockAttribute, nullptr);
    }
    const bool is_xml = std::strcmp(type, "xml") == 0;
    std::free(type);
    if (!is_xml) return fail(read_osf::kAttribute, nullptr);

    const std::string count_path = format("./%s/@%s", "List_of_Orbit_Changes", "count");
    long count = 0;
    if (!read_long(&fd, count_path, &count)) return fail(read_osf::kElement, count_path.c_str());
    if (count < 1) return fail(read_osf::kNegativeSize, nullptr);

    std::vector<char> list_path(kPathSize);
    // The record paths are built on the position where reading the count left the parser, so
    // nothing may move it between the two calls.
    kf_tree_get_path(&fd, list_path.data(), kPathSize, &st);
    if (st < 0) return fail(read_osf::kElement, list_path.data());
    /* The count comes from the file: a list shorter than it is reported as the
     * record that cannot be read, before room is made for all of them. */
    if (!node_exists(&fd, format("%s/%s[%ld]", list_path.data(), "Orbit_Change", count)))
        return fail(read_osf::kElement, list_path.data());

    // Allocates two zeroed records more than num_rec reports; for a count of 3 the array has five.
    osf->osf_rec = static_cast<kd_osf_rec *>(
        std::calloc(static_cast<std::size_t>(count) + 2, sizeof(kd_osf_rec)));
    if (osf->osf_rec == nullptr) return fail(read_osf::kMemory, nullptr);
    osf->num_rec = count;

    for (long i = 1; i <= count; ++i) {
        kd_osf_rec &rec = osf->osf_rec[i - 1];
        rec.rec_mode = 2;
        kd_err_struct rec_err;
        // When one record fails, those read before it are dropped as well: the caller gets the
        // full list or none.
        if (KD_Read_xml_osf_rec(&fd, i, list_path.data(), &rec, &rec_err) != 0)
            return fail(read_osf::kElement, list_path.data());
    }

    long cst = 0;
    kf_tree_cleanup_parser(&fd, &cst);
    return status;
}

} // namespace

extern "C" long kd_read_osf(const char *file_name, kd_osf *osf, long *ierr) {
    kd_err_struct err;
    kd_err_data ctx;
    KD_Init_err_data(read_osf::kId, &err, ierr, 1, &ctx);
    if (!osf) return KD_Store_function_error(&ctx, read_osf::kParser, nullptr);
    // Cleared before the parser starts, so that osf is a valid empty list after an early return
    // and can be given to kd_free_osf.
    osf->num_rec = 0;
    osf->osf_rec = nullptr;

    long st = 0;
    kf_file_descriptor fd = kf_tree_init_parser(file_name, &st);
    if (st < 0) return KD_Store_function_error(&ctx, read_osf::kParser, nullptr);
    try {
        // Building the paths allocates strings and may throw. The exception must not cross the C
        // interface, so it is caught here and turned into the memory code, after the same cleanup
        // that fail does.
        return read_parsed_osf(fd, osf, ctx);
    } catch (const std::bad_alloc &) {
        kd_free_osf(osf);
        long cst = 0;
        kf_tree_cleanup_parser(&fd, &cst);
        return KD_Store_function_error(&ctx, read_osf::kMemory, nullptr);
    }
}
