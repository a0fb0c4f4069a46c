/* Input-file detection by content. */
#ifndef KD_DETECT_H
#define KD_DETECT_H

#include "kd_err.h"
#include "kelvo_data_handling_detect.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Counters of one detection run (kd_input_file_counts), in this order. */
typedef struct {
    long osf;            /* orbital changes, no sparse list (orbit scenario files) */
    long changes_sparse; /* orbital changes and a sparse list */
    long doris;
    long predicted;  /* a sparse list without orbital changes */
    long restituted; /* a dense list */
    long bulletin_a;
    long bulletin_b;
    long tle_state; /* 0, 1 (a line "1" seen), 2 (a TLE file) */
    long sp3;
    long oem;
} kd_input_file_counts;

/* Looks at the content of every file (never at its name) and gives the
 * kd_input_file_type of the list.
 * Given:   n_files (>= 1), file_names.
 * Returns: type (written only on success); status 0, or -1 with error 0 (a file
 *          that cannot be opened or read, with its 1-based number) or 1 (files of
 *          incompatible kinds, a Bulletin B after a Bulletin A, or no file). */
long KD_Detect_input_files(const long *n_files, char **file_names, long *type, kd_err_struct *err);

/* The type of a run's counters for n files; -1 when no rule gives one.
 * first_mark is 3 when the first file is an orbit scenario file, else -1. */
long KD_Classify_input_files(long n_files, const kd_input_file_counts *c, long first_mark);

#ifdef __cplusplus
}
#endif

#endif
