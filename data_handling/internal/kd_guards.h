/* Scope guards of the readers (C++ only): an open XML document and a malloc'd
 * text, released on every way out of the function that holds them, and the
 * boundary that keeps std::bad_alloc from crossing a public function. */
#ifndef KD_GUARDS_H
#define KD_GUARDS_H

#ifdef __cplusplus
#include "kd_err.h"
#include "kelvo_file_handling.h"

#include <cstdlib>
#include <initializer_list>
#include <new>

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

/* A malloc'd (zeroed) block of n records, freed unless released to the caller. */
template <class T> struct MallocBlock {
    T *p = nullptr;
    explicit MallocBlock(std::size_t n)
        : p(n ? static_cast<T *>(std::calloc(n, sizeof(T))) : nullptr) {}
    MallocBlock(const MallocBlock &) = delete;
    MallocBlock &operator=(const MallocBlock &) = delete;
    ~MallocBlock() { std::free(p); }
    T *release() {
        T *r = p;
        p = nullptr;
        return r;
    }
};

/* True when one of the pointers is NULL. */
inline bool any_null(std::initializer_list<const void *> ptrs) {
    for (const void *p : ptrs)
        if (!p) return true;
    return false;
}

/* A public function's refusal of a missing argument: its error vector cleared
 * and the code stored under its ID; -1. */
inline long refuse_argument(long id, long code, long *ierr, long words) {
    kd_err_struct err;
    kd_err_data ctx;
    KD_Init_err_data(id, &err, ierr, words, &ctx);
    return KD_Store_function_error(&ctx, code, nullptr);
}

/* Runs the body of a public function. When one of its C++ containers runs out of
 * memory, release() frees what the caller's record holds so far and the report
 * starts again under the function's ID with its memory code alone, so no
 * exception reaches a C caller. */
template <class Body, class Release>
long no_throw(long id, long memory_code, long *ierr, long words, Body body, Release release) {
    try {
        return body();
    } catch (const std::bad_alloc &) {
        release();
        kd_err_struct err;
        kd_err_data ctx;
        KD_Init_err_data(id, &err, ierr, words, &ctx);
        return KD_Store_function_error(&ctx, memory_code, nullptr);
    }
}

} // namespace kelvo::kd
#endif

#endif
