/* Scope guards of the readers (C++ only): an open XML document and a malloc'd
 * text, released on every way out of the function that holds them. */
#ifndef KD_GUARDS_H
#define KD_GUARDS_H

#ifdef __cplusplus
#include "kelvo_file_handling.h"

#include <cstdlib>

namespace kelvo::kd {

struct XmlDocument {
    kf_file_descriptor fd = -1;
    XmlDocument() = default;
    XmlDocument(const XmlDocument &) = delete;
    XmlDocument &operator=(const XmlDocument &) = delete;
    ~XmlDocument() { close(); }
    /* Releases the document now; the status of the release. */
    long close() {
        long st = 0;
        if (fd >= 0) kf_tree_cleanup_parser(&fd, &st);
        fd = -1;
        return st;
    }
};

struct MallocText {
    char *p = nullptr;
    MallocText() = default;
    MallocText(const MallocText &) = delete;
    MallocText &operator=(const MallocText &) = delete;
    ~MallocText() { std::free(p); }
};

} // namespace kelvo::kd
#endif

#endif
