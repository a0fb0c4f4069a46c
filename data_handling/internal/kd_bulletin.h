/* Internal functions of the IERS bulletin readers, shared with the other text readers. */
#ifndef KD_BULLETIN_H
#define KD_BULLETIN_H

#include <stdio.h>

#include "kelvo_data_handling_bulletin.h"

#ifdef __cplusplus
extern "C" {
#endif

/* In place: drops leading blanks and tabs and trailing blanks, newlines and
 * carriage returns, and turns every inner run of blanks and tabs into one blank. */
void KD_Normalise_line(char *line);

/* Read the open bulletin from its current position into the record (kind set);
 * 0 on success, 1 when a table is missing or malformed (tables read so far stay
 * in the record). */
long KD_Read_bulletin_a(FILE *file, kd_bulletin *bulletin);
long KD_Read_bulletin_b(FILE *file, kd_bulletin *bulletin);

#ifdef __cplusplus
}
#endif

#endif
