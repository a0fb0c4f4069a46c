/* Helpers of the orbit state-vector record shared by the orbit-data readers. */
#ifndef KD_OSV_H
#define KD_OSV_H

#include "kelvo_data_handling_osv.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Number of named orbit qualities. */
#define KD_NUM_QUALITY_NAMES 8

/* The quality name of index k (0 to 7), NULL outside. */
const char *KD_Quality_name(long k);

/* Quality of a state vector from the text of a "Quality" element: the index of
 * the quality name equal to the whole text, else the text's leading decimal
 * number, else 0.0 (also for NULL). */
double KD_Quality_from_text(const char *text);

#ifdef __cplusplus
}
#endif

#endif
