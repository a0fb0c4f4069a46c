// Writing documents: the closing indentation pass, saving, copying a node
// from another file and rewriting the schema attributes of an existing file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <libxml/parser.h>

#include "kf_private.h"

namespace {

const xmlChar *x(const char *text) {
    return reinterpret_cast<const xmlChar *>(text);
}

constexpr const char *kXsiUri = "http://www.w3.org/2001/XMLSchema-instance";
// The two namespace settings of the schema setter (host chosen by the implementer).
constexpr const char *kLumeoUri = "http://www.kelvo.example/lumeo";
constexpr const char *kKlsUri = "http://www.kelvo.example/KLS";

// Writes the document to an open stream and flushes it; false when libxml2 or the
// stream failed. The stream is opened by the callers, by the name as given: libxml2's
// own file output (xmlSaveFile) reads a name as a URI, so that "a%41.xml" would be
// written as "aA.xml", and "-" as the standard output.
bool dump_document(xmlDocPtr doc, FILE *file) {
    const bool dumped = xmlDocDump(file, doc) >= 0;
    return std::fflush(file) == 0 && std::ferror(file) == 0 && dumped;
}

// The closing indentation pass of a checked slot; its failures are passed on naming
// fn and do not stop the save that follows.
void format_slot(kf_doc_slot *slot, long *status, const char *fn) {
    long st = 0;
    kf_tree_traverse_and_format(slot, slot->root, &st);
    if (st != 0) kf_pass(status, st, fn);
}

// Releases a slot whatever its state (the status of the release is not wanted).
void release(kf_file_descriptor fd) {
    long st = 0;
    kf_tree_cleanup_parser(&fd, &st);
}

// Saves the slot over an existing file without ever truncating it: the document is
// written to a temporary file in the same directory, flushed to the disk, then renamed
// over the file (a symbolic link is followed to the file it names). false when
// anything fails, or when the file may not be written; the original is then untouched.
bool save_over(kf_doc_slot *slot, const char *file_name, long *status, const char *fn) {
    std::string target = file_name;
    if (char *resolved = realpath(file_name, nullptr)) {
        target = resolved;
        std::free(resolved);
    }
    const size_t slash = target.rfind('/');
    const std::string dir =
        slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // The rename needs no write permission on the file itself: a file that may not be
    // written is not replaced either.
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return false;
    std::string pattern = dir + "." + base + ".kf-XXXXXX";
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    const int tfd = mkstemp(temp.data());
    if (tfd < 0) return false;
    struct stat info;
    if (stat(target.c_str(), &info) == 0) {
        // The new file keeps the owner (where the caller may set it) and the mode.
        const int owned = fchown(tfd, info.st_uid, info.st_gid);
        (void)owned;
        (void)fchmod(tfd, info.st_mode & 07777);
    }
    FILE *file = fdopen(tfd, "wb");
    if (file == nullptr) {
        close(tfd);
        std::remove(temp.data());
        return false;
    }
    long st = 0;
    format_slot(slot, &st, fn);
    bool ok = st == 0 && dump_document(slot->doc, file) && fsync(tfd) == 0;
    ok = std::fclose(file) == 0 && ok;
    if (!ok || std::rename(temp.data(), target.c_str()) != 0) {
        std::remove(temp.data());
        if (st != 0) kf_pass(status, st, fn);
        return false;
    }
    return true;
}

// Clears every reference to a namespace declaration of the list decls in the subtree
// of node (elements and their attributes), so that nothing refers to a declaration
// that the root no longer carries.
void forget_namespaces(xmlNodePtr node, xmlNsPtr decls) {
    auto removed = [decls](xmlNsPtr ns) {
        for (xmlNsPtr d = decls; d != nullptr; d = d->next)
            if (d == ns) return true;
        return false;
    };
    for (xmlNodePtr n = node; n != nullptr; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (n->ns != nullptr && removed(n->ns)) n->ns = nullptr;
        for (xmlAttrPtr a = n->properties; a != nullptr; a = a->next)
            if (a->ns != nullptr && removed(a->ns)) a->ns = nullptr;
        forget_namespaces(n->children, decls);
    }
}

} // namespace

void kf_tree_traverse_and_format(kf_doc_slot *slot, xmlNodePtr first, long *status) {
    static const char *const fn = "kf_tree_traverse_and_format";
    *status = 0;
    for (xmlNodePtr node = first; node != nullptr; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        if (node->children != nullptr) {
            long st = 0;
            kf_tree_traverse_and_format(slot, node->children, &st);
            if (st != 0) *status = st;
        }
        if (node == slot->root || node->next != nullptr) continue;
        kf_indent_buffer indent;
        xmlNodePtr text = nullptr;
        if (!kf_indentation(kf_tree_node_depth(slot, node) - 1, &indent) ||
            (text = xmlNewText(x(indent.text))) == nullptr) {
            KF_REPORT(status, KF_ERR_CREATE_ELEMENT, "\n\tFunction: %s. Error in the indentation",
                      fn);
            continue;
        }
        if (xmlAddNextSibling(node, text) == nullptr) {
            xmlFreeNode(text);
            KF_REPORT(status, KF_ERR_ADD_SIBLING, "\n\tFunction: %s. Error in the indentation", fn);
        }
    }
}

extern "C" {

void kf_tree_write(kf_file_descriptor *fd, const char *file_name, long *status) {
    static const char *const fn = "kf_tree_write";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    kf_doc_slot *slot = kf_slot_check(fd, status, true, fn);
    if (slot == nullptr) return;
    if (file_name == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return;
    }
    format_slot(slot, status, fn);
    FILE *file = std::fopen(file_name, "wb");
    bool saved = file != nullptr && dump_document(slot->doc, file);
    if (file != nullptr) saved = std::fclose(file) == 0 && saved;
    if (!saved) KF_REPORT(status, KF_ERR_SAVE, "\n\tFunction: %s. File: %s", fn, file_name);
}

void kf_copy_node(kf_file_descriptor *fd, const char *path, const char *source_file,
                  const char *source_path, long *status) {
    static const char *const fn = "kf_copy_node";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    long st = 0;
    kf_tree_rewind(fd, &st);
    if (st < 0) {
        kf_pass(status, st, fn);
        return;
    }
    if (path == nullptr || source_file == nullptr || source_path == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return;
    }
    kf_tree_go_to_path_node(fd, path, &st);
    if (st < 0) {
        kf_error_set(status, KF_ERR_NOT_FOUND, false, "\n\tFunction: %s", fn);
        return;
    }
    kf_doc_slot *target_slot = kf_slot_check(fd, &st, true, fn);
    xmlNodePtr target = target_slot->current;

    kf_file_descriptor source = kf_tree_init_parser(source_file, &st);
    if (st < 0) {
        kf_error_set(status, KF_ERR_PARSE, false, "\n\tFunction: %s", fn);
        return;
    }
    kf_tree_rewind(&source, &st);
    kf_tree_go_to_path_node(&source, source_path, &st);
    if (st < 0) {
        release(source);
        kf_error_set(status, KF_ERR_NOT_FOUND, false, "\n\tFunction: %s", fn);
        return;
    }
    kf_doc_slot *source_slot = kf_slot_check(&source, &st, true, fn);
    // Copied into the target document (its dictionary and namespaces), recursively.
    xmlNodePtr copy = xmlDocCopyNode(source_slot->current, target_slot->doc, 1);
    if (copy == nullptr) {
        release(source);
        KF_REPORT(status, KF_ERR_MEMORY, "\n\tFunction: %s", fn);
        return;
    }
    if (xmlAddChild(target, copy) == nullptr) {
        xmlFreeNode(copy);
        release(source);
        KF_REPORT(status, KF_ERR_CREATE_ELEMENT, "\n\tFunction: %s", fn);
        return;
    }
    release(source);
}

void kf_set_schema(const char *file_name, const char *schema, long *mode, long *status) {
    static const char *const fn = "kf_set_schema";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    long st = 0;
    kf_file_descriptor fd = kf_tree_init_parser(file_name, &st);
    if (st < 0) {
        kf_error_set(status, KF_ERR_PARSE, false, "\n\tFunction: %s.", fn);
        return;
    }
    const bool blank = schema != nullptr && std::strchr(schema, ' ') != nullptr;
    if (mode == nullptr || schema == nullptr || *mode < 0 || *mode > 3 ||
        (blank && std::strlen(schema) > KF_MAX_SCHEMA_LENGTH)) {
        release(fd);
        kf_error_set(status, KF_ERR_ARGUMENT, false, "\n\tFunction: %s.", fn);
        return;
    }
    kf_doc_slot *slot = kf_slot_check(&fd, &st, true, fn);
    xmlNodePtr root = slot->root;
    bool saved = false;
    xmlNsPtr stripped = nullptr;
    try {
        // Namespace URI and location text.
        std::string uri, location;
        if (blank) {
            uri.assign(schema, std::strchr(schema, ' ') - schema);
            location = schema;
        } else {
            uri = std::strstr(schema, "TRACEVIS_SCHEMAS") != nullptr ? kLumeoUri : kKlsUri;
            location = uri + " " + schema;
        }
        // The "xsi" prefix: the root's own declaration when it has one.
        xmlNsPtr xsi = nullptr;
        for (xmlNsPtr ns = root->nsDef; ns != nullptr; ns = ns->next)
            if (ns->prefix != nullptr &&
                std::strcmp(reinterpret_cast<const char *>(ns->prefix), "xsi") == 0)
                xsi = ns;
        const bool had_xsi = xsi != nullptr;
        if (xsi == nullptr) xsi = xmlNewNs(root, x(kXsiUri), x("xsi"));
        if (xsi != nullptr) {
            xmlAttrPtr old = xmlHasNsProp(root, x("schemaLocation"), xsi->href);
            if (old != nullptr) xmlRemoveProp(old);
        }
        if ((*mode == 0 || *mode == 1) && xsi != nullptr)
            xmlSetNsProp(root, xsi, x("schemaLocation"), x(location.c_str()));
        const size_t length = std::strlen(schema);
        if (*mode == 0 && length >= 8) {
            char major[3] = "", minor[3] = "";
            if (std::sscanf(schema + length - 8, "%2s%2s.XSD", major, minor) == 2) {
                char version[48];
                std::snprintf(version, sizeof version, "%ld.%ld", std::strtol(major, nullptr, 10),
                              std::strtol(minor, nullptr, 10));
                xmlSetProp(root, x("schemaVersion"), x(version));
            }
        }
        if (*mode == 2 || (*mode == 3 && !had_xsi)) {
            while (root->properties != nullptr)
                xmlRemoveProp(root->properties);
            stripped = root->nsDef;
            root->nsDef = nullptr;
            forget_namespaces(root, stripped);
        }
        if (*mode == 0 || *mode == 1) {
            if (root->ns != nullptr) {
                xmlChar *href = xmlStrdup(x(uri.c_str()));
                if (href != nullptr) {
                    xmlFree(const_cast<xmlChar *>(root->ns->href));
                    root->ns->href = href;
                }
            } else {
                xmlSetProp(root, x("xmlns"), x(uri.c_str()));
            }
        }
        long wst = 0;
        saved = save_over(slot, file_name, &wst, fn);
    } catch (const std::bad_alloc &) {
        saved = false;
    }
    // The removed declarations go back on the root only to be freed with the document.
    if (stripped != nullptr) {
        xmlNsPtr *tail = &root->nsDef;
        while (*tail != nullptr)
            tail = &(*tail)->next;
        *tail = stripped;
    }
    release(fd);
    if (!saved) kf_error_set(status, KF_ERR_SAVE, false, "\n\tFunction: %s.", fn);
}

} // extern "C"
