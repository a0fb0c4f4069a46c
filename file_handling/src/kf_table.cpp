// The document table: 512 slots under one static mutex, opening a file,
// creating a document and releasing a slot.
#include <cstdio>
#include <cstring>
#include <new>

#include <pthread.h>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include "kf_private.h"

namespace {

kf_doc_slot *g_slots[KF_MAX_OPEN_FILES] = {};
pthread_mutex_t g_table_mutex = PTHREAD_MUTEX_INITIALIZER;

// Holds the table mutex; unlock() reports whether the release worked.
class TableLock {
public:
    TableLock() : locked_(pthread_mutex_lock(&g_table_mutex) == 0) {}
    ~TableLock() {
        if (locked_) pthread_mutex_unlock(&g_table_mutex);
    }
    TableLock(const TableLock &) = delete;
    TableLock &operator=(const TableLock &) = delete;
    bool locked() const { return locked_; }
    // false (and the failure line printed) when the mutex could not be released.
    bool unlock() {
        locked_ = false;
        if (pthread_mutex_unlock(&g_table_mutex) != 0) {
            std::printf("!!! Error closing the threads. All threads will be closed\n");
            return false;
        }
        return true;
    }

private:
    bool locked_;
};

long lowest_free_slot() {
    for (long i = 0; i < KF_MAX_OPEN_FILES; ++i)
        if (g_slots[i] == nullptr) return i;
    return -1;
}

// Frees what a slot owns and empties its entry; the caller holds the table lock.
// libxml2's global state is never cleaned up here (xmlCleanupParser is not called):
// the process may still use libxml2 outside this module, or open documents again.
void release_slot_locked(long index) {
    kf_doc_slot *slot = g_slots[index];
    if (slot == nullptr) return;
    if (slot->doc != nullptr) xmlFreeDoc(slot->doc);
    delete slot;
    g_slots[index] = nullptr;
}

// Parses a local file. "-" is refused: libxml2 reads it as the standard input.
// XML_PARSE_NONET keeps libxml2 off the network: an http:// or ftp:// name, and any
// external DTD or entity that a document names, is refused instead of fetched.
xmlDocPtr parse_local_file(const char *file_name) {
    if (std::strcmp(file_name, "-") == 0) return nullptr;
    return xmlReadFile(file_name, nullptr, XML_PARSE_NONET);
}

} // namespace

kf_doc_slot *kf_slot_check(const kf_file_descriptor *fd, long *status, bool need_root,
                           const char *function) {
    if (fd == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", function);
        return nullptr;
    }
    if (*fd < 0 || *fd >= KF_MAX_OPEN_FILES) {
        KF_REPORT(status, KF_ERR_DESCRIPTOR, "\n\tFunction: %s", function);
        return nullptr;
    }
    kf_doc_slot *slot = g_slots[*fd];
    if (slot == nullptr || slot->doc == nullptr) {
        KF_REPORT(status, KF_ERR_NO_DOCUMENT, "\n\tFunction: %s", function);
        return nullptr;
    }
    if (need_root && slot->root == nullptr) {
        KF_REPORT(status, KF_ERR_ROOT_NULL, "\n\tFunction: %s", function);
        return nullptr;
    }
    return slot;
}

extern "C" {

kf_file_descriptor kf_tree_init_parser(const char *file_name, long *status) {
    static const char *const fn = "kf_tree_init_parser";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    TableLock lock;
    if (!lock.locked()) {
        KF_REPORT(status, KF_ERR_LOCK, "\n\tFunction: %s", fn);
        return -1;
    }
    xmlGenericErrorFunc handler = kf_generic_error_printer;
    initGenericErrorDefaultFunc(&handler);

    const long index = lowest_free_slot();
    if (index < 0) {
        if (!lock.unlock()) return -1;
        KF_REPORT(status, KF_ERR_TOO_MANY_FILES, "\n\tFunction: %s", fn);
        return -1;
    }
    if (file_name == nullptr) {
        if (!lock.unlock()) return -1;
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return -1;
    }
    kf_doc_slot *slot = new (std::nothrow) kf_doc_slot();
    if (slot == nullptr) {
        if (!lock.unlock()) return -1;
        KF_REPORT(status, KF_ERR_MEMORY, "\n\tFunction: %s", fn);
        return -1;
    }
    g_slots[index] = slot;
    slot->doc = parse_local_file(file_name);
    if (slot->doc == nullptr) {
        // The half-built slot is released while the lock is still held, so no other
        // thread ever sees it.
        release_slot_locked(index);
        if (!lock.unlock()) return -1;
        KF_REPORT(status, KF_ERR_PARSE, "\n\tFunction: %s. File: %s", fn, file_name);
        return -1;
    }
    try {
        slot->file_name = file_name;
        slot->has_file_name = true;
    } catch (const std::bad_alloc &) {
        release_slot_locked(index);
        if (!lock.unlock()) return -1;
        KF_REPORT(status, KF_ERR_MEMORY, "\n\tFunction: %s", fn);
        return -1;
    }
    slot->n_components = 0;
    slot->root = xmlDocGetRootElement(slot->doc);
    slot->current = slot->root;
    if (slot->root == nullptr) {
        release_slot_locked(index);
        if (!lock.unlock()) return -1;
        KF_REPORT(status, KF_ERR_GET_ROOT, "\n\tFunction: %s. File: %s", fn, file_name);
        return -1;
    }
    if (!lock.unlock()) return -1;
    return index;
}

kf_file_descriptor kf_tree_create(long *status) {
    static const char *const fn = "kf_tree_create";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    TableLock lock;
    if (!lock.locked()) {
        KF_REPORT(status, KF_ERR_LOCK, "\n\tFunction: %s", fn);
        return -1;
    }
    const long index = lowest_free_slot();
    if (index < 0) {
        if (!lock.unlock()) return -1;
        KF_REPORT(status, KF_ERR_TOO_MANY_FILES, "\n\tFunction: %s", fn);
        return -1;
    }
    kf_doc_slot *slot = new (std::nothrow) kf_doc_slot();
    if (slot == nullptr) {
        if (!lock.unlock()) return -1;
        KF_REPORT(status, KF_ERR_MEMORY, "\n\tFunction: %s", fn);
        return -1;
    }
    g_slots[index] = slot;
    slot->doc = xmlNewDoc(reinterpret_cast<const xmlChar *>("1.0"));
    if (slot->doc == nullptr) {
        release_slot_locked(index);
        if (!lock.unlock()) return -1;
        KF_REPORT(status, KF_ERR_CREATE_DOCUMENT, "\n\tFunction: %s", fn);
        return -1;
    }
    if (!lock.unlock()) return -1;
    return index;
}

void kf_tree_cleanup_parser(kf_file_descriptor *fd, long *status) {
    static const char *const fn = "kf_tree_cleanup_parser";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    TableLock lock;
    if (!lock.locked()) {
        KF_REPORT(status, KF_ERR_LOCK, "\n\tFunction: %s", fn);
        return;
    }
    if (fd == nullptr || *fd < 0 || *fd >= KF_MAX_OPEN_FILES) {
        if (!lock.unlock()) return;
        KF_REPORT(status, KF_ERR_DESCRIPTOR, "\n\tFunction: %s", fn);
        return;
    }
    release_slot_locked(*fd);
    lock.unlock();
}

void kf_tree_cleanup_all_parsers(void) {
    for (kf_file_descriptor i = 0; i < KF_MAX_OPEN_FILES; ++i) {
        long status = 0;
        kf_tree_cleanup_parser(&i, &status);
    }
}

const char *kf_tree_get_file_name(kf_file_descriptor fd) {
    if (fd < 0 || fd >= KF_MAX_OPEN_FILES) return nullptr;
    const kf_doc_slot *slot = g_slots[fd];
    if (slot == nullptr || !slot->has_file_name) return nullptr;
    return slot->file_name.c_str();
}

} // extern "C"
