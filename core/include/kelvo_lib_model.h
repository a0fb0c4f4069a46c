/* Model id handle of the core library (Roraz and celestial models). */
#ifndef KELVO_LIB_MODEL_H
#define KELVO_LIB_MODEL_H

#ifdef __cplusplus
extern "C" {
#endif

/* Handle of a model id: one pointer to the model record, NULL while the id is
 * not initialised. The record starts with the common id header. */
typedef struct {
    void *id;
} kl_model_id;

/* Given: the address of a model id handle, or NULL.
 * Returns: 1 when the handle holds an initialised model id, else 0. */
long kl_model_init_status(kl_model_id *model_id);

#ifdef __cplusplus
}
#endif

#endif
