/*
 * Generic list: a doubly linked list of fixed-size elements, each copied by
 * value into storage owned by its node. It carries the links between ids and the
 * record lists of the readers. The list takes no lock.
 */
#ifndef KD_LIST_H
#define KD_LIST_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct kd_list_node {
    struct kd_list_node *next; /* NULL at the tail */
    struct kd_list_node *prev; /* NULL at the head */
    void *data;                /* element-size bytes owned by the node */
} kd_list_node;

typedef struct {
    int32_t count;
    kd_list_node *head; /* NULL exactly when count is 0 */
    kd_list_node *tail;
    int32_t elem_size; /* bytes copied into each node */
} kd_list;

/* Non-zero when the element matches the key. */
typedef long (*kd_list_cmp)(const void *element, const void *key);

/* Empties the header (nodes held before are not released) and sets the element size. */
void KD_List_init(kd_list *list, int32_t elem_size);
kd_list_node *KD_List_first(const kd_list *list);
kd_list_node *KD_List_next(const kd_list_node *node);
kd_list_node *KD_List_prev(const kd_list_node *node);
void *KD_List_data(const kd_list_node *node);
int32_t KD_List_count(const kd_list *list);
/* Copies one element to the tail: 1, or 0 when storage ran out (list unchanged). */
int KD_List_append(kd_list *list, const void *element);
/* Unlinks and releases one node; nothing for NULL. */
void KD_List_remove_node(kd_list *list, kd_list_node *node);
/* Releases the first node from the head that matches the key; nothing when none does. */
void KD_List_remove(kd_list *list, const void *key, kd_list_cmp cmp);
void KD_List_remove_last(kd_list *list);
/* Releases every node; the element size is kept. */
void KD_List_clear(kd_list *list);
kd_list_node *KD_List_find(const kd_list *list, const void *key, kd_list_cmp cmp);
void *KD_List_find_data(const kd_list *list, const void *key, kd_list_cmp cmp);
/* Appends copies of every source element to an emptied destination (its nodes are
 * not released). Result of the last append: 1, or 0 for an empty source; on a
 * failed append the destination is cleared and the result is 0. */
int KD_List_copy(const kd_list *source, kd_list *dest);
/* The destination header then shares the source's nodes. */
void KD_List_copy_head(const kd_list *source, kd_list *dest);

#ifdef __cplusplus
}
#endif

#endif
