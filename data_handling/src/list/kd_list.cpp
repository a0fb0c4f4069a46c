/* Generic list of fixed-size elements copied by value (see kd_list.h). */
#include "kd_list.h"

#include <cstdlib>
#include <cstring>

namespace {

// Keeps a doubly linked list whose nodes and element copies come from separate malloc calls, so
// both are freed here together. Append copies elem_size bytes to a new tail, the searches hand
// each element and the key to the caller's comparison, and removal relinks the neighbours before
// freeing. A list must go through init before its first append, since head, tail and count are
// used as they stand.
void release(kd_list_node *node) {
    std::free(node->data);
    std::free(node);
}

} // namespace

extern "C" {

void KD_List_init(kd_list *list, int32_t elem_size) {
    list->count = 0;
    list->head = nullptr;
    list->tail = nullptr;
    list->elem_size = elem_size;
}

kd_list_node *KD_List_first(const kd_list *list) {
    return list->head;
}
kd_list_node *KD_List_next(const kd_list_node *node) {
    return node->next;
}
kd_list_node *KD_List_prev(const kd_list_node *node) {
    return node->prev;
}
void *KD_List_data(const kd_list_node *node) {
    return node->data;
}
int32_t KD_List_count(const kd_list *list) {
    return list->count;
}

int KD_List_append(kd_list *list, const void *element) {
    auto *node = static_cast<kd_list_node *>(std::malloc(sizeof(kd_list_node)));
    if (!node) return 0;
    const std::size_t size = list->elem_size > 0 ? static_cast<std::size_t>(list->elem_size) : 0;
    // An element size of zero or less still gets one byte, as malloc(0) may return null and would
    // read as a failed append.
    node->data = std::malloc(size > 0 ? size : 1);
    if (!node->data) {
        std::free(node);
        return 0;
    }
    if (size > 0) std::memcpy(node->data, element, size);
    node->next = nullptr;
    node->prev = list->tail;
    if (list->tail)
        list->tail->next = node;
    else
        list->head = node;
    list->tail = node;
    ++list->count;
    return 1;
}

// node must belong to this list: it is compared with head and tail only, and its links are
// followed as found. Null is ignored, so a failed search or an empty list removes nothing.
void KD_List_remove_node(kd_list *list, kd_list_node *node) {
    if (!node) return;
    if (node == list->head)
        list->head = node->next;
    else
        node->prev->next = node->next;
    if (node == list->tail)
        list->tail = node->prev;
    else
        node->next->prev = node->prev;
    release(node);
    --list->count;
}

void KD_List_remove(kd_list *list, const void *key, kd_list_cmp cmp) {
    KD_List_remove_node(list, KD_List_find(list, key, cmp));
}

void KD_List_remove_last(kd_list *list) {
    KD_List_remove_node(list, list->tail);
}

void KD_List_clear(kd_list *list) {
    kd_list_node *node = list->head;
    while (node) {
        kd_list_node *next = node->next;
        release(node);
        node = next;
    }
    list->head = nullptr;
    list->tail = nullptr;
    list->count = 0;
}

kd_list_node *KD_List_find(const kd_list *list, const void *key, kd_list_cmp cmp) {
    for (kd_list_node *node = list->head; node; node = node->next)
        if (cmp(node->data, key)) return node;
    return nullptr;
}

void *KD_List_find_data(const kd_list *list, const void *key, kd_list_cmp cmp) {
    kd_list_node *node = KD_List_find(list, key, cmp);
    return node ? node->data : nullptr;
}

int KD_List_copy(const kd_list *source, kd_list *dest) {
    // Nodes that dest held before are forgotten, not freed.
    KD_List_init(dest, source->elem_size);
    int result = 0;
    for (kd_list_node *node = source->head; node; node = node->next) {
        result = KD_List_append(dest, node->data);
        if (!result) {
            KD_List_clear(dest);
            return 0;
        }
    }
    return result;
}

// Both heads share the same nodes afterwards, so the nodes are to be freed through one of them
// only.
void KD_List_copy_head(const kd_list *source, kd_list *dest) {
    *dest = *source;
}

} // extern "C"
