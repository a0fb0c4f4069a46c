/* Named-item reading of XML documents and the XML and text probes. */
#include "kd_common.h"
#include "kd_text_file.h"

#include "kelvo_file_handling.h"
#include "common_ids.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

namespace read_file = kelvo::kd::read_file;
namespace detect_swath_file_type = kelvo::kd::detect_swath_file_type;

/* Current-node path buffer: deep enough for any document the readers meet. */
constexpr long kPathSize = 4096;

/* Name of the next element node after the current one, the current node left
 * where it was; empty when there is none. */
std::string peek_next_element_name(kf_file_descriptor *fd) {
    // The full path of the current node is what makes the step reversible: it is saved before the
    // step and gone back to at the end. If it cannot be read, nothing has moved yet and an empty
    // name is returned at once.
    std::vector<char> saved(kPathSize);
    long st = 0;
    kf_tree_get_path(fd, saved.data(), kPathSize, &st);
    if (st < 0) return std::string();
    std::string name;
    kf_tree_go_to_next_element_node(fd, &st);
    // A failed step is no error here. The name stays empty, so next_element_is finds it unequal to
    // an item's name and the item counts as absent.
    if (st >= 0) {
        char *current = nullptr;
        kf_tree_get_current_element_name(fd, &current, &st);
        if (st >= 0 && current != nullptr) name = current;
        // The name string belongs to this function once std::string has copied it. Freeing outside
        // the test also covers a call that failed, where the pointer may still be null.
        std::free(current);
    }
    // The way back is taken after a failed step too, because a caller reads on from this position.
    kf_tree_go_to_path_node(fd, saved.data(), &st);
    return name;
}

/* True when the next element node after the current one is named name; false
 * also when memory runs out (the optional item is then taken as absent). */
bool next_element_is(kf_file_descriptor *fd, const char *name) {
    try {
        return peek_next_element_name(fd) == name;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

/* Releases a parsed document; a failure here changes nothing for the caller. */
void release(kf_file_descriptor *fd) {
    long st = 0;
    kf_tree_cleanup_parser(fd, &st);
}

} // namespace

extern "C" {

// Reads the items in array order from the current node of the document. An optional item is
// compared with the next element only, so the array must follow the order of the document. For
// types 0 and 1 the caller supplies the storage in value; for type 2 value receives an allocated
// string that then belongs to the holder of the items. The first failure ends the reading, and
// items before it keep what they got.
long KD_Read_file(long *fd, long n_items, kd_read_file_item *items, kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(read_file::kId, err, nullptr, 0, &ctx);
    for (long k = 0; k < n_items; ++k) {
        kd_read_file_item &item = items[k];
        // With other types refused here, the default branch below can only mean type 2.
        if (item.type < 0 || item.type > 2)
            return KD_Store_function_error(&ctx, read_file::kBadType, nullptr);
        // A mandatory item skips this look ahead and goes straight to the read, where its absence
        // becomes an error. For an absent number the caller's storage pointer is replaced by null,
        // so an array used again needs its pointers set anew.
        if (item.mandatory == 0 && !next_element_is(fd, item.name)) {
            item.value = nullptr; /* an optional item that is not there */
            continue;
        }
        long st = 0;
        switch (item.type) {
        case 0:
            kf_tree_read_integer_element_value(fd, item.name, static_cast<long *>(item.value), &st);
            break;
        case 1:
            kf_tree_read_real_element_value(fd, item.name, static_cast<double *>(item.value), &st);
            break;
        default: {
            char *text = nullptr;
            kf_tree_read_string_element_value(fd, item.name, &text, &st);
            // Only a string that was read without error is handed over; on failure value is set to
            // null, so no stale pointer stays in the item.
            if (st < 0) {
                std::free(text);
                item.value = nullptr;
            } else {
                item.value = text;
            }
            break;
        }
        }
        if (st < 0) {
            const char *name = item.name;
            return KD_Store_function_error(&ctx, read_file::kElement, &name);
        }
    }
    return 0;
}

// Any version but 3 gets the second name, including the 0 that KD_Detect_format_version returns.
const char *KD_Root_name(long format_version) {
    return format_version == 3 ? "Roraz_Observation_File" : "Roraz_Kelvo_File";
}

const char *KD_Header_name(long format_version) {
    return format_version == 3 ? "Roraz_Observation_Header" : "Roraz_Kelvo_Header";
}

// Works on the caller's open document and may move its current node to the root. Only a status of
// exactly 0 counts as found.
long KD_Detect_format_version(long *fd) {
    // The slash, the 22 characters of the name and the terminator take 24 of the 64 bytes.
    char path[64];
    std::snprintf(path, sizeof path, "/%s", "Roraz_Observation_File");
    long st = 0;
    kf_tree_go_to_path_node(fd, path, &st);
    return st == 0 ? 3 : 0;
}

// The whole test is whether the parser opens the file with a status that is not negative, so a
// missing file gives 0 just like a text file.
long KD_Is_xml_file(const char *file_name) {
    long st = 0;
    kf_file_descriptor fd = kf_tree_init_parser(file_name, &st);
    if (st < 0) return 0;
    release(&fd);
    return 1;
}

// XML is tried first: root "aem" gives 35 and another root 15. A file the parser refuses is read
// as text, giving 23 when it starts with "PRODUCT" and 35 otherwise, even when it is empty. The
// result is -1 when the file cannot be opened or the root name cannot be read.
long KD_Probe_file_kind(const char *file_name) {
    long st = 0;
    kf_file_descriptor fd = kf_tree_init_parser(file_name, &st);
    if (st >= 0) {
        char *root = nullptr;
        kf_tree_get_current_element_name(&fd, &root, &st);
        long kind = -1;
        if (st >= 0 && root != nullptr) kind = std::strcmp(root, "aem") == 0 ? 35 : 15;
        std::free(root);
        release(&fd);
        return kind;
    }
    kelvo::kd::FileGuard file(file_name, "r");
    if (!file) return -1;
    // Eight zeroed bytes with at most seven read leave a terminator for strcmp.
    char head[8] = {};
    const std::size_t n = std::fread(head, 1, 7, file.get());
    return (n == 7 && std::strcmp(head, "PRODUCT") == 0) ? 23 : 35;
}

long KD_Detect_swath_file_type(const char *file_name, long *type, kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(detect_swath_file_type::kId, err, nullptr, 0, &ctx);
    *type = -1;
    long st = 0;
    kf_file_descriptor fd = kf_tree_init_parser(file_name, &st);
    if (st >= 0) {
        static constexpr const char *kListNames[] = {"List_of_STF_Pts", "List_of_Point_Swaths",
                                                     "List_of_Line_Swaths",
                                                     "List_of_Inertial_Swaths"};
        for (const char *name : kListNames) {
            // Rewinding before each name makes every search cover the document from its start,
            // whatever the search before it did.
            kf_tree_rewind(&fd, &st);
            kf_tree_go_to_element_node(&fd, name, &st);
            if (st == 0) {
                *type = 12;
                break;
            }
        }
        // "Swath" is looked for only when none of the lists was found, so a document holding both
        // gives 12.
        if (*type < 0) {
            kf_tree_rewind(&fd, &st);
            kf_tree_go_to_element_node(&fd, "Swath", &st);
            if (st == 0) *type = 21;
        }
        release(&fd);
    }
    // Reached both when the parser refused the file and when no known element was found; the error
    // names the file in either case.
    if (*type < 0)
        return KD_Store_function_error(&ctx, detect_swath_file_type::kNotSwath, &file_name);
    return 0;
}

} // extern "C"
