/*
 * Shared helpers of the data-file readers: ASCII dates and processing times,
 * keyword and quote scanning of text files, the fixed-column line of text-header
 * DORIS products, path helpers, the named-item XML reader, file probes and the
 * check of the SP3/OEM selection settings.
 *
 * Functions that take an error structure report through it under their own
 * function ID and return 0 (nothing stored) or -1 (an error stored, the function
 * stopped at once).
 */
#ifndef KD_COMMON_H
#define KD_COMMON_H

#include <stdio.h>

#include "kd_err.h"
#include "kelvo_data_handling_common.h"
#include "kelvo_data_handling_osv.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Size of a time text of KD_Get_ascii_time, terminator included. */
#define KD_ASCII_TIME_SIZE 32
/* Size of the buffer of KD_Read_quotes and of an item name of KD_Read_file. */
#define KD_TEXT_SIZE 512

/* Processing time (days since 2000-01-01 00:00) of a date text in one of the
 * accepted layouts (ISO-like with '_' or 'T', with or without separators, or
 * "DD-MON-YYYY hh:mm:ss"; each optionally tagged "TAI=", "UTC=", "UT1=").
 * Digits after the point are a count of microseconds. ref receives 0 TAI,
 * 1 UTC, 2 UT1 from the tag, -1 for no tag or any other tag. No conversion
 * between references is made. Exact for 1900-01-01 to 2100-02-28. On failure
 * both outputs are left unchanged. */
long KD_Get_proc_time(const char *text, long *ref, double *time, kd_err_struct *err);

/* Writes "REF=YYYY-MM-DDThh:mm:ss.uuuuuu" for processing time t (days since
 * 2000-01-01 00:00) into text, which must hold KD_ASCII_TIME_SIZE bytes; REF is
 * "TAI", "UTC", "UT1", "GPS" for ref 0 to 3, empty for any other ref. Returns 0;
 * -1 with an empty text for a non-finite time or one outside the years 1000
 * to 9999. */
long KD_Get_ascii_time(int ref, double t, char *text);

/* Reads the open file from its position until the keyword has been read whole;
 * ';' outside a match comments out the rest of its line. */
long KD_Find_kw(FILE *file, const char *keyword, kd_err_struct *err);
/* found = 1 when the named file holds the keyword (searched as KD_Find_kw). */
long KD_Kw_exists_in_file(const char *file_name, const char *keyword, long *found,
                          kd_err_struct *err);
/* Copies the next double-quoted text of the file into text (KD_TEXT_SIZE bytes). */
long KD_Read_quotes(FILE *file, char *text, kd_err_struct *err);
/* Removes every '"' of the line in place and cuts it at its first newline. */
void KD_Strip_quotes(char *line);

/* Decodes one fixed-column data line of a text-header DORIS product: the date
 * (columns 0-26), UT1-UTC in seconds (28-35, "+.dddddd"), then absolute orbit,
 * position (m) and velocity (m/s). Sets ut1 (the date plus UT1-UTC), abs_orbit,
 * pos and vel; the other fields are left to the caller. */
long KD_Decode_line(const char *line, kd_osv_rec *osv, kd_err_struct *err);

/* Newly allocated reference-path directory (up to its last '/') joined with
 * file_name; file_name alone when it is absolute or the reference has no
 * directory. NULL on failure. Released with kd_free_array. */
long KD_Get_relative_path(const char *file_name, const char *reference, char **result,
                          kd_err_struct *err);
/* Directory part of path (up to its last '/', "." when none) into dir, which
 * must hold strlen(path) + 2 bytes. slash_flag is kept for callers that ask for
 * '/' separators, which are the only ones used here. */
void KD_Get_directory(const char *path, char *dir, long slash_flag);

/* One named item of KD_Read_file. */
typedef struct {
    char name[KD_TEXT_SIZE]; /* element name */
    long type;               /* 0 integer, 1 real, 2 string */
    /* integer: address of a long; real: address of a double; string: receives a
     * newly allocated text (release with kd_free_array). NULL for an absent
     * optional item. */
    void *value;
    long mandatory; /* 1 mandatory, 0 optional */
} kd_read_file_item;

/* Reads the items in order from the current node, each from the next element of
 * its name in document order. An optional item is read only when it is the very
 * next element. */
long KD_Read_file(long *fd, long n_items, kd_read_file_item *items, kd_err_struct *err);

/* 3 when the document's root is "Roraz_Observation_File" (it becomes the current
 * node), else 0. */
long KD_Detect_format_version(long *fd);
/* Root and header element names for a format version of KD_Detect_format_version. */
const char *KD_Root_name(long format_version);
const char *KD_Header_name(long format_version);
/* 1 when the file parses as XML, else 0. */
long KD_Is_xml_file(const char *file_name);
/* XML root "aem": 35, other XML: 15, unreadable root: -1; text files: 23 when they
 * begin "PRODUCT", else 35; -1 when the file cannot be opened. */
long KD_Probe_file_kind(const char *file_name);
/* type = 12 for XML files with a list of swath points or swaths, 21 for one with
 * a "Swath" element; error otherwise. */
long KD_Detect_swath_file_type(const char *file_name, long *type, kd_err_struct *err);

/* Checks the selection settings of the SP3 (input type 28) and OEM (32) readers. */
long KD_Check_OSV_read_config(const kd_osv_read_config *config, long input_file_type,
                              kd_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
