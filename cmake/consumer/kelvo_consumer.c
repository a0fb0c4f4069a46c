/*
 * A C99 program built against an installed kelvo only (its headers, libraries
 * and package files): a time conversion and an orbit id from the example's
 * orbit scenario file. Exits with 0 when both answer as expected.
 *
 * Usage: kelvo_consumer ORBIT_FILE
 */
#include "kelvo_lib.h"
#include "kelvo_orbit.h"
#include "kelvo_orbit_init_file.h"

#include <math.h>
#include <stdio.h>

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s ORBIT_FILE\n", argv[0]);
        return 2;
    }
    long errors[2] = {0, 0};

    /* 2022-01-02 00:12:00 UTC as processing time (days since 2000). */
    const double t0 = 8037.0 + 720.0 / 86400.0;

    char *files[1] = {argv[1]};
    long n_files = 1, time_model = KL_TIME_MODEL_AUTO, time_init_mode = 0, time_ref = 1;
    double val_start = 0.0, val_stop = 0.0;
    kl_time_id time_id = {NULL};
    if (kl_time_ref_init_file(&time_model, &n_files, files, &time_init_mode, &time_ref, NULL, NULL,
                              NULL, NULL, &val_start, &val_stop, &time_id, errors) != 0) {
        fprintf(stderr, "kl_time_ref_init_file failed\n");
        return 1;
    }

    /* UTC to TAI across the 2017 leap second: 37 s. */
    long fmt = KL_PROCESSING_MJD2000, ref_utc = KL_REF_UTC, ref_tai = KL_REF_TAI;
    double utc = t0, tai = 0.0;
    if (kl_time_processing_to_processing(&time_id, &fmt, &ref_utc, &utc, &fmt, &ref_tai, &tai,
                                         errors) != 0 ||
        fabs((tai - t0) * 86400.0 - 37.0) > 1e-6) {
        fprintf(stderr, "time conversion failed\n");
        return 1;
    }

    long sat_id = 140, orbit_mode = 0, orbit0 = 0, orbit1 = 0;
    double orbit_start = 0.0, orbit_stop = 0.0;
    kl_model_id model_id = {NULL};
    ko_orbit_id orbit_id = {NULL};
    if (ko_orbit_init_file(&sat_id, &model_id, &time_id, &orbit_mode, &n_files, files,
                           &time_init_mode, &time_ref, &val_start, &val_stop, &orbit0, &orbit1,
                           &orbit_start, &orbit_stop, &orbit_id, errors) != 0) {
        fprintf(stderr, "ko_orbit_init_file failed\n");
        return 1;
    }
    long propag_mode = 0;
    double pos[3], vel[3], acc[3];
    double t = t0;
    const long status =
        ko_osv_compute(&orbit_id, &propag_mode, &time_ref, &t, pos, vel, acc, errors);
    ko_orbit_close(&orbit_id, errors);
    kl_time_ref_close(&time_id, errors);
    /* The example's published position, to 1 mm. */
    const double expected[3] = {-4372363.421231, 2873094.315580, 4826604.441560};
    if (status < 0) {
        fprintf(stderr, "ko_osv_compute failed\n");
        return 1;
    }
    for (int i = 0; i < 3; ++i)
        if (fabs(pos[i] - expected[i]) > 1e-3) {
            fprintf(stderr, "position %d: %.6f, expected %.6f\n", i, pos[i], expected[i]);
            return 1;
        }
    printf("kelvo consumer: %.6f %.6f %.6f\n", pos[0], pos[1], pos[2]);
    return 0;
}
