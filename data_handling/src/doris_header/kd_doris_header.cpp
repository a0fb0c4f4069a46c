/* The keyword header of text-header DORIS navigator products and DORIS control
 * files. */
#include "kd_common.h"
#include "kd_guards.h"
#include "kd_err.h"
#include "kelvo_data_handling.h"
#include "kelvo_file_handling.h"
#include "doris_header_ids.h"
#include "kd_text_file.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

namespace read_doris_header = kelvo::kd::read_doris_header;
namespace read_doris_control_file = kelvo::kd::read_doris_control_file;

// Reads two kinds of DORIS input into caller-owned structures. The product header is plain text: a
// table of keywords drives one loop that finds each keyword, reads the value behind it by its kind
// and stores it in the field with the same index. The control file is XML: two times are read as
// text and converted, then a counted list is read into a heap array that kd_free_doris_control
// releases. Both readers stop at the first failure and report it through the module's error
// context.
constexpr long kWords = 1;

/* Characters kept of the header dates. */
constexpr std::size_t kDateChars = 27;

// Chooses how the value behind a keyword is parsed. The kind must agree with the type of the field
// that target returns for the same index, because the pointer is cast without a check.
enum class Kind { kQuoted, kQuotedDate, kLong, kInt, kDeltaUt1 };

struct Keyword {
    // Includes the equals sign, so that the value reads start directly behind it.
    const char *name;
    Kind kind;
};

constexpr Keyword kKeywords[] = {
    {"PRODUCT=", Kind::kQuoted},
    {"SENSING_START=", Kind::kQuotedDate},
    {"SENSING_STOP=", Kind::kQuotedDate},
    {"REL_ORBIT=", Kind::kLong},
    {"ABS_ORBIT=", Kind::kLong},
    {"DELTA_UT1=", Kind::kDeltaUt1},
    {"LEAP_UTC=", Kind::kQuotedDate},
    {"LEAP_SIGN=", Kind::kInt},
    {"LEAP_ERR=", Kind::kInt},
    {"NUM_DSD=", Kind::kLong},
    {"DS_OFFSET=", Kind::kLong},
    {"NUM_DSR=", Kind::kLong},
};

/* Where each keyword's value goes, in the order of kKeywords. */
void *target(kd_doris_header *h, int k) {
    // The case numbers are positions in kKeywords. Inserting or moving a keyword means renumbering
    // here and in target_size, or values land in the wrong field.
    switch (k) {
    case 0:
        return h->product;
    case 1:
        return h->sensing_start;
    case 2:
        return h->sensing_stop;
    case 3:
        return &h->rel_orbit;
    case 4:
        return &h->abs_orbit;
    case 5:
        return &h->delta_ut1;
    case 6:
        return h->leap_utc;
    case 7:
        return &h->leap_sign;
    case 8:
        return &h->leap_err;
    case 9:
        return &h->num_dsd;
    case 10:
        return &h->ds_offset;
    default:
        return &h->num_dsr;
    }
}

// Only the quoted kinds use this size. Index 6, leap_utc, is cut like a date but its field has the
// larger text size.
std::size_t target_size(int k) {
    switch (k) {
    case 0:
    case 6:
        return KD_DORIS_HEADER_TEXT_SIZE;
    default:
        return KD_DORIS_HEADER_DATE_SIZE;
    }
}

/* Message text of a failed list read; it outlives the call, as the error
 * structure only borrows it. */
thread_local char list_message[KD_TEXT_SIZE];

using Document = kelvo::kd::XmlDocument;

} // namespace

extern "C" {

long kd_read_doris_header(const char *file_name, kd_doris_header *header, long *ierr) {
    if (!header)
        return kelvo::kd::refuse_argument(read_doris_header::kId, read_doris_header::kOpen, ierr,
                                          kWords);
    // Clearing first means that after a failure the fields not yet reached hold zero, while those
    // already read keep their values.
    std::memset(header, 0, sizeof *header);
    kd_err_struct err;
    kd_err_data ctx;
    KD_Init_err_data(read_doris_header::kId, &err, ierr, kWords, &ctx);
    if (file_name == nullptr || file_name[0] == '\0') {
        return KD_Store_function_error(&ctx, read_doris_header::kNoName, nullptr);
    }
    kelvo::kd::FileGuard file(file_name, "rb");
    std::FILE *f = file.get();
    if (f == nullptr) return KD_Store_function_error(&ctx, read_doris_header::kOpen, nullptr);

    kd_err_struct callee;
    for (int k = 0; k < static_cast<int>(sizeof kKeywords / sizeof kKeywords[0]); ++k) {
        const char *name = kKeywords[k].name;
        // Leaves the stream where the value is read next, so nothing may move the file position
        // between this call and the read below.
        if (KD_Find_kw(f, name, &callee) != 0)
            return KD_Store_function_error(&ctx, read_doris_header::kKeyword, &name);
        bool ok = true;
        switch (kKeywords[k].kind) {
        case Kind::kQuoted:
        case Kind::kQuotedDate: {
            char text[KD_TEXT_SIZE];
            ok = KD_Read_quotes(f, text, &callee) == 0;
            // A longer date is cut before it is stored: 30 characters become the first 27.
            if (ok && kKeywords[k].kind == Kind::kQuotedDate && std::strlen(text) > kDateChars) {
                text[kDateChars] = '\0';
            }
            if (ok)
                std::snprintf(static_cast<char *>(target(header, k)), target_size(k), "%s", text);
            break;
        }
        case Kind::kLong:
            ok = std::fscanf(f, "%ld", static_cast<long *>(target(header, k))) == 1;
            break;
        case Kind::kInt: {
            // The %i conversion needs an int, while the field is a long, so the number passes
            // through v.
            int v = 0;
            ok = std::fscanf(f, "%i", &v) == 1;
            if (ok) *static_cast<long *>(target(header, k)) = v;
            break;
        }
        case Kind::kDeltaUt1: {
            /* Eight bytes "+.dddddd"; no number there leaves 0.0. */
            char text[9] = {0};
            const std::size_t n = std::fread(text, 1, 8, f);
            // At most 8 bytes are read into 9, so n is a valid index even for a full read. A short
            // read near the end of the file is cut at the bytes received. For example, "+.334000"
            // gives 0.334.
            text[n] = '\0';
            std::sscanf(text, "%lf", &header->delta_ut1);
            break;
        }
        }
        if (!ok) return KD_Store_function_error(&ctx, read_doris_header::kValue, &name);
    }
    return 0;
}

// Accepts null. Resetting the count with the array keeps the two in step, so the structure can be
// filled again.
void kd_free_doris_control(kd_doris_control *control) {
    if (!control) return;
    kd_free_array(&control->rec);
    control->num_rec = 0;
}

long kd_read_doris_control_file(const char *file_name, kd_doris_control *control,
                                kelvo_err_struct *err) {
    kd_err_struct local;
    kd_err_data ctx;
    KD_Init_err_data(read_doris_control_file::kId, err ? err : &local, nullptr, 0, &ctx);
    if (!control) return KD_Store_function_error(&ctx, read_doris_control_file::kOpen, &file_name);
    // An array already held here is dropped, not released, so a structure in use must go through
    // kd_free_doris_control first.
    control->rec = nullptr;
    control->num_rec = 0;

    Document doc;
    long st = 0;
    doc.fd = kf_tree_init_parser(file_name, &st);
    if (st < 0 || doc.fd < 0) {
        doc.fd = -1;
        const char *name = file_name ? file_name : "";
        return KD_Store_function_error(&ctx, read_doris_control_file::kOpen, &name);
    }

    static const char *const kTimeNames[2] = {"START_TIME", "STOP_TIME"};
    double *times[2] = {&control->start_time, &control->stop_time};
    char *texts[2] = {nullptr, nullptr};
    for (int k = 0; k < 2; ++k) {
        kf_tree_read_string_element_value(&doc.fd, kTimeNames[k], &texts[k], &st);
        if (st != 0) {
            // Both slots are released on either failure; when the first read fails, the second is
            // still null.
            kd_free_array(&texts[0]);
            kd_free_array(&texts[1]);
            return KD_Store_function_error(&ctx, read_doris_control_file::kElement, &kTimeNames[k]);
        }
    }
    kd_err_struct callee;
    for (int k = 0; k < 2; ++k) {
        long ref = -1;
        if (KD_Get_proc_time(texts[k], &ref, times[k], &callee) != 0) {
            kd_free_array(&texts[0]);
            kd_free_array(&texts[1]);
            return KD_Store_function_error(&ctx, read_doris_control_file::kTime, nullptr);
        }
    }
    kd_free_array(&texts[0]);
    kd_free_array(&texts[1]);

    long count = 0;
    kf_tree_read_integer_attribute(&doc.fd, "List_of_num_nsp_rec", "count", &count, &st);
    if (st != 0 || count < 0)
        return KD_Store_function_error(&ctx, read_doris_control_file::kListCount, nullptr);
    // A count of 0 is a valid file: rec stays null and the call succeeds. num_rec is set only
    // after the allocation, so it does not announce records that have no memory.
    if (count > 0) {
        control->rec = static_cast<kd_doris_control_rec *>(
            std::calloc(static_cast<std::size_t>(count), sizeof(kd_doris_control_rec)));
        if (control->rec == nullptr)
            return KD_Store_function_error(&ctx, read_doris_control_file::kMemory, nullptr);
    }
    control->num_rec = count;

    // Matched by position with the values array below. RADIAL, ACROSS and ALONG occur twice; the
    // second set goes to the fields ending in _2, so the order of both lists matters.
    static const char *const kValueNames[7] = {"RADIAL", "ACROSS", "ALONG",   "RADIAL",
                                               "ACROSS", "ALONG",  "POSITION"};
    for (long i = 0; i < count; ++i) {
        kd_doris_control_rec &r = control->rec[i];
        double *values[7] = {&r.radial,   &r.across,  &r.along,   &r.radial_2,
                             &r.across_2, &r.along_2, &r.position};
        const char *failed = nullptr;
        long seconds = 0;
        kf_tree_read_integer_element_value(&doc.fd, "TIME", &seconds, &st);
        if (st != 0) failed = "TIME";
        // Seconds become a fraction of a day: 43200 gives 0.5.
        r.time = static_cast<double>(seconds) / 86400.0;
        for (int k = 0; failed == nullptr && k < 7; ++k) {
            kf_tree_read_real_element_value(&doc.fd, kValueNames[k], values[k], &st);
            if (st != 0) failed = kValueNames[k];
        }
        if (failed != nullptr) {
            // One bad element discards the whole list, though the start and stop times stay set.
            // The index in the message counts from 0, so "List element: 2" is the third record.
            kd_free_doris_control(control);
            std::snprintf(list_message, sizeof list_message, "List element: %ld, Element %s", i,
                          failed);
            const char *text = list_message;
            return KD_Store_function_error(&ctx, read_doris_control_file::kElement, &text);
        }
    }
    return 0;
}

} // extern "C"
