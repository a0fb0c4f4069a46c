// Reading values: element and attribute values as texts, longs and
// doubles, one at a time or as arrays, by element name or by path; conversions,
// array growth and the namespace query.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "kf_private.h"

namespace {

// Counted in entries, not bytes. The array readers start with this room and double it when full,
// so 250 matches go through rooms of 100, 200 and 400 before the final shrink to 250.
constexpr long kInitialRoom = 100;

// Gives an empty text for a missing node or name, so the result can go straight to a %s in a
// report or to strlen without a null test.
const char *name_of(const xmlNode *node) {
    return node != nullptr && node->name != nullptr ? reinterpret_cast<const char *>(node->name)
                                                    : "";
}

// A malloc'd copy (the caller frees it); nullptr when memory runs out.
char *dup_text(const char *text, size_t length) {
    // One byte more than length, for the terminator written below. The text itself needs no
    // terminator, which lets the std::string version pass data() and size().
    char *copy = static_cast<char *>(std::malloc(length + 1));
    if (copy == nullptr) return nullptr;
    if (length > 0) std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

char *dup_text(const std::string &text) {
    return dup_text(text.data(), text.size());
}

// Frees the first count strings of a string array (the block itself is kept).
void free_strings(char **array, long count) {
    // The null test sits in the loop condition, so a null array or a count of 0 does nothing.
    // Entries are set to null after release, so a second pass over the same block frees nothing
    // twice.
    for (long i = 0; array != nullptr && i < count; ++i) {
        std::free(array[i]);
        array[i] = nullptr;
    }
}

// Final shape of an output array: shrunk to the count when 0 < count < room,
// released when the count is 0.
template <class T> void finish_array(T **array, long count, long room, const char *fn) {
    // Zero needs its own branch because kf_realloc_array refuses any n below 1. The caller then
    // sees a null array together with a count of 0.
    if (count == 0) {
        std::free(*array);
        *array = nullptr;
        return;
    }
    // The status of the shrink stays in a local and is dropped, so trimming can neither fail the
    // read nor clear a status the caller already holds.
    if (count < room) {
        long st = 0;
        kf_realloc_array(count, static_cast<long>(sizeof(T)), reinterpret_cast<void **>(array), fn,
                         &st);
        // A failed shrink keeps the larger block: nothing is lost.
    }
}

// Resizes *array to n entries, keeping what it holds; new entries are uninitialised. *array must
// be null or a malloc'd block, since it goes to realloc. On failure the old block and its entries
// stay valid and still belong to the caller.
template <class T> bool grow(T **array, long n, const char *fn, long *status) {
    // kf_realloc_array clears its status on entry, so it gets a local one. The caller's status is
    // written only on failure, and an earlier value survives a successful growth.
    long st = 0;
    kf_realloc_array(n, static_cast<long>(sizeof(T)), reinterpret_cast<void **>(array), fn, &st);
    if (st < 0) {
        *status = st;
        return false;
    }
    return true;
}

// Converts a temporary string array into a numeric one. On a conversion failure the
// count becomes the number of entries written, the failing one (stored as converted)
// included, so that no counted entry is left uninitialised.
template <class T, class Convert>
void convert_array(char **strings, long n_strings, long read_status, T **array, long *count,
                   long *status, const char *fn, Convert convert) {
    *count = 0;
    // Decided by the number of texts, not by read_status: when a read stopped early, the texts
    // gathered before the stop are still converted, and read_status is passed on at the end.
    if (n_strings > 0) {
        long st = 0;
        kf_realloc_array(n_strings, static_cast<long>(sizeof(T)), reinterpret_cast<void **>(array),
                         fn, &st);
        if (st < 0) {
            kf_pass(status, st, fn);
            return;
        }
        // The count is raised before the conversion status is looked at. If the second of three
        // texts fails, the loop stops at i = 1 with a count of 2, and the third entry is not
        // counted.
        for (long i = 0; i < n_strings; ++i) {
            long cst = 0;
            (*array)[i] = convert(strings[i], &cst);
            *count = i + 1;
            // Only a negative conversion status stops the loop; a positive one is dropped. A
            // conversion failure returns here, so it takes the place of read_status.
            if (cst < 0) {
                kf_pass(status, cst, fn);
                return;
            }
        }
    } else {
        // With no texts, a block the caller passed in is released and its pointer cleared, so an
        // old array can't be taken for a result.
        std::free(*array);
        *array = nullptr;
    }
    // Reached when every text was converted or there were none. This is how "not found" or a read
    // that broke off half way gets to the caller of a numeric array reader.
    if (read_status != 0) kf_pass(status, read_status, fn);
}

// Checks a text output. What the caller's pointer holds is left alone: most text
// outputs may be handed an uninitialised pointer or one to the caller's own
// storage; the two that free an earlier string say so and free it themselves.
bool check_text_output(char **value, long *status, const char *fn) {
    if (value == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return false;
    }
    return true;
}

// Reads the value at the slot's stack (no array component) into *value.
void read_stack_value(kf_doc_slot *slot, const char *path, char **value, long *status,
                      const char *fn) {
    // The path must already be chopped into the slot's components, as path_read_text does. A
    // negative st ends the read, while a positive one is kept and passed on beside a value that
    // was read.
    long st = 0;
    xmlNodePtr node = kf_tree_go_to_stack_node(slot, &st);
    if (st < 0) {
        kf_pass(status, st, fn);
        return;
    }
    if (node == nullptr) {
        KF_REPORT(status, KF_ERR_NOT_FOUND, "\n\tFunction: %s. Path: %s", fn, path);
        return;
    }
    // For a path ending in an attribute the last component is the attribute's name, and node is
    // the element that carries it.
    if (kf_tree_path_ends_with_attribute(slot)) {
        xmlAttrPtr attr =
            kf_node_find_attribute(node, slot->components[slot->n_components - 1].c_str());
        if (attr == nullptr) {
            KF_REPORT(status, KF_ERR_NOT_FOUND, "\n\tFunction: %s. Path: %s", fn, path);
            return;
        }
        *value = dup_text(kf_attribute_value(attr));
        if (*value == nullptr)
            KF_REPORT(status, KF_ERR_MEMORY, "\n\tFunction: %s", fn);
        else if (st > 0)
            kf_pass(status, st, fn);
        return;
    }
    const long walk_status = st;
    // This reads slot->current and not node, so it relies on the walk above having moved the
    // current node to the target element.
    kf_slot_current_value(slot, value, &st, fn);
    if (st != 0)
        kf_pass(status, st, fn);
    else if (walk_status > 0)
        kf_pass(status, walk_status, fn);
}

// Path read shared by the string, integer and real versions: the text at the path,
// or nullptr with the status set.
void path_read_text(kf_file_descriptor *fd, const char *path, char **value, long *status,
                    const char *fn) {
    kf_doc_slot *slot = kf_slot_check(fd, status, true, fn);
    if (slot == nullptr) return;
    if (!check_text_output(value, status, fn)) return;
    // Because of this, *value must be null or a malloc'd text on entry; an uninitialised pointer
    // would be freed here. It also means a failure further down leaves null and not the text of an
    // earlier call. The numeric readers start from a null text.
    kf_free_text(value); // the path readers free a text held from an earlier call
    if (path == nullptr) {
        KF_REPORT(status, KF_ERR_NO_ELEMENT_REQUESTED, "\n\tFunction: %s", fn);
        return;
    }
    // Splitting the path and handling its components can allocate. The exception is turned into a
    // status here because the callers are extern "C" functions, which it must not leave.
    try {
        long st = 0;
        kf_tree_chop_path(slot, path, &st);
        if (st < 0) {
            kf_pass(status, st, fn);
            return;
        }
        // An array_position of 0 or more means that the path has an array component and so names
        // many values. Such paths belong to path_array, which makes the opposite test.
        if (slot->array_position >= 0) {
            KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Bad path for : %s", fn, path);
            return;
        }
        read_stack_value(slot, path, value, status, fn);
    } catch (const std::bad_alloc &) {
        KF_REPORT(status, KF_ERR_MEMORY, "\n\tFunction: %s", fn);
    }
}

// The string array of the element readers by name.
void element_array(kf_file_descriptor *fd, const char *name, char ***array, long *count,
                   long *status, const char *fn) {
    kf_doc_slot *slot = kf_slot_check(fd, status, true, fn);
    if (slot == nullptr) return;
    if (array == nullptr || count == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return;
    }
    *count = 0;
    if (name == nullptr) {
        KF_REPORT(status, KF_ERR_NO_ELEMENT_REQUESTED, "\n\tFunction: %s", fn);
        return;
    }
    try {
        // The name stays in the slot after this call. attribute_text falls back on the slot's
        // search name when it is called without an element name.
        kf_tree_set_search_name(slot, name);
    } catch (const std::bad_alloc &) {
        KF_REPORT(status, KF_ERR_MEMORY, "\n\tFunction: %s", fn);
        return;
    }
    // The search starts again from the root whatever was current before. The caller's earlier
    // position is not restored, and each match moves the current node on.
    slot->current = slot->root;
    long room = kInitialRoom;
    // *array goes to realloc, so the caller must pass a null pointer or a malloc'd block. Texts
    // held in an old array are not freed here, only the block is reused.
    if (!grow(array, room, fn, status)) return;
    long st = 0;
    for (;;) {
        char *value = nullptr;
        // st is cleared at the start of each call, so a positive status from one element is
        // dropped when the next is looked for. At the end of the matches node is null and st is 0.
        xmlNodePtr node = kf_tree_read_next_element(slot, &value, &st);
        if (node == nullptr) break;
        // The element was found but its value could not be read. The text is not stored, so it is
        // freed here; the entries already stored stay counted and are handed back with the error.
        if (st < 0) {
            std::free(value);
            break;
        }
        (*array)[*count] = value;
        ++*count;
        // Growing right after the store keeps one entry free for the next turn. With exactly 100
        // matches the room goes to 200 and finish_array brings it back to 100.
        if (*count == room) {
            // room is doubled only after the block has grown. If growth fails, all stored entries
            // are kept and st carries the error out of the loop.
            if (!grow(array, 2 * room, fn, &st)) break;
            room *= 2;
        }
    }
    // Run before the error test, so a read that failed part way still returns a trimmed array that
    // matches *count. The caller has to free it in that case too.
    finish_array(array, *count, room, fn);
    if (st < 0) {
        kf_pass(status, st, fn);
        return;
    }
    if (*count == 0) KF_REPORT(status, KF_ERR_NOT_FOUND, "\n\tFunction: %s. Element: %s", fn, name);
}

// The string array of the path readers.
void path_array(kf_file_descriptor *fd, const char *path, char ***array, long *count, long *status,
                const char *fn) {
    kf_doc_slot *slot = kf_slot_check(fd, status, true, fn);
    if (slot == nullptr) return;
    if (array == nullptr || count == nullptr || path == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return;
    }
    *count = 0;
    long st = 0;
    // This can throw bad_alloc, as can the string copy further down. Nothing is caught here:
    // kf_tree_path_read_string_node_array, through which the numeric path readers also go, has the
    // handler.
    kf_tree_chop_path(slot, path, &st);
    if (st < 0) {
        kf_pass(status, st, fn);
        return;
    }
    if (slot->array_position < 0) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Bad path for array: %s", fn, path);
        return;
    }
    // The first element is looked up before any room is taken, so when there is none *array is
    // left as the caller passed it.
    xmlNodePtr element = kf_tree_go_to_stack_array_node(slot, 0, &st);
    if (st < 0) {
        kf_pass(status, st, fn);
        return;
    }
    if (element == nullptr) {
        KF_REPORT(status, KF_ERR_NOT_FOUND, "\n\tFunction: %s", fn);
        return;
    }
    const std::string array_name = slot->components[slot->array_position];
    long room = kInitialRoom;
    if (!grow(array, room, fn, status)) return;
    st = 0;
    while (element != nullptr) {
        // The slot's index for the array component is zero-based and equals the number of values
        // stored so far, so the third element is read with index 2. The index and the current node
        // are both set before the walk, which starts at this array element and follows the rest of
        // the path below it.
        slot->indices[slot->array_position] = *count;
        slot->current = element;
        long wst = 0;
        xmlNodePtr node = kf_tree_go_to_stack_from_array_node(slot, &wst);
        if (wst < 0) {
            st = wst;
            break;
        }
        // An element without the rest of the path ends the whole read and is not skipped, so entry
        // i always belongs to array element i. If the third of five lacks it, two texts are
        // returned along with the status.
        if (node == nullptr) {
            st = KF_REPORT(&st, KF_ERR_NOT_FOUND, "\n\tFunction: %s. Path: %s", fn, path);
            break;
        }
        char *value = nullptr;
        if (kf_tree_path_ends_with_attribute(slot)) {
            xmlAttrPtr attr =
                kf_node_find_attribute(node, slot->components[slot->n_components - 1].c_str());
            if (attr == nullptr) {
                st = KF_REPORT(&st, KF_ERR_NOT_FOUND, "\n\tFunction: %s. Path: %s", fn, path);
                break;
            }
            value = dup_text(kf_attribute_value(attr));
        } else {
            long vst = 0;
            kf_slot_current_value(slot, &value, &vst, fn);
            // Only a negative status stops the array. A positive one is not passed on, and the
            // text that came with it is stored like the others.
            if (vst < 0) {
                std::free(value);
                st = vst;
                break;
            }
        }
        // Catches a failed copy of an attribute text, so a null pointer is never stored as an
        // entry.
        if (value == nullptr) {
            st = KF_REPORT(&st, KF_ERR_MEMORY, "\n\tFunction: %s", fn);
            break;
        }
        (*array)[*count] = value;
        ++*count;
        element = kf_tree_find_next_sibling_named(slot, element, array_name.c_str());
        // Grows only when another element follows, so exactly 100 values fit the first block
        // without a resize.
        if (element != nullptr && *count == room) {
            if (!grow(array, 2 * room, fn, &st)) break;
            room *= 2;
        }
    }
    finish_array(array, *count, room, fn);
    if (st < 0) {
        kf_pass(status, st, fn);
        return;
    }
    if (*count == 0) KF_REPORT(status, KF_ERR_NOT_FOUND, "\n\tFunction: %s. Path: %s", fn, path);
}

// Reads an attribute text of the element chosen as kf_tree_read_string_attribute says.
void attribute_text(kf_file_descriptor *fd, const char *element_name, const char *attribute_name,
                    char **value, long *status, const char *fn) {
    kf_doc_slot *slot = kf_slot_check(fd, status, true, fn);
    if (slot == nullptr) return;
    // Both the test of the current element and the search below begin at the current node, so one
    // must be set before an attribute is read.
    if (slot->current == nullptr) {
        KF_REPORT(status, KF_ERR_CURRENT_NULL, "\n\tFunction: %s", fn);
        return;
    }
    if (attribute_name == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return;
    }
    if (!check_text_output(value, status, fn)) return;
    try {
        // A null element name keeps the name from an earlier search; without one there is nothing
        // to match and the read is refused below.
        if (element_name != nullptr) kf_tree_set_search_name(slot, element_name);
    } catch (const std::bad_alloc &) {
        KF_REPORT(status, KF_ERR_MEMORY, "\n\tFunction: %s", fn);
        return;
    }
    if (!slot->has_search_name) {
        KF_REPORT(status, KF_ERR_NO_ELEMENT_REQUESTED, "\n\tFunction: %s", fn);
        return;
    }
    xmlNodePtr node = slot->current;
    // The current element is tried before searching on. Several attributes of one element can so
    // be read in a row without moving to the next element of the same name.
    if (!(kf_is_element(node) && kf_name_is(node, slot->search_name.c_str()))) {
        node = kf_tree_find_next_element(slot, 0);
        if (node == nullptr) {
            KF_REPORT(status, KF_ERR_NOT_FOUND, "\n\tFunction: %s. Element: %s", fn,
                      slot->search_name.c_str());
            return;
        }
    }
    // xmlGetProp returns a new copy that has to go back through xmlFree. The text is copied again
    // with malloc because callers release it with free, and libxml2 may use another allocator.
    xmlChar *text = xmlGetProp(node, reinterpret_cast<const xmlChar *>(attribute_name));
    if (text == nullptr) {
        KF_REPORT(status, KF_ERR_NO_ATTRIBUTES,
                  "\n\tFunction: %s. Element name: %s, and attribute name: %s", fn, name_of(node),
                  attribute_name);
        return;
    }
    const char *t = reinterpret_cast<const char *>(text);
    *value = dup_text(t, std::strlen(t));
    xmlFree(text);
    if (*value == nullptr) KF_REPORT(status, KF_ERR_MEMORY, "\n\tFunction: %s", fn);
}

// Text read, then converted; the number is written only when the text was read.
template <class T, class Convert, class Read>
void read_converted(T *value, long *status, const char *fn, Convert convert, Read read) {
    if (value == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return;
    }
    char *text = nullptr;
    long st = 0;
    read(&text, &st);
    // text can be set although st is negative, so it is freed on this path too; free accepts null.
    // *value keeps what the caller had in it.
    if (st < 0 || text == nullptr) {
        std::free(text);
        if (st != 0) kf_pass(status, st, fn);
        return;
    }
    // The number is stored even when the conversion reports something: for "abc" *value becomes 0
    // and the status tells that it is no number. A conversion status comes before a positive
    // status of the read.
    long cst = 0;
    *value = convert(text, &cst);
    std::free(text);
    if (cst != 0)
        kf_pass(status, cst, fn);
    else if (st != 0)
        kf_pass(status, st, fn);
}

long to_integer(const char *text, long *st) {
    return kf_string_to_integer(text, st);
}
double to_real(const char *text, long *st) {
    return kf_string_to_real(text, st);
}

/* The integer and real array readers: the texts read by `read_strings`,
 * converted one by one, the texts released whatever happened. */
template <typename T, typename Conv, typename ReadStrings>
void numeric_array(kf_file_descriptor *fd, T **array, long *count, long *status, const char *fn,
                   Conv conv, ReadStrings read_strings) {
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    // The descriptor is checked before the output pointers, so a bad descriptor is what gets
    // reported when both are wrong.
    if (kf_slot_check(fd, status, true, fn) == nullptr) return;
    if (array == nullptr || count == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return;
    }
    // Must start as null, because the string readers pass it to realloc.
    char **strings = nullptr;
    long n = 0, st = 0;
    read_strings(&strings, &n, &st);
    // Called whatever st says. n counts only texts that were really stored, so converting and
    // freeing exactly n entries is right after a partial read as well, and after an early failure
    // strings is null and n is 0.
    convert_array(strings, n, st, array, count, status, fn, conv);
    free_strings(strings, n);
    std::free(strings);
}

} // namespace

// ---------------------------------------------------------------- internal

void kf_free_text(char **text) {
    if (text != nullptr && *text != nullptr) {
        std::free(*text);
        *text = nullptr;
    }
}

// Gives a malloc'd copy of the text of slot->current. The status is written only when there is
// something to report and is not cleared, so the caller must set it before the call; a positive
// status from an earlier step then survives. A previous *value is not freed.
void kf_slot_current_value(kf_doc_slot *slot, char **value, long *status, const char *function) {
    xmlNodePtr node = slot->current;
    if (!kf_is_element(node)) {
        KF_REPORT(status, KF_ERR_NOT_ELEMENT, "\n\tFunction: %s. Element: %s.", function,
                  name_of(node));
        return;
    }
    // An element without children gives an empty text as well as a report, so the caller owns a
    // text here although the status is set.
    if (node->children == nullptr) {
        *value = dup_text("", 0);
        if (*value == nullptr) {
            KF_REPORT(status, KF_ERR_MEMORY, "\n\tFunction: %s", function);
            return;
        }
        KF_REPORT(status, KF_ERR_NO_VALUE, "\n\tFunction: %s. Element: %s.", function,
                  name_of(node));
        return;
    }
    // More than one child means the element has no single text: <a>x<b/></a> is refused, and so is
    // a text followed by a comment. *value is not touched.
    if (node->children->next != nullptr) {
        KF_REPORT(status, KF_ERR_NOT_TERMINAL, "\n\tFunction: %s. Element: %s.", function,
                  name_of(node));
        return;
    }
    // A single child that is itself an element, as in <a><b/></a>, gives an empty text without a
    // report. Any other single child gives its content as it stands, with surrounding blanks kept.
    const xmlNode *child = node->children;
    const char *content = (child->type != XML_ELEMENT_NODE && child->content != nullptr)
                              ? reinterpret_cast<const char *>(child->content)
                              : "";
    *value = dup_text(content, std::strlen(content));
    if (*value == nullptr) KF_REPORT(status, KF_ERR_MEMORY, "\n\tFunction: %s", function);
}

// Moves to the next element with the slot's search name and reads its value. A null result means
// no further match; a node with a negative status means a match whose value could not be read.
// status must not be null here.
xmlNodePtr kf_tree_read_next_element(kf_doc_slot *slot, char **value, long *status) {
    *status = 0;
    xmlNodePtr node = kf_tree_find_next_element(slot, 0);
    if (node == nullptr) return nullptr;
    kf_slot_current_value(slot, value, status, "kf_tree_read_next_element");
    return node;
}

extern "C" {

void kf_tree_get_current_element_value(kf_file_descriptor *fd, char **value, long *status) {
    static const char *const fn = "kf_tree_get_current_element_value";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    kf_doc_slot *slot = kf_slot_check(fd, status, true, fn);
    if (slot == nullptr) return;
    if (!check_text_output(value, status, fn)) return;
    kf_slot_current_value(slot, value, status, fn);
}

// Copies the whole text, as no length is taken; a null text gives an empty copy. *copy is
// overwritten without being freed, and the caller frees the new text.
void kf_strncpy(char **copy, const char *text, long *status) {
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    if (copy == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL",
                  "kf_strncpy");
        return;
    }
    *copy = dup_text(text != nullptr ? text : "", text != nullptr ? std::strlen(text) : 0);
    if (*copy == nullptr) KF_REPORT(status, KF_ERR_MEMORY, "\n\tFunction: %s", "kf_strncpy");
}

long kf_string_to_integer(const char *text, long *status) {
    static const char *const fn = "kf_string_to_integer";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    const char *t = text != nullptr ? text : "";
    char *end = nullptr;
    errno = 0;
    const long value = std::strtol(t, &end, 10);
    // strtol leaves end at the start when it finds no digits, as for an empty text or "abc", and
    // returns 0. Text after the number is accepted: "12abc" gives 12 without a report.
    if (end == t) {
        KF_REPORT(status, KF_ERR_TO_LONG, "\n\tFunction: %s. Value: %s", fn, t);
        return value;
    }
    // The limits themselves count as out of range.
    if (value == LONG_MAX || value == LONG_MIN)
        KF_REPORT(status, KF_ERR_OUT_OF_RANGE, "\n\tFunction: %s. Value: %s", fn, t);
    return value;
}

double kf_string_to_real(const char *text, long *status) {
    static const char *const fn = "kf_string_to_real";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    const char *t = text != nullptr ? text : "";
    char *end = nullptr;
    const double value = std::strtod(t, &end);
    if (end == t) {
        KF_REPORT(status, KF_ERR_TO_DOUBLE, "\n\tFunction: %s. Value: %s", fn, t);
        return value;
    }
    // strtod returns an infinity when the number is too large, as for "1e999" with the usual
    // 64-bit double. A text that spells out infinity is reported in the same way, while "nan"
    // passes.
    if (std::isinf(value))
        KF_REPORT(status, KF_ERR_OUT_OF_RANGE, "\n\tFunction: %s. Value: %s", fn, t);
    return value;
}

// Resizes *array to n elements of elem_size bytes. *array must be null or a malloc'd block and
// changes only on success. The status is cleared on entry, so callers that hold an earlier status
// pass a local one.
void kf_realloc_array(long n, long elem_size, void **array, const char *caller, long *status) {
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    if (array == nullptr || n < 1 || elem_size < 1) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s", caller != nullptr ? caller : "");
        return;
    }
    const size_t bytes = static_cast<size_t>(n) * static_cast<size_t>(elem_size);
    // Dividing back shows whether the product wrapped round. With 64-bit sizes, n = 2^61 + 1 and
    // elem_size = 8 give bytes = 8, and 8 / 8 = 1 is not n, so no block that is far too small is
    // ever allocated.
    if (bytes / static_cast<size_t>(elem_size) != static_cast<size_t>(n)) {
        KF_REPORT(status, KF_ERR_MEMORY, "\n\tFunction: %s", caller != nullptr ? caller : "");
        return;
    }
    void *block = std::realloc(*array, bytes);
    if (block == nullptr) {
        // The old block stays the caller's: nothing is leaked or lost.
        KF_REPORT(status, KF_ERR_MEMORY, "\n\tFunction: %s", caller != nullptr ? caller : "");
        return;
    }
    *array = block;
}

void kf_tree_get_current_element_name(kf_file_descriptor *fd, char **name, long *status) {
    static const char *const fn = "kf_tree_get_current_element_name";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    kf_doc_slot *slot = kf_slot_check(fd, status, true, fn);
    if (slot == nullptr) return;
    if (!check_text_output(name, status, fn)) return;
    // Done before the tests below, so a failure leaves null and not an old name. *name must
    // therefore be null or a malloc'd text on entry.
    kf_free_text(name); // a name held from an earlier call is freed first
    if (slot->current == nullptr) {
        KF_REPORT(status, KF_ERR_CURRENT_NULL, "\n\tFunction: %s", fn);
        return;
    }
    if (!kf_is_element(slot->current)) {
        KF_REPORT(status, KF_ERR_NOT_ELEMENT, "\n\tFunction: %s", fn);
        return;
    }
    const char *n = name_of(slot->current);
    *name = dup_text(n, std::strlen(n));
    if (*name == nullptr) KF_REPORT(status, KF_ERR_MEMORY, "\n\tFunction: %s", fn);
}

void kf_tree_read_string_element_value(kf_file_descriptor *fd, const char *element_name,
                                       char **value, long *status) {
    static const char *const fn = "kf_tree_read_string_element_value";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    kf_doc_slot *slot = kf_slot_check(fd, status, true, fn);
    if (slot == nullptr) return;
    if (!check_text_output(value, status, fn)) return;
    long st = 0;
    // Makes the element found the slot's current node, which is where the value is then read from.
    // If the search fails, *value is left alone.
    kf_tree_go_to_element_node(fd, element_name, &st);
    if (st < 0) {
        kf_pass(status, st, fn);
        return;
    }
    // st goes in with the result of the search still in it, so a positive status from the search
    // is passed on when the value itself gives nothing to report.
    kf_slot_current_value(slot, value, &st, fn);
    if (st != 0) kf_pass(status, st, fn);
}

void kf_tree_read_integer_element_value(kf_file_descriptor *fd, const char *element_name,
                                        long *value, long *status) {
    static const char *const fn = "kf_tree_read_integer_element_value";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    // The text read checks the slot again; testing it here first makes a bad descriptor be
    // reported ahead of a null value pointer.
    if (kf_slot_check(fd, status, true, fn) == nullptr) return;
    read_converted(value, status, fn, to_integer, [&](char **text, long *st) {
        kf_tree_read_string_element_value(fd, element_name, text, st);
    });
}

void kf_tree_read_real_element_value(kf_file_descriptor *fd, const char *element_name,
                                     double *value, long *status) {
    static const char *const fn = "kf_tree_read_real_element_value";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    if (kf_slot_check(fd, status, true, fn) == nullptr) return;
    read_converted(value, status, fn, to_real, [&](char **text, long *st) {
        kf_tree_read_string_element_value(fd, element_name, text, st);
    });
}

void kf_tree_read_string_element_array(kf_file_descriptor *fd, const char *element_name,
                                       char ***array, long *count, long *status) {
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    // element_array expects a valid status pointer that is already cleared, which the lines above
    // provide.
    element_array(fd, element_name, array, count, status, "kf_tree_read_string_element_array");
}

void kf_tree_read_integer_element_array(kf_file_descriptor *fd, const char *element_name,
                                        long **array, long *count, long *status) {
    static const char *const fn = "kf_tree_read_integer_element_array";
    numeric_array(fd, array, count, status, fn, to_integer,
                  [&](char ***strings, long *n, long *st) {
                      // Calls the helper directly with this function's name, so reports name the
                      // function the user called and not the string reader.
                      element_array(fd, element_name, strings, n, st, fn);
                  });
}

void kf_tree_read_real_element_array(kf_file_descriptor *fd, const char *element_name,
                                     double **array, long *count, long *status) {
    static const char *const fn = "kf_tree_read_real_element_array";
    numeric_array(fd, array, count, status, fn, to_real, [&](char ***strings, long *n, long *st) {
        element_array(fd, element_name, strings, n, st, fn);
    });
}

void kf_tree_read_string_attribute(kf_file_descriptor *fd, const char *element_name,
                                   const char *attribute_name, char **value, long *status) {
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    attribute_text(fd, element_name, attribute_name, value, status,
                   "kf_tree_read_string_attribute");
}

void kf_tree_read_integer_attribute(kf_file_descriptor *fd, const char *element_name,
                                    const char *attribute_name, long *value, long *status) {
    static const char *const fn = "kf_tree_read_integer_attribute";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    if (kf_slot_check(fd, status, true, fn) == nullptr) return;
    read_converted(value, status, fn, to_integer, [&](char **text, long *st) {
        attribute_text(fd, element_name, attribute_name, text, st, fn);
    });
}

void kf_tree_read_real_attribute(kf_file_descriptor *fd, const char *element_name,
                                 const char *attribute_name, double *value, long *status) {
    static const char *const fn = "kf_tree_read_real_attribute";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    if (kf_slot_check(fd, status, true, fn) == nullptr) return;
    read_converted(value, status, fn, to_real, [&](char **text, long *st) {
        attribute_text(fd, element_name, attribute_name, text, st, fn);
    });
}

void kf_tree_path_read_string_element_value(kf_file_descriptor *fd, const char *path, char **value,
                                            long *status) {
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    path_read_text(fd, path, value, status, "kf_tree_path_read_string_element_value");
}

void kf_tree_path_read_integer_node_value(kf_file_descriptor *fd, const char *path, long *value,
                                          long *status) {
    static const char *const fn = "kf_tree_path_read_integer_node_value";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    if (kf_slot_check(fd, status, true, fn) == nullptr) return;
    read_converted(value, status, fn, to_integer,
                   [&](char **text, long *st) { path_read_text(fd, path, text, st, fn); });
}

void kf_tree_path_read_real_node_value(kf_file_descriptor *fd, const char *path, double *value,
                                       long *status) {
    static const char *const fn = "kf_tree_path_read_real_node_value";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    if (kf_slot_check(fd, status, true, fn) == nullptr) return;
    read_converted(value, status, fn, to_real,
                   [&](char **text, long *st) { path_read_text(fd, path, text, st, fn); });
}

void kf_tree_path_read_string_node_array(kf_file_descriptor *fd, const char *path, char ***array,
                                         long *count, long *status) {
    static const char *const fn = "kf_tree_path_read_string_node_array";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    // path_array lets bad_alloc through, and no exception may leave an extern "C" function.
    try {
        path_array(fd, path, array, count, status, fn);
    } catch (const std::bad_alloc &) {
        KF_REPORT(status, KF_ERR_MEMORY, "\n\tFunction: %s", fn);
    }
}

void kf_tree_path_read_integer_node_array(kf_file_descriptor *fd, const char *path, long **array,
                                          long *count, long *status) {
    static const char *const fn = "kf_tree_path_read_integer_node_array";
    numeric_array(fd, array, count, status, fn, to_integer,
                  [&](char ***strings, long *n, long *st) {
                      // Goes through the exported string reader and not path_array itself, because
                      // that is where bad_alloc is caught; numeric_array has no handler of its
                      // own.
                      kf_tree_path_read_string_node_array(fd, path, strings, n, st);
                  });
}

void kf_tree_path_read_real_node_array(kf_file_descriptor *fd, const char *path, double **array,
                                       long *count, long *status) {
    static const char *const fn = "kf_tree_path_read_real_node_array";
    numeric_array(fd, array, count, status, fn, to_real, [&](char ***strings, long *n, long *st) {
        kf_tree_path_read_string_node_array(fd, path, strings, n, st);
    });
}

void kf_tree_get_namespace(kf_file_descriptor *fd, const char *element, long *count,
                           char ***prefixes, char ***uris, long *status) {
    static const char *const fn = "kf_tree_get_namespace";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    if (count == nullptr || prefixes == nullptr || uris == nullptr || element == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return;
    }
    *count = 0;
    kf_doc_slot *slot = nullptr;
    // An empty element text asks for the namespaces of the node that is current now. Any other
    // text moves the current node first.
    if (element[0] == '\0') {
        slot = kf_slot_check(fd, status, true, fn);
        if (slot == nullptr) return;
    } else {
        long st = 0;
        // The text is tried as a path and, if that fails, as an element name. Only when both fail
        // is an error reported, under this function's name.
        kf_tree_go_to_path_node(fd, element, &st);
        if (st < 0) kf_tree_go_to_element_node(fd, element, &st);
        if (st < 0) {
            KF_REPORT(status, KF_ERR_VALUE_NOT_FOUND, "\n\tFunction: %s. Element: %s", fn, element);
            return;
        }
        slot = kf_slot_check(fd, status, true, fn);
        if (slot == nullptr) return;
    }
    if (slot->current == nullptr) {
        KF_REPORT(status, KF_ERR_VALUE_NOT_FOUND, "\n\tFunction: %s. Element: %s", fn, element);
        return;
    }
    // libxml2 returns the namespaces in scope at the node, those declared on its ancestors
    // included, as a list that ends in null. It returns null when there are none, which is
    // reported as not found.
    xmlNsPtr *list = xmlGetNsList(slot->doc, slot->current);
    if (list == nullptr) {
        KF_REPORT(status, KF_ERR_VALUE_NOT_FOUND, "\n\tFunction: %s. Element: %s", fn, element);
        return;
    }
    long room = kInitialRoom;
    long n = 0;
    long st = 0;
    // Both arrays share one room and one count, so they have to grow together. They go to realloc
    // and must be null or malloc'd blocks on entry.
    bool ok = grow(prefixes, room, fn, &st) && grow(uris, room, fn, &st);
    for (long i = 0; ok && list[i] != nullptr; ++i) {
        const char *p = reinterpret_cast<const char *>(list[i]->prefix);
        const char *u = reinterpret_cast<const char *>(list[i]->href);
        // The default namespace has no prefix, so an empty text is stored for it; entry i of both
        // arrays then always belongs to the same namespace.
        char *pc = dup_text(p != nullptr ? p : "", p != nullptr ? std::strlen(p) : 0);
        char *uc = dup_text(u != nullptr ? u : "", u != nullptr ? std::strlen(u) : 0);
        // Either copy may have failed, so both are freed. The pair is not counted in n, which
        // keeps the clean-up below to complete pairs.
        if (pc == nullptr || uc == nullptr) {
            std::free(pc);
            std::free(uc);
            st = KF_ERR_MEMORY;
            ok = false;
            break;
        }
        (*prefixes)[n] = pc;
        (*uris)[n] = uc;
        ++n;
        // Looking at list[i + 1] stays inside the list because list[i] is not its closing null.
        // With exactly 100 namespaces nothing grows.
        if (n == room && list[i + 1] != nullptr) {
            ok = grow(prefixes, 2 * room, fn, &st) && grow(uris, 2 * room, fn, &st);
            if (ok) room *= 2;
        }
    }
    // Frees the list alone; the namespace records it points to belong to the document.
    xmlFree(list);
    if (!ok) {
        // Unlike the value arrays, nothing partial is returned: both arrays are released and set
        // to null, and *count is still 0 from the start.
        kf_free_namespace_arrays(n, prefixes, uris);
        KF_REPORT(status, KF_ERR_MEMORY, "\n\tFunction: %s", fn);
        return;
    }
    // *count is written only after both arrays have their final size, so it is nonzero only
    // together with complete arrays.
    finish_array(prefixes, n, room, fn);
    finish_array(uris, n, room, fn);
    *count = n;
}

// Releases the arrays filled by kf_tree_get_namespace; count must be the count it gave, as that
// many entries of each array are freed. The pointers are set to null, so a repeated call does
// nothing, and either argument may be null.
void kf_free_namespace_arrays(long count, char ***prefixes, char ***uris) {
    if (prefixes != nullptr) {
        free_strings(*prefixes, count);
        std::free(*prefixes);
        *prefixes = nullptr;
    }
    if (uris != nullptr) {
        free_strings(*uris, count);
        std::free(*uris);
        *uris = nullptr;
    }
}

} // extern "C"
