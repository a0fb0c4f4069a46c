/* XML attitude files: reading, decimation, joining and cutting of attitude lists. */
#include "kd_attitude.h"
#include "kd_guards.h"
#include "kd_fhr.h"

#include "kd_common.h"
#include "kd_decimate.h"
#include "kd_err.h"
#include "kelvo_data_handling.h"
#include "kelvo_file_handling.h"
#include "attitude_ids.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

namespace read_att = kelvo::kd::read_att;
namespace attitude_file_decimate = kelvo::kd::attitude_file_decimate;

// Loads attitude records (times with quaternions or three angles) from XML, and thins, joins or
// trims such lists in memory. The reader walks the document in tag order, settles data type and
// frame, allocates the record array, then fills and checks it. Decimation copies selected records
// into a second list and derives the validity interval of that result, while appending and cutting
// replace the array inside the list they are given. A record array is heap memory owned by the
// kd_att that points to it, and kd_free_att gives it back. The list operations rely on records in
// ascending time.
constexpr long kWords = 1;

struct FrameName {
    const char *name;
    int code;
};

// Codes run from 1 to 16, which leaves -1 free to report an unknown name.
constexpr FrameName kFrames[] = {
    {"BM2000", 1},
    {"HM2000", 2},
    {"GM2000", 3},
    {"MEAN_DATE", 4},
    {"TRUE_DATE", 5},
    {"PSEUDO_RORAZ_FIXED", 6},
    {"RORAZ_FIXED", 7},
    {"LIF", 8},
    {"BM1950", 9},
    {"GALACTIC", 10},
    {"SATELLITE_ACTUAL", 11},
    {"QUASI_MEAN_DATE", 12},
    {"PSEUDO_TRUE_DATE", 13},
    {"TOPOCENTRIC", 14},
    {"SATELLITE", 15},
    {"SATELLITE_RELATIVE", 16},
};

// Order matters: the file type stored in a kd_att is the position here plus 1, so "Sat_Attitude"
// becomes 2 and 0 is left to mean no match.
constexpr const char *kFileTypes[] = {"Sat_Nominal_Attitude", "Sat_Attitude", "Instr_Attitude"};

/* Limit of |modulus - 1| of a quaternion as written in the file. */
constexpr double kModulusTolerance = 1e-6;
/* Targets within this distance of the last record time are not tried (0.1 us). */
constexpr double kSameTime = 1.157e-12;

/* A parsed document, released when the reader leaves. */
using Document = kelvo::kd::XmlDocument;

/* Reads the next element of that name as a text; false when it cannot be read. */
bool read_text(kf_file_descriptor *fd, const char *name, std::string *out) {
    // The text comes back as heap memory, so it is copied into out and freed on both outcomes. On
    // failure out keeps its former content.
    char *value = nullptr;
    long st = 0;
    kf_tree_read_string_element_value(fd, name, &value, &st);
    const bool ok = st == 0 && value != nullptr;
    if (ok) *out = value;
    std::free(value);
    return ok;
}

/* As read_text, but the current node is restored when the element is not found. */
bool try_read_text(kf_file_descriptor *fd, const char *name, std::string *out) {
    // The path is saved before the search so that, after a miss, another tag can be tried from the
    // same node. The reader depends on this when it looks for one frame tag and then for its older
    // form.
    char path[KF_PATH_BUFFER_SIZE];
    long st = 0;
    kf_tree_get_path(fd, path, sizeof path, &st);
    const bool have_path = st == 0;
    if (read_text(fd, name, out)) return true;
    if (have_path) kf_tree_go_to_path_node(fd, path, &st);
    return false;
}

// A null pointer with a zero count is the empty state, so releasing the same list twice is
// harmless.
void release(kd_att *att) {
    std::free(att->att_rec);
    att->att_rec = nullptr;
    att->num_rec = 0;
}

} // namespace

extern "C" {

// Exact, case-sensitive lookup; a null or unlisted name gives -1, which the reader turns into a
// frame error.
int KD_Att_frame_code(const char *name) {
    if (name == nullptr) return -1;
    for (const FrameName &f : kFrames) {
        if (std::strcmp(f.name, name) == 0) return f.code;
    }
    return -1;
}

void kd_free_att(kd_att *att) {
    if (att != nullptr) release(att);
}

static long read_att_unguarded(const char *file_name, kd_att *att, long *ierr) {
    kd_err_struct err;
    kd_err_data ctx;
    KD_Init_err_data(read_att::kId, &err, ierr, kWords, &ctx);
    // The list is emptied before anything can fail, because the error path frees att_rec. Records
    // already held by att are not freed here, so the caller releases them first.
    att->num_rec = 0;
    att->att_rec = nullptr;

    long status = 0;
    /* Stores a code; on an error the records are released and -1 returned. */
    auto store = [&](long code, const void *param) {
        const long severity = KD_Store_function_error(&ctx, code, param);
        if (severity < 0) release(att);
        if (severity != 0) status = severity;
        return severity;
    };

    Document doc;
    long st = 0;
    doc.fd = kf_tree_init_parser(file_name, &st);
    if (st < 0 || doc.fd < 0) {
        doc.fd = -1;
        return store(read_att::kParser, nullptr);
    }

    static const char *const kFileTypeTag = "Attitude_File_Type";
    static const char *const kDataTypeTag = "Attitude_Data_Type";
    static const char *const kMaxGapTag = "Max_Gap";
    std::string text;
    if (!read_text(&doc.fd, kFileTypeTag, &text)) return store(read_att::kElement, &kFileTypeTag);
    // Zero marks "no match yet"; the loop replaces it with 1, 2 or 3, and a text outside the table
    // leaves it at zero and is refused.
    att->file_type = 0;
    for (int k = 0; k < 3; ++k) {
        if (text == kFileTypes[k]) att->file_type = k + 1;
    }
    if (att->file_type == 0) return store(read_att::kFileType, nullptr);

    std::string data_type;
    if (!read_text(&doc.fd, kDataTypeTag, &data_type))
        return store(read_att::kElement, &kDataTypeTag);
    double max_gap = 0.0;
    kf_tree_read_real_element_value(&doc.fd, kMaxGapTag, &max_gap, &st);
    if (st != 0) return store(read_att::kElement, &kMaxGapTag);
    // Written as a negated comparison so that NaN is refused along with zero and negative gaps.
    if (!(max_gap > 0.0)) return store(read_att::kMaxGap, nullptr);
    att->max_gap = max_gap;

    // The element after Max_Gap is the data block, and its name decides which branch below is
    // taken.
    kf_tree_go_to_next_element_node(&doc.fd, &st);
    char *block = nullptr;
    if (st == 0) kf_tree_get_current_element_name(&doc.fd, &block, &st);
    const std::string block_name = (st == 0 && block != nullptr) ? block : "";
    // Freed before the status test, so the name does not leak when navigation failed.
    std::free(block);
    if (st != 0) return store(read_att::kNavigate, nullptr);

    static const char *const kRefFrame = "Reference_Frame";
    static const char *const kInertialRefFrame = "Inertial_Ref_Frame";
    static const char *const kNoFrameTag = "Attitude angles without Reference_Frame tag";
    std::string frame;
    bool have_frame = false;
    const char *list_name = nullptr;
    const char *value_names[3] = {"Pitch", "Roll", "Yaw"};
    int n_values = 3;
    if (block_name == "Quaternion_Data") {
        // The declared data type and the block found must agree; a file announcing angles but
        // holding a quaternion block stops here.
        if (data_type != "Quaternions") return store(read_att::kInconsistent, nullptr);
        att->data_type = 0;
        if (try_read_text(&doc.fd, kRefFrame, &frame)) {
            have_frame = true;
        } else if (try_read_text(&doc.fd, kInertialRefFrame, &frame)) {
            have_frame = true;
            // The older tag is accepted: the code is stored, reading goes on, and its severity
            // stays in status for the final return.
            store(read_att::kObsolete, &kInertialRefFrame);
        } else {
            return store(read_att::kElement, &kRefFrame);
        }
        list_name = "List_of_Quaternions";
        n_values = 4;
    } else if (block_name == "Attitude_Angles_Data") {
        if (data_type != "Attitude_Angles") return store(read_att::kInconsistent, nullptr);
        att->data_type = 1;
        if (try_read_text(&doc.fd, kRefFrame, &frame)) {
            have_frame = true;
        } else {
            // Angles may come without a frame tag; the message is stored and the default frame set
            // below applies. For quaternions a missing frame ends the read instead.
            store(read_att::kObsolete, &kNoFrameTag);
        }
        list_name = "List_of_Attitude_Angles";
    } else {
        return store(read_att::kDataType, nullptr);
    }

    // Code 16 is SATELLITE_RELATIVE in kFrames. It survives only for angle data without a frame
    // tag, since otherwise the name read from the file replaces it.
    att->frame = 16;
    if (have_frame) {
        att->frame = KD_Att_frame_code(frame.c_str());
        if (att->frame < 0) return store(read_att::kFrame, nullptr);
    }

    long count = 0;
    kf_tree_read_integer_attribute(&doc.fd, list_name, "count", &count, &st);
    // The message parameter is the address of a char pointer, as with the static tags, so the
    // composed string has to stay alive until store has run.
    const std::string count_text = std::string("\"") + list_name + "\" \"count\"";
    const char *count_param = count_text.c_str();
    if (st != 0) return store(read_att::kElement, &count_param);
    // The upper bound protects the later narrowing to int in num_rec; an empty list is an error as
    // well.
    if (count < 1 || count > INT_MAX) return store(read_att::kRecordCount, nullptr);

    att->att_rec = static_cast<kd_att_rec *>(std::calloc(count, sizeof(kd_att_rec)));
    if (att->att_rec == nullptr) return store(read_att::kMemory, nullptr);
    att->num_rec = static_cast<int>(count);

    static const char *const kQuaternionNames[4] = {"Q1", "Q2", "Q3", "Q4"};
    const char *const *names = n_values == 4 ? kQuaternionNames : value_names;
    kd_err_struct callee;
    for (long r = 0; r < count; ++r) {
        kd_att_rec &rec = att->att_rec[r];
        // Item 0 is the time, returned as heap text in items[0].value, while the other items point
        // straight into the record. Starting from zeros means the time pointer is null if the read
        // fails early, and freeing it is then harmless.
        kd_read_file_item items[5] = {};
        std::snprintf(items[0].name, sizeof items[0].name, "Time");
        items[0].type = 2;
        items[0].mandatory = 1;
        for (int k = 0; k < n_values; ++k) {
            std::snprintf(items[k + 1].name, sizeof items[k + 1].name, "%s", names[k]);
            items[k + 1].type = 1;
            items[k + 1].value = &rec.values[k];
            items[k + 1].mandatory = 1;
        }
        // Four items are read for angles and five for quaternions, the time included.
        const long read = KD_Read_file(&doc.fd, n_values + 1, items, &callee);
        char *time_text = static_cast<char *>(items[0].value);
        if (read != 0) {
            std::free(time_text);
            return store(read_att::kList, nullptr);
        }
        long ref = -1;
        double t = 0.0;
        const long conv = KD_Get_proc_time(time_text, &ref, &t, &callee);
        // The text is no longer needed once converted, and freeing it before the test covers the
        // failure path too.
        std::free(time_text);
        if (conv != 0) return store(read_att::kTime, nullptr);
        rec.time_ref = static_cast<int>(ref);
        rec.time = t;
        const long number = r + 1;
        // The whole list shares the time reference of its first record; the first one is compared
        // with itself and passes. Message numbers count from 1, so a mismatch at r = 4 is reported
        // as record 5.
        if (rec.time_ref != att->att_rec[0].time_ref) return store(read_att::kTimeRef, &number);
    }

    /* The values are checked once the whole list is read, so that a list fault
     * (codes 8, 9, 12) is reported before a value fault of an earlier record. */
    for (long r = 0; r < count; ++r) {
        kd_att_rec &rec = att->att_rec[r];
        const long number = r + 1;
        if (n_values == 3) {
            for (int k = 0; k < 3; ++k) {
                // The range is half open: -180 is accepted and 180 is refused. NaN fails both
                // comparisons and is refused too.
                if (!(rec.values[k] >= -180.0 && rec.values[k] < 180.0)) {
                    return store(read_att::kAngle, &number);
                }
            }
            // The fourth value has no meaning for angles and is set to a defined zero.
            rec.values[3] = 0.0;
        } else {
            const double n =
                std::sqrt(rec.values[0] * rec.values[0] + rec.values[1] * rec.values[1] +
                          rec.values[2] * rec.values[2] + rec.values[3] * rec.values[3]);
            // Small rounding in the file is accepted and then divided out. A modulus of 1.0000005
            // is off by 5e-7 and is normalised to 1, while 1.000002 is off by 2e-6 and is refused.
            // The negated test also catches NaN.
            if (!(std::fabs(n - 1.0) <= kModulusTolerance))
                return store(read_att::kModulus, &number);
            for (double &v : rec.values)
                v /= n;
        }
    }

    // Closed explicitly rather than left to the end of scope, so that a failure can be reported;
    // in that case the records just read are released.
    if (doc.close() < 0) return store(read_att::kClose, nullptr);
    return status;
}

long kd_read_att(const char *file_name, kd_att *att, long *ierr) {
    // Tested before the guarded call because the reader writes to att at once. The last lambda
    // passed below is the cleanup that empties the list.
    if (!att) return kelvo::kd::refuse_argument(read_att::kId, read_att::kParser, ierr, kWords);
    return kelvo::kd::no_throw(
        read_att::kId, read_att::kMemory, ierr, kWords,
        [&] { return read_att_unguarded(file_name, att, ierr); }, [&] { kd_free_att(att); });
}

static long attitude_file_decimate_unguarded(kd_fhr *fhr_in, kd_att *att_in, double step,
                                             kd_fhr *fhr_out, kd_att *att_out, long *ierr) {
    kd_err_struct err;
    kd_err_data ctx;
    KD_Init_err_data(attitude_file_decimate::kId, &err, ierr, kWords, &ctx);
    long status = 0;

    // The output takes over the description of the input but starts without records. Both
    // arguments must be different objects, since att_out is emptied before att_in is counted.
    att_out->file_type = att_in->file_type;
    att_out->frame = att_in->frame;
    att_out->data_type = att_in->data_type;
    att_out->max_gap = att_in->max_gap;
    att_out->num_rec = 0;
    att_out->att_rec = nullptr;

    const long n = att_in->num_rec > 0 && att_in->att_rec != nullptr ? att_in->num_rec : 0;
    /* An empty list has no validity interval. */
    if (n == 0) return KD_Store_function_error(&ctx, attitude_file_decimate::kValidity, nullptr);
    // The selection works on a plain array of times and returns positions, so both arrays are
    // sized for the case where every record is kept.
    std::vector<double> times;
    std::vector<long> index;
    try {
        times.resize(n);
        index.resize(n);
    } catch (const std::bad_alloc &) {
        return KD_Store_function_error(&ctx, attitude_file_decimate::kMemory, nullptr);
    }
    for (long i = 0; i < n; ++i)
        times[i] = att_in->att_rec[i].time;
    const long kept = KD_Decimate_select(times.data(), n, step, kSameTime, index.data());

    att_out->att_rec = static_cast<kd_att_rec *>(std::malloc(kept * sizeof(kd_att_rec)));
    if (att_out->att_rec == nullptr)
        return KD_Store_function_error(&ctx, attitude_file_decimate::kMemory, nullptr);
    // Set right after the allocation so that pointer and count agree for any later release.
    att_out->num_rec = static_cast<int>(kept);
    for (long i = 0; i < kept; ++i)
        att_out->att_rec[i] = att_in->att_rec[index[i]];

    for (long i = 1; i < kept; ++i) {
        // Times are in days, so 86400 turns the difference into seconds, the unit of step. With a
        // step of 60, neighbours 150 s apart exceed the limit of 120 and are reported; the first
        // such gap is enough.
        const double gap = (att_out->att_rec[i].time - att_out->att_rec[i - 1].time) * 86400.0;
        if (gap > 2.0 * step) {
            status = KD_Store_function_error(&ctx, attitude_file_decimate::kGap, nullptr);
            break;
        }
    }

    KD_Copy_fhr_for_decimation(fhr_in, fhr_out);

    /* Records not in UTC give a UTC validity at least one minute wider on each
     * side, rounded to whole minutes, which covers TAI-UTC and UT1-UTC. */
    const kd_att_rec &first = att_out->att_rec[0];
    const kd_att_rec &last = att_out->att_rec[kept - 1];
    // Start and stop come from the kept records, not from the input list. For a non-UTC list
    // running from 00:10:30 to 00:20:30, minute 10.5 less 1 is floored to 00:09:00 and minute 20.5
    // plus 1 is raised to 00:22:00.
    double start = first.time;
    double stop = last.time;
    bool widened = false;
    if (first.time_ref != 1) {
        start = std::floor((start - 1.0 / 1440.0) * 1440.0) / 1440.0;
        widened = true;
    }
    if (last.time_ref != 1) {
        stop = std::ceil((stop + 1.0 / 1440.0) * 1440.0) / 1440.0;
        widened = true;
    }
    // This replaces the status of an earlier gap report, so the return value reflects the last
    // code stored.
    if (widened) status = KD_Store_function_error(&ctx, attitude_file_decimate::kNotUtc, nullptr);
    if (KD_Get_ascii_time(1, start, fhr_out->validity_start) != 0 ||
        KD_Get_ascii_time(1, stop, fhr_out->validity_stop) != 0) {
        // A result without a validity interval is not handed over: the copied records are freed
        // before the error is returned.
        release(att_out);
        return KD_Store_function_error(&ctx, attitude_file_decimate::kValidity, nullptr);
    }
    return status;
}

long kd_attitude_file_decimate(kd_fhr *fhr_in, kd_att *att_in, double step, kd_fhr *fhr_out,
                               kd_att *att_out, long *ierr) {
    if (kelvo::kd::any_null({att_in, att_out}))
        return kelvo::kd::refuse_argument(attitude_file_decimate::kId,
                                          attitude_file_decimate::kValidity, ierr, kWords);
    return kelvo::kd::no_throw(
        attitude_file_decimate::kId, attitude_file_decimate::kMemory, ierr, kWords,
        [&] {
            return attitude_file_decimate_unguarded(fhr_in, att_in, step, fhr_out, att_out, ierr);
        },
        [&] { kd_free_att(att_out); });
}

// Joins src behind dst, with src winning where they overlap: dst times 1, 2, 3, 4 and src times 3,
// 4, 5 give 1, 2 from dst and 3, 4, 5 from src. File type, frame and data type must match. A
// return of -1 leaves dst as it was.
long KD_Append_att(const kd_att *src, kd_att *dst) {
    if (src->file_type != dst->file_type || src->frame != dst->frame ||
        src->data_type != dst->data_type) {
        return -1;
    }
    const long n_src = src->att_rec != nullptr && src->num_rec > 0 ? src->num_rec : 0;
    const long n_dst = dst->att_rec != nullptr && dst->num_rec > 0 ? dst->num_rec : 0;
    long keep = 0;
    // The scan stops at the first dst record not earlier than the start of src, and everything
    // from there on is dropped. With an empty src the whole of dst is kept.
    while (keep < n_dst && (n_src == 0 || dst->att_rec[keep].time < src->att_rec[0].time))
        ++keep;
    const long total = keep + n_src;
    if (total > INT_MAX) return -1;
    // At least one record is requested, so a null result means failure and not an empty join.
    kd_att_rec *joined =
        static_cast<kd_att_rec *>(std::malloc((total > 0 ? total : 1) * sizeof(kd_att_rec)));
    if (joined == nullptr) return -1;
    if (keep > 0) std::memcpy(joined, dst->att_rec, keep * sizeof(kd_att_rec));
    if (n_src > 0) std::memcpy(joined + keep, src->att_rec, n_src * sizeof(kd_att_rec));
    // The old array is freed only after its leading records have been copied.
    std::free(dst->att_rec);
    dst->att_rec = joined;
    dst->num_rec = static_cast<int>(total);
    return 0;
}

// Trims the list to the window plus one neighbour on each side, so values at the window's ends can
// still be bracketed. With times 0 to 9 and a window of 3.5 to 6.2, i and j land on 4 and 6, widen
// to 3 and 7, and five records remain.
long KD_Cut_att(double start, double stop, kd_att *att) {
    const long n = att->att_rec != nullptr && att->num_rec > 0 ? att->num_rec : 0;
    if (n == 0) return 0;
    long i = 0;
    while (i < n && att->att_rec[i].time < start)
        ++i;
    long j = n - 1;
    while (j >= 0 && att->att_rec[j].time > stop)
        --j;
    // Widening also keeps one record when the window misses the list: a window after the last
    // record leaves the last, one before the first leaves the first.
    if (i > 0) --i;
    if (j < n - 1) ++j;
    const long count = j - i + 1;
    if (count >= n) return 0;
    // With ascending times this is reached when start lies after stop, for example 8 and 2 on
    // times 0 to 9; the list is then emptied.
    if (count < 1) {
        release(att);
        return 0;
    }
    // A new array is filled before the old one is freed, so a failed allocation returns -1 with
    // the list unchanged.
    kd_att_rec *slice = static_cast<kd_att_rec *>(std::malloc(count * sizeof(kd_att_rec)));
    if (slice == nullptr) return -1;
    std::memcpy(slice, att->att_rec + i, count * sizeof(kd_att_rec));
    std::free(att->att_rec);
    att->att_rec = slice;
    att->num_rec = static_cast<int>(count);
    return 0;
}

} // extern "C"
