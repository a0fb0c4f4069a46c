/*
 * Internal functions of the orbit scenario file reader. The record readers take
 * the document, the 1-based orbital change number i, the absolute path of
 * List_of_Orbit_Changes and the record to fill.
 */
#ifndef KD_OSF_H
#define KD_OSF_H

#include "kd_err.h"
#include "kelvo_data_handling_osf.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Copies every field; dst gets its own copy of the harmonic terms (dst's former
 * terms are not released). 0, or -1 when the copy cannot be allocated. */
long KD_Copy_osf_rec(const kd_osf_rec *src, kd_osf_rec *dst);

long KD_Read_xml_osf_rec(long *fd, long i, const char *list_path, kd_osf_rec *rec,
                         kd_err_struct *err);
long KD_Read_xml_osf_orbit(long *fd, long i, const char *list_path, kd_osf_rec *rec,
                           kd_err_struct *err);
long KD_Read_xml_osf_cycle(long *fd, long i, const char *list_path, kd_osf_rec *rec,
                           kd_err_struct *err);
long KD_Read_mlst_nonlinear_drift(long *fd, long i, const char *list_path, kd_osf_rec *rec,
                                  kd_err_struct *err);
/* tag: "TAI", "UTC" or "UT1". */
long KD_Read_osf_time(long *fd, long i, const char *list_path, const char *tag, kd_osf_rec *rec,
                      kd_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
