// The Fixed Header: the skeletons of EKF/ROF and HDR files and the
// setting and reading of its items.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "kf_private.h"

namespace {

// One Fixed Header item: the element name looked for in the tree and the format its value is
// written with.
struct HeaderItem {
    const char *name;
    // In printf style, where a width is a minimum: "%04ld" writes 7 as 0007, and "%10s" pads a
    // shorter text with blanks on the left but does not cut a longer one.
    const char *format;
};

// The items and the formats with which they are written.
constexpr HeaderItem kHeaderItems[] = {
    {"File_Name", "%s"},        {"File_Description", "%s"}, {"Notes", "%s"},
    {"Mission", "%s"},          {"File_Class", "%s"},       {"File_Type", "%10s"},
    {"Validity_Start", "%23s"}, {"Validity_Stop", "%23s"},  {"File_Version", "%04ld"},
    {"ROFFS_Version", "%s"},    {"System", "%s"},           {"Creator", "%s"},
    {"Creator_Version", "%s"},  {"Creation_Date", "%23s"},
};
// The one item handled as a number. The setter and the getters compare with this name to choose
// the integer path.
constexpr const char *kFileVersion = "File_Version";

// The name must not be null, which the callers check first. A hit means only that the item is
// known, not that the tree holds it: ROFFS_Version is listed here but created for version 3 alone.
const HeaderItem *find_item(const char *name) {
    for (const HeaderItem &item : kHeaderItems)
        if (std::strcmp(item.name, name) == 0) return &item;
    return nullptr;
}

// A failure of an item setter or reader: the detail alone.
void item_failure(long *status, long code, const char *fn) {
    kf_error_set(status, code, false, "\n\tFunction: %s", fn);
}

// Builds one skeleton step after another; the first failure is reported with the
// code's text and the builder's name and ends the build.
class Builder {
public:
    // Keeps the pointers without owning them. status must not be null; the header functions
    // replace a null one before they build.
    Builder(kf_file_descriptor *fd, long *status, const char *fn)
        : fd_(fd), status_(status), fn_(fn) {}
    bool ok() const { return ok_; }
    void child(const char *name) { step(kf_tree_add_child, name); }
    void next(const char *name) { step(kf_tree_add_next_sibling, name); }
    void previous(const char *name) { step(kf_tree_add_previous_sibling, name); }
    // Moves to an absolute path; a failure gives -11.
    void move(const std::string &path) {
        if (!ok_) return;
        long st = 0;
        kf_tree_go_to_path_node(fd_, path.c_str(), &st);
        if (st < 0) fail(KF_ERR_NOT_FOUND);
    }
    // Has no test of ok_ itself, so the header functions can also call it directly when a check
    // fails before the first step.
    void fail(long code) {
        ok_ = false;
        KF_REPORT(status_, code, "\n\tFunction: %s", fn_);
    }
    // The common part of both layouts, from File_Name on; fixed is the path of the
    // Fixed_Header element.
    void fixed_header_items(const std::string &fixed, long version) {
        child("File_Name");
        // Validity_Period has to stay last in this list, because the next child call puts
        // Validity_Start beneath it.
        for (const char *name :
             {"File_Description", "Notes", "Mission", "File_Class", "File_Type", "Validity_Period"})
            next(name);
        child("Validity_Start");
        next("Validity_Stop");
        // Climbs back from Validity_Stop; without this move File_Version would end up inside
        // Validity_Period.
        move(fixed + "/Validity_Period");
        next("File_Version");
        if (version == 3) next("ROFFS_Version");
        next("Source");
        child("System");
        for (const char *name : {"Creator", "Creator_Version", "Creation_Date"})
            next(name);
        // Returns from the items under Source to Fixed_Header, so that Variable_Header becomes its
        // sibling and not one more source item.
        move(fixed);
        next("Variable_Header");
    }

private:
    // The tree functions for child, next and previous share one signature, so a pointer to the
    // wanted one is enough and the error handling is written once.
    void step(void (*add)(kf_file_descriptor *, const char *, const char *, long *),
              const char *name) {
        if (!ok_) return;
        long st = 0;
        // The path "." makes the addition relative to the current node.
        add(fd_, ".", name, &st);
        // Any negative code is replaced by KF_ERR_CREATE_ELEMENT; positive codes are ignored and
        // the build goes on.
        if (st < 0) fail(KF_ERR_CREATE_ELEMENT);
    }
    kf_file_descriptor *fd_;
    long *status_;
    const char *fn_;
    // Nothing sets this back to true, so a builder that has failed stays stopped.
    bool ok_ = true;
};

// More than a test: when the path is found, the current node has moved there. Callers that go on
// building have to set the position again.
bool path_exists(kf_file_descriptor *fd, const std::string &path) {
    long st = 0;
    kf_tree_go_to_path_node(fd, path.c_str(), &st);
    return st >= 0;
}

// Moves to "/" + root, creating the root with that name when the move fails.
bool ensure_root(kf_file_descriptor *fd, const char *root_name) {
    if (path_exists(fd, std::string("/") + root_name)) return true;
    long st = 0;
    kf_tree_create_root(fd, root_name, &st);
    return st >= 0;
}

// A new empty string for an item that could not be read; what the caller's
// pointer held is not freed (it may be uninitialised).
bool empty_item(char **value) {
    *value = static_cast<char *>(std::calloc(1, 1));
    // The single zero byte from calloc reads as an empty C string. False means that memory ran out
    // and *value is now null.
    return *value != nullptr;
}

} // namespace

extern "C" {

// Puts the header inside a separate root element, giving /root_name/header_name/Fixed_Header, and
// creates the root if needed. The root may already hold other elements; the header goes in front
// of them.
void KF_tree_create_header_ROF(kf_file_descriptor *fd, const char *root_name,
                               const char *header_name, long version, long *status) {
    static const char *const fn = "KF_tree_create_header_ROF";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    if (kf_slot_check(fd, status, false, fn) == nullptr) return;
    if (root_name == nullptr || header_name == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return;
    }
    try {
        Builder b(fd, status, fn);
        if (!ensure_root(fd, root_name)) {
            b.fail(KF_ERR_CREATE_ELEMENT);
            return;
        }
        const std::string header = std::string("/") + root_name + "/" + header_name;
        // A header that is already there is left as it is and reported with a warning code, so a
        // second call does not add a duplicate.
        if (path_exists(fd, header)) {
            KF_REPORT(status, KF_WARN_HEADER_EXISTS, "\n\tFunction: %s", fn);
            return;
        }
        long st = 0;
        // The path tests above may have moved the current node, so the search for the root's first
        // element starts again from the top.
        kf_tree_rewind(fd, &st);
        kf_tree_go_to_next_element_node(fd, &st);
        // Before the first element that the root already holds (the data block).
        if (st < 0)
            b.child(header_name);
        else
            b.previous(header_name);
        b.child("Fixed_Header");
        b.fixed_header_items(header + "/Fixed_Header", version);
    } catch (const std::bad_alloc &) {
        KF_REPORT(status, KF_ERR_MEMORY, "\n\tFunction: %s", fn);
    }
}

// Here the header element is itself the root, so there is no separate root name and the items lie
// under /header_name/Fixed_Header.
void KF_tree_create_header_HDR(kf_file_descriptor *fd, const char *header_name, long version,
                               long *status) {
    static const char *const fn = "KF_tree_create_header_HDR";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    if (kf_slot_check(fd, status, false, fn) == nullptr) return;
    if (header_name == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return;
    }
    try {
        Builder b(fd, status, fn);
        if (!ensure_root(fd, header_name)) {
            b.fail(KF_ERR_CREATE_ELEMENT);
            return;
        }
        const std::string fixed = std::string("/") + header_name + "/Fixed_Header";
        // Tests for Fixed_Header and not for the root, because ensure_root has just made sure that
        // the root exists, whether or not it holds a header.
        if (path_exists(fd, fixed)) {
            KF_REPORT(status, KF_WARN_HEADER_EXISTS, "\n\tFunction: %s", fn);
            return;
        }
        long st = 0;
        kf_tree_rewind(fd, &st);
        kf_tree_go_to_next_element_node(fd, &st);
        // A root that holds some element but no Fixed_Header is refused. The ROF layout would
        // accept it and place its header before that element.
        if (st >= 0) {
            b.fail(KF_ERR_UNWANTED_TAGS);
            return;
        }
        b.child("Fixed_Header");
        b.fixed_header_items(fixed, version);
    } catch (const std::bad_alloc &) {
        KF_REPORT(status, KF_ERR_MEMORY, "\n\tFunction: %s", fn);
    }
}

// Splits the combined kind into type and version, picks the element names and hands the work to
// the ROF or HDR function.
void kf_tree_create_header(kf_file_descriptor *fd, long *kind, long *status) {
    static const char *const fn = "kf_tree_create_header";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    if (kf_slot_check(fd, status, false, fn) == nullptr) return;
    if (kind == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return;
    }
    // The last decimal digit is the type and the rest is the version: a kind of 32 gives type 2
    // and version 3.
    const long type = *kind % 10;
    // Has to be read before *kind is overwritten with the bare type. The caller's variable loses
    // its version, even when the type is then refused, so a repeated call needs the full value
    // again.
    const long version = *kind / 10;
    *kind = type;
    if (type != KF_EKF_FILE && type != KF_HDR_FILE && type != KF_ROF_FILE) {
        KF_REPORT(status, KF_ERR_NO_HEADER_KIND, "\n\tFunction: %s", fn);
        return;
    }
    // Version 3 changes the root and header names here and adds ROFFS_Version in the builder;
    // every other version gets the same layout.
    const bool observation = version == 3;
    const char *root = observation ? "Roraz_Observation_File" : "Roraz_Kelvo_File";
    const char *header = observation ? "Roraz_Observation_Header" : "Roraz_Kelvo_Header";
    long st = 0;
    if (type == KF_HDR_FILE)
        KF_tree_create_header_HDR(fd, header, version, &st);
    else
        KF_tree_create_header_ROF(fd, root, header, version, &st);
    // Tests for nonzero and not just negative, so the warning about an existing header reaches the
    // caller too.
    if (st != 0) kf_pass(status, st, fn);
}

// Finds the element by name from the top of the tree and writes the value in the item's own
// format. The element must already exist; this function does not create it.
void kf_tree_set_fixed_header_item(kf_file_descriptor *fd, const char *item_name, const char *value,
                                   long *status) {
    static const char *const fn = "kf_tree_set_fixed_header_item";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    if (kf_slot_check(fd, status, false, fn) == nullptr) return;
    if (item_name == nullptr || value == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return;
    }
    const HeaderItem *item = find_item(item_name);
    if (item == nullptr) {
        item_failure(status, KF_ERR_NOT_HEADER_ITEM, fn);
        return;
    }
    long st = 0;
    kf_tree_rewind(fd, &st);
    if (st < 0) {
        kf_pass(status, st, fn);
        return;
    }
    kf_tree_go_to_element_node(fd, item_name, &st);
    if (st < 0) {
        item_failure(status, KF_ERR_NOT_FOUND, fn);
        return;
    }
    if (std::strcmp(item_name, kFileVersion) == 0) {
        // The text is converted to a number first so that the numeric format can apply: "3" is
        // written as 0003. If the conversion fails, the node is not touched and the failure is
        // reported below as a format error.
        long version = kf_string_to_integer(value, &st);
        if (st >= 0) kf_tree_set_integer_node_value(fd, ".", &version, item->format, &st);
    } else {
        kf_tree_set_string_node_value(fd, ".", value, item->format, &st);
    }
    // A negative code from the conversion or from either setter becomes KF_ERR_FORMAT, while a
    // positive one is passed on unchanged as a warning.
    if (st < 0)
        item_failure(status, KF_ERR_FORMAT, fn);
    else if (st > 0)
        kf_pass(status, st, fn);
}

// Sets thirteen items through kf_tree_set_fixed_header_item. ROFFS_Version is not among them and
// has to be set on its own.
void kf_tree_set_fixed_header_items(
    kf_file_descriptor *fd, const char *file_name, const char *file_description, const char *notes,
    const char *mission, const char *file_class, const char *file_type, const char *validity_start,
    const char *validity_stop, long *file_version, const char *system, const char *creator,
    const char *creator_version, const char *creation_date, long *status) {
    static const char *const fn = "kf_tree_set_fixed_header_items";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    if (kf_slot_check(fd, status, true, fn) == nullptr) return;
    if (file_version == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return;
    }
    // A 64-bit long needs at most 20 characters with its sign, plus the terminator, so 32 bytes
    // are enough.
    char version[32];
    std::snprintf(version, sizeof version, "%ld", *file_version);
    // values and names are matched by index, so an item added to one array must go to the same
    // place in the other.
    const char *const values[] = {file_name, file_description, notes,         mission, file_class,
                                  file_type, validity_start,   validity_stop, version, system,
                                  creator,   creator_version,  creation_date};
    const char *const names[] = {
        "File_Name", "File_Description", "Notes",         "Mission",    "File_Class",
        "File_Type", "Validity_Start",   "Validity_Stop", kFileVersion, "System",
        "Creator",   "Creator_Version",  "Creation_Date"};
    // All pointers are tested before the first write, so a null argument leaves the tree
    // unchanged.
    for (const char *v : values) {
        if (v == nullptr) {
            KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
            return;
        }
    }
    long st = 0;
    kf_tree_rewind(fd, &st);
    for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i) {
        // The setter resets st and rewinds the tree on each call, so nothing carries over from one
        // item to the next.
        kf_tree_set_fixed_header_item(fd, names[i], values[i], &st);
        // Stops at the first failure, with the items before it already written. The setter's code
        // is replaced by KF_ERR_FORMAT, even where the element was not found.
        if (st < 0) {
            item_failure(status, KF_ERR_FORMAT, fn);
            return;
        }
        if (st > 0) kf_pass(status, st, fn);
    }
}

// Has two ways of returning a value. For File_Version *value must point to a buffer of the caller;
// for other items value is handed to the string reader, which sets it.
void kf_tree_get_fixed_header_item(kf_file_descriptor *fd, const char *item_name, char **value,
                                   long *status) {
    static const char *const fn = "kf_tree_get_fixed_header_item";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    if (kf_slot_check(fd, status, true, fn) == nullptr) return;
    if (item_name == nullptr || value == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return;
    }
    if (find_item(item_name) == nullptr) {
        item_failure(status, KF_ERR_NOT_HEADER_ITEM, fn);
        return;
    }
    const bool file_version = std::strcmp(item_name, kFileVersion) == 0;
    // *value is examined for File_Version only, since for the other items the caller's pointer may
    // be uninitialised.
    if (file_version && *value == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return;
    }
    long st = 0;
    kf_tree_rewind(fd, &st);
    if (file_version) {
        // Written into the caller's buffer *value, of at least KF_FILE_VERSION_TEXT_SIZE
        // bytes: any long fits in decimal.
        long version = 0;
        kf_tree_read_integer_element_value(fd, item_name, &version, &st);
        // The number is printed without padding, so a stored 0007 comes back as "7". After a
        // failed read the buffer is left alone.
        if (st >= 0) std::snprintf(*value, KF_FILE_VERSION_TEXT_SIZE, "%ld", version);
    } else {
        kf_tree_read_string_element_value(fd, item_name, value, &st);
    }
    // KF_ERR_NO_VALUE is kept so that the caller can tell it from other read failures, which all
    // become KF_ERR_READ_ITEM.
    if (st < 0)
        item_failure(status, st == KF_ERR_NO_VALUE ? KF_ERR_NO_VALUE : KF_ERR_READ_ITEM, fn);
}

// Reads the items leniently: one that cannot be read does not end the call or show in status, but
// normally comes back as an empty string.
void kf_tree_get_fixed_header_items(kf_file_descriptor *fd, char **file_name,
                                    char **file_description, char **notes, char **mission,
                                    char **file_class, char **file_type, char **validity_start,
                                    char **validity_stop, long *file_version, char **system,
                                    char **creator, char **creator_version, char **creation_date,
                                    long *status) {
    static const char *const fn = "kf_tree_get_fixed_header_items";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    if (kf_slot_check(fd, status, true, fn) == nullptr) return;
    // The items are split around File_Version, which is read as a number between the two groups.
    // Both lists keep the order of the skeleton, and the tree is rewound only once before the
    // reads, so a new item should follow that order.
    char **const before[] = {file_name,  file_description, notes,          mission,
                             file_class, file_type,        validity_start, validity_stop};
    const char *const before_names[] = {"File_Name",      "File_Description", "Notes",
                                        "Mission",        "File_Class",       "File_Type",
                                        "Validity_Start", "Validity_Stop"};
    char **const after[] = {system, creator, creator_version, creation_date};
    const char *const after_names[] = {"System", "Creator", "Creator_Version", "Creation_Date"};
    bool null = file_version == nullptr;
    for (char **p : before)
        null = null || p == nullptr;
    for (char **p : after)
        null = null || p == nullptr;
    if (null) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return;
    }
    long st = 0;
    kf_tree_rewind(fd, &st);
    bool memory = false;
    auto read_text = [&](const char *name, char **out) {
        long rst = 0;
        kf_tree_read_string_element_value(fd, name, out, &rst);
        // A no-value result that left a non-null *out is kept; any other failure gets a new empty
        // string. empty_item stands before the || so that it still runs for later items after one
        // allocation has failed.
        if (rst < 0 && !(rst == KF_ERR_NO_VALUE && *out != nullptr))
            memory = !empty_item(out) || memory;
    };
    // The counts 8 and 4 are written out in the two loops and have to change together with the
    // arrays.
    for (size_t i = 0; i < 8; ++i)
        read_text(before_names[i], before[i]);
    long version = 0;
    kf_tree_read_integer_element_value(fd, kFileVersion, &version, &st);
    // When File_Version cannot be read, *file_version keeps the caller's value, so setting it
    // beforehand lets the caller notice this.
    if (st >= 0) *file_version = version;
    for (size_t i = 0; i < 4; ++i)
        read_text(after_names[i], after[i]);
    // Once the arguments have passed their checks, running out of memory for an empty string is
    // the only failure reported.
    if (memory) KF_REPORT(status, KF_ERR_MEMORY, "\n\tFunction: %s", fn);
}

} // extern "C"
