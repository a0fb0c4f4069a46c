/*
 * Id framework: the common header of every stateful object (run, time id,
 * model id, orbit id and its sub-ids), its links to the ids that use it and
 * that it uses, its instance count and its own POSIX mutex.
 *
 * Lock order: a user's mutex is always taken before the mutex of an id it uses.
 */
#ifndef KL_IDS_H
#define KL_IDS_H

#include "kd_list.h"

#include <pthread.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Id types. */
typedef enum {
    KL_ID_TYPE_NONE = 0,
    KL_ID_TYPE_RUN = 1,
    KL_ID_TYPE_TIME = 2,
    KL_ID_TYPE_MODEL = 3,
    KL_ID_TYPE_ORBIT = 4,
    KL_ID_TYPE_PROPAG = 5,
    KL_ID_TYPE_INTERPOL = 6,
    KL_ID_TYPE_SAT_NOM_ATT = 7,
    KL_ID_TYPE_SAT_ATT = 8,
    KL_ID_TYPE_INSTR_ATT = 9,
    KL_ID_TYPE_DEM = 11,
    KL_ID_TYPE_TARGET = 12
} KL_ID_TYPE;

/* The first part of every id record. */
typedef struct {
    int32_t id_type;   /* KL_ID_TYPE; 0 after closing */
    int32_t init_flag; /* 1 while initialised */
    long sat_id;       /* -1 for time and model ids */
    kd_list users;     /* record pointers of the ids that use this one */
    kd_list used;      /* record pointers of the ids this one uses */
    int32_t instances;
    pthread_mutex_t *mutex; /* created by KL_Id_init / KL_Copy_id; NULL when none */
    int32_t mode;           /* set by the creator: time model, orbit mode, run slot */
} kl_id_header;

/* Every id handle has this shape: one pointer to the id record (NULL while the
 * id is not initialised); the record starts with a kl_id_header. */
typedef struct {
    void *id;
} kl_id_handle;

/* Initialises a header: type, flag 1, satellite id, empty lists, no instances,
 * a new mutex. When the mutex cannot be created a message is written and the
 * initialised flag stays 0: the creator checks the flag and refuses the id. */
void KL_Id_init(const long *sat_id, long id_type, void *record);
/* 1 when the handle holds a record whose initialised flag is 1, else 0. */
long KL_Id_init_status(const void *handle);
long KL_Id_get_type(const void *handle);
long KL_Id_get_mode(const void *handle);
long KL_Id_get_sat_id(const void *handle);
/* Comparator of id lists: a and b point at record pointers; 1 when equal. */
long KL_Id_cmp(const void *a, const void *b);
/* First record of that type among the ids the record uses, or NULL. */
void *KL_Get_used_id(const void *record, long id_type);
/* Records that user uses used (0, or -1 on failure; 0 and nothing for NULL). */
long KL_Link_ids(void *used, void *user);
long KL_Unlink_ids(void *used, void *user);
/* Users plus instances; 0 for a handle without record. */
long KL_Is_used(const void *handle);
void KL_Add_instance(void *handle);
void KL_Delete_instance(void *handle);
/* Makes the destination header a copy of the source's with a mutex of its own,
 * using the same ids. 0 or -1. */
long KL_Copy_id(const void *source_handle, void *dest_handle);
/* Closes the header of an id nobody uses: -1 when not initialised or still used.
 * The caller releases the record and sets its handle to NULL afterwards. */
long KL_Id_close(void *handle);

#ifdef __cplusplus
}
#endif

#endif
