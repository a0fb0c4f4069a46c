/* Internal helpers of the attitude lists. */
#ifndef KD_ATTITUDE_H
#define KD_ATTITUDE_H

#include "kelvo_data_handling_attitude.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Code of an attitude reference frame name: "BM2000" 1, "HM2000" 2, "GM2000" 3,
 * "MEAN_DATE" 4, "TRUE_DATE" 5, "PSEUDO_RORAZ_FIXED" 6, "RORAZ_FIXED" 7, "LIF" 8,
 * "BM1950" 9, "GALACTIC" 10, "SATELLITE_ACTUAL" 11, "QUASI_MEAN_DATE" 12,
 * "PSEUDO_TRUE_DATE" 13, "TOPOCENTRIC" 14, "SATELLITE" 15, "SATELLITE_RELATIVE" 16;
 * -1 for any other text. */
int KD_Att_frame_code(const char *name);

/* Keeps the records of dst before the first time of src and appends all of src.
 * Returns 0, or -1 (dst unchanged) when file type, frame or data type differ or
 * memory runs out. */
long KD_Append_att(const kd_att *src, kd_att *dst);

/* Cuts att to the records inside [start, stop] (processing times) plus one on each
 * side where there is one. Returns 0, or -1 (att unchanged) when memory runs out. */
long KD_Cut_att(double start, double stop, kd_att *att);

#ifdef __cplusplus
}
#endif

#endif
