/* Compatibility list of the data-handling library. */
#ifndef KD_VERSION_H
#define KD_VERSION_H

#include "kd_list.h"
#include "kelvo_data_handling_version.h"

#ifdef __cplusplus
extern "C" {
#endif

#define KD_COMPAT_ROW_SIZE 100 /* bytes of one row of the compatibility list */

/* Appends to an empty list of KD_COMPAT_ROW_SIZE-byte elements the rows naming
 * the other modules' releases that this library accepts. */
void kd_load_compat_list(kd_list *list);

/* The check of kd_check_version_compatibility against a given file-handling
 * version string ("KF_VERS_<release>"). */
long KD_Check_version_against(const char *kf_version);

#ifdef __cplusplus
}
#endif

#endif
