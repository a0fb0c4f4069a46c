/* Internal error functions of the KELVO_ORBIT module (see kelvo_err_module.h). */
#ifndef KO_ERR_H
#define KO_ERR_H

#include "kelvo_err_module.h"
#include "kelvo_orbit_errors.h"

typedef kelvo_err_struct ko_err_struct;
typedef kelvo_err_data ko_err_data;

#ifdef __cplusplus
extern "C" {
#endif

KELVO_ERR_DECLARE(KO)

#ifdef __cplusplus
}
#endif

#endif
