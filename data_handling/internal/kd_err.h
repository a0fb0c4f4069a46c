/* Internal error functions of the KELVO_DATA_HANDLING module (see kelvo_err_module.h). */
#ifndef KD_ERR_H
#define KD_ERR_H

#include "kelvo_err_module.h"
#include "kelvo_data_handling_errors.h"

typedef kelvo_err_struct kd_err_struct;
typedef kelvo_err_data kd_err_data;

#ifdef __cplusplus
extern "C" {
#endif

KELVO_ERR_DECLARE(KD)
KELVO_ERR_DECLARE_CHECK_CODE(KD)

#ifdef __cplusplus
}
#endif

#endif
