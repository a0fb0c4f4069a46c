/* Writing a Fixed Header record into an XML document being built. */
#ifndef KD_FHR_H
#define KD_FHR_H

#include "kd_err.h"
#include "kelvo_data_handling_fhr.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Text of an empty creator version filled in by KD_Write_fhr. */
#define KD_FHR_CREATOR_VERSION "KELVOKIT Library version: 4.23"

/* Creates the header of kind header_kind + 10 x format_version in the document fd
 * and writes the record's items: "File_Name" is file_name cut at its last "."
 * (unless that is its first character), "Notes" is empty, and version 3 adds
 * "ROFFS_Version" "3.0". An empty creator_version is first set, in the record, to
 * KD_FHR_CREATOR_VERSION. Codes: 0 header not created, 1 items not written,
 * 2 "ROFFS_Version" not written. */
long KD_Write_fhr(long *fd, int header_kind, int format_version, kd_fhr *fhr, kd_err_struct *err);

/* The Fixed Header of a decimated file: the input's items but the validity, which
 * the decimation sets from the records it keeps, and ROFFS_Version, which stays
 * as out held it. */
void KD_Copy_fhr_for_decimation(const kd_fhr *in, kd_fhr *out);

#ifdef __cplusplus
}
#endif

#endif
