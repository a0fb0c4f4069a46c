/* Internal functions of the two-line element reader. */
#ifndef KD_TLE_H
#define KD_TLE_H

#include <stdio.h>

#include "kelvo_data_handling_tle.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Copies every field of a set; returns 0. */
long KD_Copy_tle_rec(const kd_tle_rec *source, kd_tle_rec *destination);

/* Decodes the next two lines of the open file into rec: 0, a warning code (7 wrong
 * checksum of line 1, with line 2 skipped; 8 of line 2) or an error code (2, 3,
 * 4 memory, 5) of kd_read_tle. */
long KD_Read_tle_lines(FILE *file, kd_tle_rec *rec);

/* Checksum digit of a TLE line: digits add their value and '-' adds 1 over the
 * first 68 characters, modulo 10. */
long KD_Tle_checksum(const char *line);

#ifdef __cplusplus
}
#endif

#endif
