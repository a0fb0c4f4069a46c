/* Status of a model id handle. */
#include "kelvo_lib_model.h"
#include "kl_ids.h"

extern "C" long kl_model_init_status(kl_model_id *model_id) {
    return model_id ? KL_Id_init_status(model_id) : 0;
}
