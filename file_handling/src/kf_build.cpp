// Building documents: the root, child and sibling elements with their
// indentation texts, attributes, removal, and element texts and attribute values
// set from printf formats checked against the value's type.
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string_view>

#include <libxml/chvalid.h>
#include <libxml/xmlstring.h>

#include "kf_private.h"

namespace {

const xmlChar *x(const char *text) {
    return reinterpret_cast<const xmlChar *>(text);
}

// Resolves the path of a building function; the slot, or nullptr with the walk's
// status passed on naming the function.
kf_doc_slot *move_to(kf_file_descriptor *fd, const char *path, long *status, const char *fn) {
    long st = 0;
    kf_tree_go_to_path_node(fd, path, &st);
    if (st < 0) {
        kf_pass(status, st, fn);
        return nullptr;
    }
    if (st > 0) kf_pass(status, st, fn);
    kf_doc_slot *slot = kf_slot_check(fd, &st, true, fn);
    if (slot == nullptr || slot->current == nullptr) {
        KF_REPORT(status, KF_ERR_CURRENT_NULL, "\n\tFunction: %s", fn);
        return nullptr;
    }
    return slot;
}

bool null_name(const char *name, long *status, const char *fn) {
    if (name != nullptr) return false;
    KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
    return true;
}

// An element or attribute name must be an XML Name (W3C XML 1.0, production 5; a
// prefix with its colon allowed): libxml2 would otherwise save "a b" or "a<b" as it
// stands and the file could not be read back.
bool bad_name(const char *name, long *status, const char *fn) {
    if (xmlValidateName(x(name), 0) == 0) return false;
    KF_REPORT(status, KF_ERR_CREATE_ELEMENT, "\n\tFunction: %s. Node: %s", fn, name);
    return true;
}

// true when a text holds only characters that an XML 1.0 document can carry (W3C
// XML 1.0, production 2): well-formed UTF-8, no control character but tab, newline
// and carriage return. Others would be saved as character references that no parser
// accepts.
bool is_xml_text(const char *text) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
    size_t left = std::strlen(text);
    while (left > 0) {
        int length = left < 4 ? static_cast<int>(left) : 4;
        const int c = xmlGetUTF8Char(p, &length);
        if (c < 0 || length < 1 || !xmlIsCharQ(c)) return false;
        p += length;
        left -= static_cast<size_t>(length);
    }
    return true;
}

// The text was cut after length bytes: a UTF-8 sequence that the cut split is dropped
// whole, so that the text stays well-formed UTF-8.
void drop_cut_sequence(char *text, size_t length) {
    size_t lead = length - 1;
    while (lead > 0 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80)
        --lead;
    const unsigned char b = static_cast<unsigned char>(text[lead]);
    const size_t needed = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (lead + needed > length) text[lead] = '\0';
}

// Inserts a new element named name next to the element at path with insert.
void add_sibling_named(kf_file_descriptor *fd, const char *path, const char *name,
                       xmlNodePtr (*insert)(xmlNodePtr, xmlNodePtr), long *status, const char *fn) {
    if (null_name(name, status, fn)) return;
    kf_doc_slot *slot = move_to(fd, path, status, fn);
    if (slot == nullptr || bad_name(name, status, fn)) return;
    xmlNodePtr reference = slot->current;
    kf_indent_buffer indent;
    if (reference == slot->root || !kf_indentation(kf_tree_node_depth(slot, reference), &indent)) {
        // A second top-level element would make the document ill-formed; an element
        // deeper than the indentation allows is not added either.
        KF_REPORT(status, reference == slot->root ? KF_ERR_ADD_SIBLING : KF_ERR_CREATE_ELEMENT,
                  "\n\tFunction: %s. Node: %s", fn, name);
        return;
    }
    xmlNodePtr node = xmlNewDocRawNode(slot->doc, nullptr, x(name), nullptr);
    if (node == nullptr) {
        KF_REPORT(status, KF_ERR_CREATE_ELEMENT, "\n\tFunction: %s. Node: %s", fn, name);
        return;
    }
    long st = 0;
    kf_tree_add_sibling(slot, reference, node, insert, &st);
    if (st != 0) kf_error_set(status, st, false, "\n\tFunction: %s. Node: %s", fn, name);
}

// The typed setter: formats one value with a checked format and sets it at the path.
void kf_tree_set_node_value(kf_file_descriptor *fd, const char *path, const char *format,
                            long *status, const char *fn, kf_value_kind kind, ...) {
    kf_doc_slot *slot = move_to(fd, path, status, fn);
    if (slot == nullptr) return;
    if (!kf_format_is_valid(format, kind)) {
        KF_REPORT(status, KF_ERR_FORMAT, "\n\tFunction: %s. Format: %s", fn, format);
        return;
    }
    char text[KF_MAX_VALUE_LENGTH + 1];
    va_list args;
    va_start(args, kind);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n > KF_MAX_VALUE_LENGTH) drop_cut_sequence(text, KF_MAX_VALUE_LENGTH);
    if (n < 0 || !is_xml_text(text)) {
        // A text that no XML document can hold is a formatting failure too.
        KF_REPORT(status, KF_ERR_FORMAT, "\n\tFunction: %s. Format: %s", fn, format);
        return;
    }
    xmlNodePtr node = slot->current;
    if (kf_tree_path_ends_with_attribute(slot)) {
        const char *attr = slot->components[slot->n_components - 1].c_str() + 1;
        if (bad_name(attr, status, fn)) return;
        if (xmlSetProp(node, x(attr), x(text)) == nullptr) {
            KF_REPORT(status, KF_ERR_CREATE_ELEMENT, "\n\tFunction: %s. Node: %s", fn, attr);
            return;
        }
    } else {
        // The whole content goes (child elements and indentation texts too); the new
        // text is stored literally (xmlNodeSetContent would read "&" as the start of
        // an entity reference) and escaped when saved.
        xmlNodeSetContent(node, nullptr);
        if (text[0] != '\0') {
            xmlNodePtr t = xmlNewText(x(text));
            if (t == nullptr || xmlAddChild(node, t) == nullptr) {
                if (t != nullptr) xmlFreeNode(t);
                KF_REPORT(status, KF_ERR_CREATE_ELEMENT, "\n\tFunction: %s", fn);
                return;
            }
        }
    }
    if (n > KF_MAX_VALUE_LENGTH) KF_REPORT(status, KF_WARN_LENGTH_EXCEEDED, "\n\tFunction: %s", fn);
}

} // namespace

bool kf_indentation(long depth, kf_indent_buffer *text) {
    // "\n", 2 * depth spaces and the zero must fit the 1024 bytes.
    if (depth < 0 || 2 * depth + 2 > static_cast<long>(sizeof text->text)) return false;
    text->text[0] = '\n';
    std::memset(text->text + 1, ' ', static_cast<size_t>(2 * depth));
    text->text[2 * depth + 1] = '\0';
    return true;
}

// One conversion at most, besides literal text and "%%": flags "-+ #0", a decimal
// width and precision, and the length and conversion that match the value's type
// (long: l with d i o u x X; double: none or l with f F e E g G a A; text: s).
bool kf_format_is_valid(const char *format, kf_value_kind kind) {
    if (format == nullptr) return false;
    int conversions = 0;
    for (const char *p = format; *p != '\0'; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr)
            ++p;
        while (std::isdigit(static_cast<unsigned char>(*p)))
            ++p;
        if (*p == '.') {
            ++p;
            while (std::isdigit(static_cast<unsigned char>(*p)))
                ++p;
        }
        // The length modifier; no valid one has more than two letters, so no
        // allocation is needed to hold it.
        char modifier[3] = {0, 0, 0};
        std::size_t n_modifier = 0;
        while (*p != '\0' && std::strchr("hlLqjzt", *p) != nullptr) {
            if (n_modifier == 2) return false;
            modifier[n_modifier++] = *p++;
        }
        const std::string_view length(modifier, n_modifier);
        const char conversion = *p;
        if (conversion == '\0' || ++conversions > 1) return false;
        switch (kind) {
        case kf_value_kind::integer:
            if (length != "l" || std::strchr("diouxX", conversion) == nullptr) return false;
            break;
        case kf_value_kind::real:
            if ((!length.empty() && length != "l") ||
                std::strchr("fFeEgGaA", conversion) == nullptr)
                return false;
            break;
        case kf_value_kind::string:
            if (!length.empty() || conversion != 's') return false;
            break;
        }
    }
    return true;
}

void kf_tree_add_sibling(kf_doc_slot *slot, xmlNodePtr reference, xmlNodePtr new_node,
                         xmlNodePtr (*insert)(xmlNodePtr, xmlNodePtr), long *status) {
    static const char *const fn = "kf_tree_add_sibling";
    *status = 0;
    if (insert(reference, new_node) == nullptr) {
        xmlFreeNode(new_node);
        KF_REPORT(status, KF_ERR_ADD_SIBLING, "\n\tFunction: %s", fn);
        return;
    }
    slot->current = new_node;
    kf_indent_buffer indent;
    if (!kf_indentation(kf_tree_node_depth(slot, new_node), &indent)) {
        KF_REPORT(status, KF_ERR_CREATE_ELEMENT, "\n\tFunction: %s. Error in the indentation", fn);
        return;
    }
    xmlNodePtr text = xmlNewText(x(indent.text));
    if (text == nullptr) {
        KF_REPORT(status, KF_ERR_CREATE_ELEMENT, "\n\tFunction: %s. Error in the indentation", fn);
        return;
    }
    // Inserted next to the reference with the same operation, so that the text stands
    // between the two siblings.
    if (insert(reference, text) == nullptr) {
        xmlFreeNode(text);
        KF_REPORT(status, KF_ERR_ADD_SIBLING, "\n\tFunction: %s. Error in the indentation", fn);
    }
}

extern "C" {

void kf_tree_create_root(kf_file_descriptor *fd, const char *root_name, long *status) {
    static const char *const fn = "kf_tree_create_root";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    kf_doc_slot *slot = kf_slot_check(fd, status, false, fn);
    if (slot == nullptr) return;
    if (null_name(root_name, status, fn)) return;
    if (slot->root != nullptr || xmlDocGetRootElement(slot->doc) != nullptr) {
        KF_REPORT(status, KF_ERR_ROOT_EXISTS, "\n\tFunction: %s", fn);
        return;
    }
    if (bad_name(root_name, status, fn)) return;
    xmlNodePtr root = xmlNewDocRawNode(slot->doc, nullptr, x(root_name), x("\n  "));
    if (root == nullptr) {
        KF_REPORT(status, KF_ERR_CREATE_ELEMENT, "\n\tFunction: %s. Node: %s", fn, root_name);
        return;
    }
    if (xmlAddChild(reinterpret_cast<xmlNodePtr>(slot->doc), root) == nullptr) {
        xmlFreeNode(root);
        KF_REPORT(status, KF_ERR_CREATE_ELEMENT, "\n\tFunction: %s. Node: %s", fn, root_name);
        return;
    }
    slot->root = root;
    slot->current = root;
}

void kf_tree_add_child(kf_file_descriptor *fd, const char *path, const char *name, long *status) {
    static const char *const fn = "kf_tree_add_child";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    if (null_name(name, status, fn)) return;
    kf_doc_slot *slot = move_to(fd, path, status, fn);
    if (slot == nullptr || bad_name(name, status, fn)) return;
    xmlNodePtr parent = slot->current;
    kf_indent_buffer indent;
    if (!kf_indentation(kf_tree_node_depth(slot, parent) + 1, &indent)) {
        // Checked before anything is added: the document stays as it was.
        KF_REPORT(status, KF_ERR_CREATE_ELEMENT, "\n\tFunction: %s. Error in the indentation", fn);
        return;
    }
    xmlNodePtr node = xmlNewChild(parent, nullptr, x(name), nullptr);
    if (node == nullptr) {
        KF_REPORT(status, KF_ERR_CREATE_ELEMENT, "\n\tFunction: %s. Node: %s", fn, name);
        return;
    }
    slot->current = node;
    if (node->prev != nullptr && node->prev->type == XML_TEXT_NODE) {
        xmlNodePtr old = node->prev;
        xmlUnlinkNode(old);
        xmlFreeNode(old);
    }
    xmlNodePtr text = xmlNewText(x(indent.text));
    if (text == nullptr) {
        KF_REPORT(status, KF_ERR_CREATE_ELEMENT, "\n\tFunction: %s. Error in the indentation", fn);
        return;
    }
    if (xmlAddPrevSibling(node, text) == nullptr) {
        xmlFreeNode(text);
        KF_REPORT(status, KF_ERR_ADD_SIBLING, "\n\tFunction: %s. Error in the indentation", fn);
    }
}

void kf_tree_add_next_sibling(kf_file_descriptor *fd, const char *path, const char *name,
                              long *status) {
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    add_sibling_named(fd, path, name, xmlAddNextSibling, status, "kf_tree_add_next_sibling");
}

void kf_tree_add_previous_sibling(kf_file_descriptor *fd, const char *path, const char *name,
                                  long *status) {
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    add_sibling_named(fd, path, name, xmlAddPrevSibling, status, "kf_tree_add_previous_sibling");
}

void kf_tree_add_attribute(kf_file_descriptor *fd, const char *path, const char *name,
                           long *status) {
    static const char *const fn = "kf_tree_add_attribute";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    if (null_name(name, status, fn)) return;
    kf_doc_slot *slot = move_to(fd, path, status, fn);
    if (slot == nullptr || bad_name(name, status, fn)) return;
    // An attribute of that name already there is kept (no duplicate is added).
    if (xmlHasProp(slot->current, x(name)) != nullptr) return;
    if (xmlNewProp(slot->current, x(name), nullptr) == nullptr)
        KF_REPORT(status, KF_ERR_CREATE_ELEMENT, "\n\tFunction: %s. Node: %s", fn, name);
}

void kf_tree_remove_node(kf_file_descriptor *fd, const char *path, long *status) {
    static const char *const fn = "kf_tree_remove_node";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    kf_doc_slot *slot = move_to(fd, path, status, fn);
    if (slot == nullptr) return;
    xmlNodePtr node = slot->current;
    if (kf_tree_path_ends_with_attribute(slot)) {
        const char *name = slot->components[slot->n_components - 1].c_str() + 1;
        xmlAttrPtr attr = xmlHasProp(node, x(name));
        if (attr == nullptr) {
            KF_REPORT(status, KF_ERR_NOT_FOUND, "\n\tFunction: %s. Attribute name: %s", fn, name);
            return;
        }
        if (xmlRemoveProp(attr) != 0)
            KF_REPORT(status, KF_ERR_REMOVE_NODE, "\n\tFunction: %s. Path: %s", fn, path);
        return;
    }
    if (node->prev != nullptr && node->prev->type == XML_TEXT_NODE) {
        xmlNodePtr text = node->prev;
        xmlUnlinkNode(text);
        xmlFreeNode(text);
    }
    if (node == slot->root) {
        // The slot keeps no pointer into the freed tree: it has no root any more
        // (reads give -10) and kf_tree_create_root may give it a new one.
        slot->root = nullptr;
        slot->current = nullptr;
    } else {
        slot->current = node->parent;
    }
    xmlUnlinkNode(node);
    xmlFreeNode(node);
}

void kf_tree_set_integer_node_value(kf_file_descriptor *fd, const char *path, long *value,
                                    const char *format, long *status) {
    static const char *const fn = "kf_tree_set_integer_node_value";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    if (value == nullptr || format == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return;
    }
    kf_tree_set_node_value(fd, path, format, status, fn, kf_value_kind::integer, *value);
}

void kf_tree_set_real_node_value(kf_file_descriptor *fd, const char *path, double *value,
                                 const char *format, long *status) {
    static const char *const fn = "kf_tree_set_real_node_value";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    if (value == nullptr || format == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return;
    }
    kf_tree_set_node_value(fd, path, format, status, fn, kf_value_kind::real, *value);
}

void kf_tree_set_string_node_value(kf_file_descriptor *fd, const char *path, const char *value,
                                   const char *format, long *status) {
    static const char *const fn = "kf_tree_set_string_node_value";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    if (value == nullptr || format == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return;
    }
    kf_tree_set_node_value(fd, path, format, status, fn, kf_value_kind::string, value);
}

} // extern "C"
