/*
 * Internal functions of the DORIS navigator readers: the text-header product
 * (keyword header, then 82-byte data-set records) and the packet stream (64-byte
 * big-endian telemetry packets with a CCITT CRC-16).
 */
#ifndef KD_DORIS_H
#define KD_DORIS_H

#include <stdio.h>

#include "kd_err.h"
#include "kelvo_data_handling_doris.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Size of the sensing-time texts of the text header (27 characters kept). */
#define KD_DORIS_DATE_SIZE 28
/* Size of one telemetry packet, identifier and CRC included. */
#define KD_DORIS_PACKET_SIZE 64

/* Reads a text-header product; reports under the ID of kd_read_doris straight
 * into the caller's one-word vector. start and stop are UTC processing times. */
long KD_Read_doris_mph_file(const char *file, long time_mode, double start, double stop,
                            long interp_flag, kd_doris *data, long *ierr);

/* Reads the main header keywords SENSING_START=, SENSING_STOP= (quoted texts, cut
 * to 27 characters), REL_ORBIT= and ABS_ORBIT= from the open file. */
long KD_Read_ascii_header(char *sensing_start, char *sensing_stop, FILE *file, kd_doris *data,
                          kd_err_struct *err);

/* Moves the open file just past the next bytes 0x0D 0x2C; 0 at end of file. */
long KD_Find_doris_sync(FILE *file);

/* UTC processing time (current) of a data-set record from its TAI day,
 * milliseconds, microseconds, units of 1e-10 s and TAI-UTC in whole seconds;
 * previous receives the old current. A time of 86400 s of its day becomes 00:00
 * of the next and sets day_overflow. */
void KD_Doris_record_time(long day, unsigned long ms, long us, long units, long tai_utc,
                          long *day_overflow, double *previous, double *current);

/* Shifts the times of the record pairs after the leap second of data by one
 * second (leap_sign +1 adds, -1 subtracts) when the leap lies inside the data. */
void KD_Doris_leap_correction(const kd_doris *data, long count, long day_overflow, kd_osv_rec *ef,
                              kd_osv_rec *m2000);

/* Reads a packet stream. orbit_flag is set when no Roraz-fixed state vector had
 * an orbit packet of its own. Reports under the ID of kd_read_doris into the
 * one-word vector ierr. */
long KD_Read_doris_packet_file(const char *file, long time_mode, double start, double stop,
                               long interp_flag, kd_doris *data, long *orbit_flag, long *ierr);

/* An in-memory byte stream read by the packet functions. */
typedef struct {
    const unsigned char *data;
    long size;
    long pos;
} kd_doris_stream;

/* A state vector of the packet stream with its 14-bit sequence count. */
typedef struct {
    kd_osv_rec osv;
    long seq;
} kd_doris_work_osv;

/* An orbit packet: absolute orbit and sequence count. */
typedef struct {
    long abs_orbit;
    long seq;
} kd_doris_orbit_pair;

/* Packet family (1 or 2) from the first state-vector identifier pair of the
 * stream; -1 when there is none. The stream position is left unchanged. */
long KD_Guess_doris_type(const kd_doris_stream *stream, long *family);

/* Identifier bytes of a family: the first byte, the family's own second bytes of
 * mean-of-2000, Roraz-fixed and orbit packets, and the shared ones (0xAD, 0xA6,
 * 0xAE). -1 for a family other than 1 or 2. */
long KD_Doris_packet_ids(long family, unsigned char *first, unsigned char *m2000, unsigned char *ef,
                         unsigned char *orbit, unsigned char *m2000_shared,
                         unsigned char *ef_shared, unsigned char *orbit_shared);

/* CCITT CRC-16 (polynomial 0x1021, most significant bit first, no reflection) of
 * one more byte. Run from 0xFFFF over a whole packet, CRC included, it gives 0. */
unsigned KD_Crc16_step(unsigned char byte, unsigned crc);

/* 1 when current follows previous (16-bit values): a step of 1 modulo 65536, or
 * the top count (0x3FFF when mode is not 0, 0xFFFF when 0) followed by 0. */
long KD_Seq_consecutive(long mode, long previous, long current);

/* Decodes the 64-byte state-vector packet at p (frame 3 mean of 2000 or 7
 * Roraz-fixed) into osv; seq receives the 14-bit sequence count. Returns 0 when
 * the sequence flags are binary 11, else -1 (no packet there). */
long KD_Decode_doris_osv_packet(const unsigned char *p, long frame, kd_osv_rec *osv, long *seq,
                                unsigned long *quality_word);

/* Decodes the 64-byte orbit packet at p: absolute orbit (bytes 44-47), 14-bit
 * sequence count and quality word. Returns 0 when the sequence flags are binary
 * 11, else -1 (no packet there). */
long KD_Decode_doris_geo_packet(const unsigned char *p, long *abs_orbit, long *seq,
                                unsigned long *quality_word);

/* Orbit numbers for the packet state vectors: from the orbit packet with the same
 * sequence count, else counted at ascending crossings of the equator (z from
 * negative to positive), starting from 1. Allocates the two output arrays (NULL
 * when empty). orbit_flag is set when no Roraz-fixed state vector had an orbit
 * packet. Warnings 0 and 1, error 2 (memory). */
long KD_copy_doris_osvs(const kd_doris_work_osv *ef, const kd_doris_work_osv *m2000,
                        const kd_doris_orbit_pair *orbits, long n_ef, long n_m2000, long n_orbits,
                        kd_osv_rec **out_ef, kd_osv_rec **out_m2000, long *orbit_flag,
                        kd_err_struct *err);

/* Keeps the state vectors around the UTC window [start, stop] with a margin of 4
 * (interp_flag 1) or 1; nothing when time_mode is 0. *array is malloc'd and may
 * be replaced. Returns 0, or -1 with *error_code 11 (window not covered) or 0
 * (memory). */
long KD_Cut_doris_osvs(long interp_flag, long *count, kd_osv_rec **array, long time_mode,
                       double start, double stop, long *error_code);

/* Sets leap_sign and leap_time of data from the first jump of TAI-UTC by more
 * than 0.1 s in the Roraz-fixed state vectors. */
void KD_Find_doris_leap(long count, const kd_osv_rec *ef, kd_doris *data);

#ifdef __cplusplus
}
#endif

#endif
