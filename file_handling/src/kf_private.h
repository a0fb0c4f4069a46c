// Private declarations of kelvo_file_handling: the document slot, the table, the
// reporting helpers and the node-level helpers shared by the families of src/.
#ifndef KF_PRIVATE_H
#define KF_PRIVATE_H

#include <array>
#include <cstdarg>
#include <string>
#include <vector>

#include <libxml/tree.h>

#include "kelvo_file_handling.h"
#include "kf_internal.h"

// One document of the table. Owned by the table; the path fields are
// the last split path.
struct kf_doc_slot {
    xmlDocPtr doc = nullptr;
    bool has_file_name = false;
    std::string file_name;
    xmlNodePtr root = nullptr;
    xmlNodePtr current = nullptr;
    long absolute_path = 0;
    std::array<std::string, KF_MAX_PATH_COMPONENTS> components;
    std::array<long, KF_MAX_PATH_COMPONENTS> indices{};
    long n_components = 0;
    long array_position = -1;
    bool has_search_name = false;
    std::string search_name;
};

// ---------------------------------------------------------------- reporting
// The message record of one report; lives for one call only.
struct kf_error {
    long code;
    char text[512];
    long length;
};

void kf_error_clear(kf_error *err);
void kf_error_text(kf_error *err, long code);
void kf_error_append(kf_error *err, const char *format, ...) __attribute__((format(printf, 2, 3)));
// The whole report: text of the code when detect is true (else the detail alone),
// the detail appended, printed in verbose mode; stores code in *status, returns it.
long kf_error_set(long *status, long code, bool detect, const char *format, ...)
    __attribute__((format(printf, 4, 5)));

// A condition detected here: the code's text and a detail.
#define KF_REPORT(status, code, ...) kf_error_set((status), (code), true, __VA_ARGS__)
// A callee's status passed on with "\n\tFunction: %s" naming the passing function.
long kf_pass(long *status, long code, const char *function);

bool kf_is_verbose();

// Text of a status code; codes outside the table give the text of -1.
const char *kf_status_text(long code);
// true for the codes of the table (-38 to 4).
bool kf_status_known(long code);

// ---------------------------------------------------------------- table
// The common validation: -21, -7 and, when need_root, -10. nullptr on failure.
kf_doc_slot *kf_slot_check(const kf_file_descriptor *fd, long *status, bool need_root,
                           const char *function);

// ---------------------------------------------------------------- nodes and paths
bool kf_is_element(const xmlNode *node);
bool kf_name_is(const xmlNode *node, const char *name);
xmlNodePtr kf_node_next_in_document_order(xmlNodePtr node);
xmlNodePtr kf_node_next_or_ancestor_next(xmlNodePtr node);
xmlAttrPtr kf_node_find_attribute(xmlNodePtr element, const char *component);
void kf_node_same_name_position(xmlNodePtr node, long *count, long *position);
long kf_tree_node_depth(const kf_doc_slot *slot, xmlNodePtr node);

// Internal split into owned tokens (the core of kf_string_split).
std::vector<std::string> kf_split_tokens(const char *text, const char *delimiters);

void kf_tree_chop_path(kf_doc_slot *slot, const char *path, long *status);
void kf_tree_set_search_name(kf_doc_slot *slot, const char *name);
bool kf_tree_path_ends_with_attribute(const kf_doc_slot *slot);
xmlNodePtr kf_tree_go_to_stack_node(kf_doc_slot *slot, long *status);
xmlNodePtr kf_tree_go_to_stack_array_node(kf_doc_slot *slot, long index, long *status);
xmlNodePtr kf_tree_go_to_stack_from_array_node(kf_doc_slot *slot, long *status);
xmlNodePtr kf_tree_find_next_element(kf_doc_slot *slot, int any);
xmlNodePtr kf_tree_find_next_sibling_named(kf_doc_slot *slot, xmlNodePtr node, const char *name);
xmlNodePtr kf_tree_find_nth_child_named(kf_doc_slot *slot, xmlNodePtr parent, const char *name,
                                        long n);
xmlNodePtr kf_tree_go_to_parent(kf_doc_slot *slot, xmlNodePtr node, long *status);

// The value of an attribute node (its text children joined).
std::string kf_attribute_value(xmlAttrPtr attr);

// ---------------------------------------------------------------- reading
// Next element with the search name (becomes current) and its value; nullptr at the
// end of the document (no status then).
xmlNodePtr kf_tree_read_next_element(kf_doc_slot *slot, char **value, long *status);
// Value of the current node of a checked slot (see kf_tree_get_current_element_value).
void kf_slot_current_value(kf_doc_slot *slot, char **value, long *status, const char *function);
// Frees a caller's text output and empties it.
void kf_free_text(char **text);

// ---------------------------------------------------------------- building
// Value kinds of the typed setters.
enum class kf_value_kind { integer, real, string };
// Checks a caller's printf format against the kind of the value it will format.
bool kf_format_is_valid(const char *format, kf_value_kind kind);
void kf_tree_add_sibling(kf_doc_slot *slot, xmlNodePtr reference, xmlNodePtr new_node,
                         xmlNodePtr (*insert)(xmlNodePtr, xmlNodePtr), long *status);
void kf_tree_traverse_and_format(kf_doc_slot *slot, xmlNodePtr first, long *status);
// The indentation text "\n" and 2*depth spaces, built in a buffer of 1024 bytes;
// false (nothing built) beyond KF_MAX_INDENT_DEPTH.
struct kf_indent_buffer {
    char text[1024];
};
bool kf_indentation(long depth, kf_indent_buffer *text);

#endif
