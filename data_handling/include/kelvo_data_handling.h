/*
 * kelvo_data_handling: readers of the mission data files.
 *
 * Readers allocate what they return; the caller releases a result with the
 * reader's own release function or, for plain arrays and texts, kd_free_array.
 */
#ifndef KELVO_DATA_HANDLING_H
#define KELVO_DATA_HANDLING_H

#include "kelvo_data_handling_errors.h"
#include "kelvo_data_handling_common.h"
#include "kelvo_data_handling_osf.h"
#include "kelvo_data_handling_orbit.h"
#include "kelvo_data_handling_doris.h"
#include "kelvo_data_handling_osv.h"
#include "kelvo_data_handling_version.h"
#include "kelvo_data_handling_bulletin.h"
#include "kelvo_data_handling_tle.h"
#include "kelvo_data_handling_sp3.h"
#include "kelvo_data_handling_oem.h"
#include "kelvo_data_handling_fhr.h"
#include "kelvo_data_handling_attitude.h"
#include "kelvo_data_handling_xml_utils.h"
#include "kelvo_data_handling_decimate.h"
#include "kelvo_data_handling_doris_header.h"
#include "kelvo_data_handling_diagnostics.h"
#include "kelvo_data_handling_detect.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Releases an array or text that a function of the suite handed over and sets
 * the caller's pointer to NULL; nothing when it already holds NULL, so a second
 * call is harmless.
 * Given: the address of a pointer variable of any pointer type. */
void kd_free_array(void *pointer_address);

#ifdef __cplusplus
}
#endif

#endif
