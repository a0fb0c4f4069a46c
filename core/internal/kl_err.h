/* Internal error functions of the KELVO_LIB module (see kelvo_err_module.h). */
#ifndef KL_ERR_H
#define KL_ERR_H

#include "kelvo_err_module.h"
#include "kelvo_lib_errors.h"

typedef kelvo_err_struct kl_err_struct;
typedef kelvo_err_data kl_err_data;

#ifdef __cplusplus
extern "C" {
#endif

KELVO_ERR_DECLARE(KL)
KELVO_ERR_DECLARE_CHECK_CODE(KL)
/* Given a public index and a vector: status -1 when it holds an error code, else
 * +1 when it holds a warning code, else 0 (severities from the message table). */
long KL_Check_Extended_Error_Code(long public_index, const long *vec, long *status);

#ifdef __cplusplus
}
#endif

#endif
