/*
 * Activity index tables of the precise propagation (".sga" files of monthly
 * values) and the check of a precise configuration.
 */
#ifndef KO_PRECISE_CONFIG_H
#define KO_PRECISE_CONFIG_H

#include "kelvo_orbit_propag.h"
#include "ko_err.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Reads an index file: "begindate" and "default" attribute lines set *begin
 * and *default_value (left as they were without one), each data row appends
 * its value to values (room for KO_INDEX_TABLE_SIZE), *count the rows read.
 * 0, or -1 after printing why on the standard output: the file cannot be
 * opened, an attribute that is not known or a negative default, a row without
 * its three items, a line over 127 characters or more than
 * KO_INDEX_TABLE_SIZE rows. */
long KO_CENV_indextab_load(const char *path, double *begin, double *default_value, double *values,
                           long *count);

/* Value of a monthly table at t (days since 2000, as begin): linear between
 * the values of the months about t, the default before the first and from the
 * last one on (a table of fewer than two values always gives the default).
 * 0, or -1 when values or the output is absent, count is outside 0 to
 * KO_INDEX_TABLE_SIZE or t is not finite. */
long KO_CENV_indextab_interpol(double t, double begin, double default_value, const double *values,
                               long count, double *value);

/* Three-month mean at t: the values of t's month and the two before it, the
 * default standing for a month outside the table. 0 or -1 as above. */
long KO_CENV_indextab_average(double t, double begin, double default_value, const double *values,
                              long count, double *mean);

/* Checks a precise configuration in order; the first failure stores its code
 * (function ID 4) and returns -1, else 0. A NULL configuration fails as a
 * wrong user flag. */
long KO_Check_Precise_propag_inputs(const ko_precise_config *config, ko_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
