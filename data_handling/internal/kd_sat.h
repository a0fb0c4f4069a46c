/*
 * Reader of the satellite configuration file with which a default satellite of
 * the core module's catalogue is defined.
 */
#ifndef KD_SAT_H
#define KD_SAT_H

#include "kd_err.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Limits of one tolerance group, as written in the file (m, deg). */
typedef struct {
    double min_semi_major_axis, max_semi_major_axis;
    double min_eccentricity, max_eccentricity;
    double min_inclination, max_inclination;
} kd_sat_limits;

/* Nominal orbit of the satellite (m, deg). */
typedef struct {
    double min_semi_major_axis, nom_semi_major_axis, max_semi_major_axis;
    double min_inclination, nom_inclination, max_inclination;
    double nom_eccentricity;
    double nom_arg_perigee;
} kd_sat_nominal;

typedef struct {
    char sat_name[30];       /* Satellite_Name */
    char sp3_id[6];          /* SP3_Identifier, "A00" when the file has none */
    long sat_number;         /* Satellite_Number */
    char norad_name[25];     /* NORAD_Sat_Name */
    char int_designator[15]; /* Int_Designator */
    kd_sat_limits loose;     /* first group of limits */
    kd_sat_limits tight;     /* second group */
    kd_sat_nominal nominal;  /* third group */
} kd_sat_init_data;

/* Reads the file's 25 items, each the next element of its name in document
 * order from the root (SP3_Identifier only when it follows Satellite_Name
 * directly). A text longer than its field is refused with error 1. Status 0 or
 * -1; after an error the record's contents are undefined. */
long KD_Read_sat_init_file(const char *file_name, kd_sat_init_data *data, kd_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
