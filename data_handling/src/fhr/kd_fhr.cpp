/* The Fixed Header of XML data files: reading it into a kd_fhr and writing one. */
#include "kd_fhr.h"

#include "kelvo_data_handling.h"
#include "kelvo_file_handling.h"
#include "fhr_ids.h"

#include <cstdio>
#include <cstring>

namespace {

namespace read_fhr = kelvo::kd::read_fhr;
namespace write_fhr = kelvo::kd::write_fhr;

// Moves the Fixed Header between an XML file and a kd_fhr. Reading opens the file, takes the items
// as allocated texts, copies them into fixed-size fields, releases them and closes the file.
// Writing works on a descriptor that the caller supplies: it creates the header, then sets its
// items, and leaves the descriptor open on success and on failure. A third function copies a
// header between two structures without touching a file.
constexpr long kWords = 1;

constexpr int kItemCount = 13;

/* Copies text into a field of size bytes, cutting it to size - 1 characters. */
void copy_field(char *field, std::size_t size, const char *text) {
    // A null text is stored as an empty string, so an item that was not delivered leaves its field
    // empty.
    std::snprintf(field, size, "%s", text ? text : "");
}

/* Releases the item texts handed over by the tree reader. */
void kd_free_fhr(char *items[kItemCount]) {
    for (int i = 0; i < kItemCount; ++i)
        kd_free_array(&items[i]);
}

} // namespace

extern "C" {

long kd_read_fhr(const char *file_name, kd_fhr *fhr, long *ierr) {
    kd_err_struct err;
    kd_err_data ctx;
    KD_Init_err_data(read_fhr::kId, &err, ierr, kWords, &ctx);

    long st = 0;
    kf_file_descriptor fd = kf_tree_init_parser(file_name, &st);
    if (st < 0 || fd < 0) return KD_Store_function_error(&ctx, read_fhr::kOpen, nullptr);

    /* File_Name, File_Description, Notes, Mission, File_Class, File_Type,
     * Validity_Start, Validity_Stop, System, Creator, Creator_Version,
     * Creation_Date (File_Version is a number). */
    char *items[kItemCount] = {};
    long version = 0;
    kf_tree_get_fixed_header_items(&fd, &items[0], &items[1], &items[2], &items[3], &items[4],
                                   &items[5], &items[6], &items[7], &version, &items[8], &items[9],
                                   &items[10], &items[11], &st);
    // A null fhr is noticed only here, after the file was opened and read, and is reported as a
    // read error. The texts and the parser are released first. A separate status takes the result
    // of closing.
    if (st < 0 || fhr == nullptr) {
        kd_free_fhr(items);
        long close_status = 0;
        kf_tree_cleanup_parser(&fd, &close_status);
        return KD_Store_function_error(&ctx, read_fhr::kRead, nullptr);
    }

    copy_field(fhr->file_name, sizeof fhr->file_name, items[0]);
    // Item 2, the notes, has no field here; it is only released with the others.
    copy_field(fhr->description, sizeof fhr->description, items[1]);
    copy_field(fhr->mission, sizeof fhr->mission, items[3]);
    copy_field(fhr->file_class, sizeof fhr->file_class, items[4]);
    copy_field(fhr->file_type, sizeof fhr->file_type, items[5]);
    copy_field(fhr->validity_start, sizeof fhr->validity_start, items[6]);
    copy_field(fhr->validity_stop, sizeof fhr->validity_stop, items[7]);
    fhr->version = version;
    copy_field(fhr->system, sizeof fhr->system, items[8]);
    copy_field(fhr->creator, sizeof fhr->creator, items[9]);
    copy_field(fhr->creator_version, sizeof fhr->creator_version, items[10]);
    copy_field(fhr->creation_date, sizeof fhr->creation_date, items[11]);
    kd_free_fhr(items);

    char *roffs = nullptr;
    kf_tree_get_fixed_header_item(&fd, "ROFFS_Version", &roffs, &st);
    // The version is optional: unless the status is 0 the field becomes empty and reading goes on.
    copy_field(fhr->roffs_version, sizeof fhr->roffs_version, st == 0 ? roffs : "");
    kd_free_array(&roffs);
    copy_field(fhr->schema, sizeof fhr->schema, KD_FHR_NO_SCHEMA);

    kf_tree_cleanup_parser(&fd, &st);
    // The structure is already filled when closing fails, yet the call returns an error.
    if (st < 0) return KD_Store_function_error(&ctx, read_fhr::kClose, nullptr);
    return 0;
}

// The validity times and the roffs version are not copied, so out keeps what it held for them.
// Both pointers must be valid.
void KD_Copy_fhr_for_decimation(const kd_fhr *in, kd_fhr *out) {
    std::memcpy(out->file_name, in->file_name, sizeof out->file_name);
    std::memcpy(out->schema, in->schema, sizeof out->schema);
    std::memcpy(out->description, in->description, sizeof out->description);
    std::memcpy(out->mission, in->mission, sizeof out->mission);
    std::memcpy(out->file_class, in->file_class, sizeof out->file_class);
    std::memcpy(out->file_type, in->file_type, sizeof out->file_type);
    out->version = in->version;
    std::memcpy(out->system, in->system, sizeof out->system);
    std::memcpy(out->creator, in->creator, sizeof out->creator);
    std::memcpy(out->creator_version, in->creator_version, sizeof out->creator_version);
    std::memcpy(out->creation_date, in->creation_date, sizeof out->creation_date);
}

long KD_Write_fhr(long *fd, int header_kind, int format_version, kd_fhr *fhr, kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(write_fhr::kId, err, nullptr, 0, &ctx);

    // Fills the caller's own structure, so the default remains there after the call.
    if (fhr->creator_version[0] == '\0') {
        copy_field(fhr->creator_version, sizeof fhr->creator_version, KD_FHR_CREATOR_VERSION);
    }

    long st = 0;
    // Packs both choices into one number: kind 2 with version 1 gives 12. The kind has to stay
    // below 10 to keep the two apart.
    long kind = header_kind + 10L * format_version;
    kf_tree_create_header(fd, &kind, &st);
    if (st < 0) return KD_Store_function_error(&ctx, write_fhr::kCreate, nullptr);

    /* The name is written without its extension; held in a copy of the field,
     * so nothing here allocates. */
    char name[sizeof fhr->file_name + 1];
    // The length is bounded by the field, so a name that fills it without a terminator is still
    // handled; the extra byte in the copy holds the end mark.
    const std::size_t len = strnlen(fhr->file_name, sizeof fhr->file_name);
    std::memcpy(name, fhr->file_name, len);
    name[len] = '\0';
    char *dot = std::strrchr(name, '.');
    // Only the last extension goes: "a.b.xml" becomes "a.b". A name whose only dot comes first,
    // such as ".xml", is kept whole.
    if (dot != nullptr && dot != name) *dot = '\0';

    kf_tree_set_fixed_header_items(fd, name, fhr->description, "", fhr->mission, fhr->file_class,
                                   fhr->file_type, fhr->validity_start, fhr->validity_stop,
                                   &fhr->version, fhr->system, fhr->creator, fhr->creator_version,
                                   fhr->creation_date, &st);
    if (st < 0) return KD_Store_function_error(&ctx, write_fhr::kItems, nullptr);

    // Other format versions get no ROFFS_Version item from this function.
    if (format_version == KD_FORMAT_STANDARD_3_0) {
        kf_tree_set_fixed_header_item(fd, "ROFFS_Version", "3.0", &st);
        if (st < 0) return KD_Store_function_error(&ctx, write_fhr::kRoffs, nullptr);
    }
    return 0;
}

} // extern "C"
