/*
 * CCSDS Orbit Ephemeris Messages (CCSDS 502.0-B), in keyword-value (KVN) or XML
 * form: header and metadata texts and the state vectors in metres and metres per
 * second.
 */
#ifndef KELVO_DATA_HANDLING_OEM_H
#define KELVO_DATA_HANDLING_OEM_H

#include "kelvo_data_handling_common.h"
#include "kelvo_data_handling_osv.h"

#ifdef __cplusplus
extern "C" {
#endif

#define KD_OEM_TEXT_SIZE 512 /* free texts */
/* Epoch texts: CCSDS epochs run to 26 characters and more with long fractions
 * ("1996-12-18T12:00:00.331000" is 26), so they get room beyond that. */
#define KD_OEM_TIME_SIZE 32

/* Every text holds at most its size minus one characters; a longer value is cut
 * to that width (codes are always looked up from the whole value). */
typedef struct {
    char version[5];                       /* "CCSDS_OEM_VERS" / attribute "version" */
    char header_comment[KD_OEM_TEXT_SIZE]; /* KVN: last header COMMENT line, whole */
    char creation_date[KD_OEM_TIME_SIZE];
    char originator[KD_OEM_TEXT_SIZE];
    char metadata_comment[KD_OEM_TEXT_SIZE]; /* KVN: last metadata COMMENT line, whole */
    char object_name[KD_OEM_TEXT_SIZE];
    char object_id[KD_OEM_TEXT_SIZE];
    char center_name[KD_OEM_TEXT_SIZE];
    char ref_frame[KD_OEM_TEXT_SIZE];
    char ref_frame_epoch[KD_OEM_TIME_SIZE]; /* not filled */
    char time_system[4];
    char start_time[KD_OEM_TIME_SIZE];         /* as written */
    char useable_start_time[KD_OEM_TIME_SIZE]; /* not filled */
    char useable_stop_time[KD_OEM_TIME_SIZE];  /* not filled */
    char stop_time[KD_OEM_TIME_SIZE];          /* as written */
    char interpolation[KD_OEM_TEXT_SIZE];      /* not filled */
    int interpolation_degree;                  /* not filled */
    kd_osv_rec *osv;                           /* owned; release with kd_free_oem */
    int num_osv;
} kd_oem;

/* Reads an OEM file, XML when it parses as XML, else KVN.
 * Given:   file_name; config  selection (time_mode 0 whole file, 1 window with an
 *          extension, 4 header and metadata only), checked for input type 32.
 * Returns: oem  filled; state vectors with the epoch as written (in the file's time
 *          system, no correction) in tai, utc and ut1, the frame code of REF_FRAME
 *          (TOD 5; EME2000 and its other name J2000 3; ICRF 1; ITRF-93, ITRF-97,
 *          ITRF2000, ITRFxxxx 7), the time-reference code of TIME_SYSTEM (UTC 1,
 *          TAI 0, GPS 3, UT1 2), abs_orbit 0, quality 0. KVN: only the first data
 *          block is read (later segments update the metadata only); blank lines
 *          inside it do not end it. A window over a message without state
 *          vectors is not covered (code 9).
 *          status 0, +1 (warnings 7, 8, 10), -1 (osv then released).
 * Codes (public index KD_READ_OEM_ID): 0 configuration, 1 cannot open or parse,
 * 2 memory, 3 frame, 4 time system, 5 line that does not read, 6 epoch conversion,
 * 7 W time going back, 8 W repeated epoch, 9 window, 10 W time reference differs
 * from the configuration's, 11 missing XML element. */
long kd_read_oem(char *file_name, kd_osv_read_config *config, kd_oem *oem, long *ierr);

/* Releases osv (set to NULL); num_osv is kept. Accepts NULL. */
void kd_free_oem(kd_oem *oem);

#ifdef __cplusplus
}
#endif

#endif
