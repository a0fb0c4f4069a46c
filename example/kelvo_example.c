/*
 * kelvo example: the Roraz-fixed position of one catalogue satellite at one
 * date, from the orbit scenario file of its mission, from end to end:
 * a time id from the file, an orbit id from the same file, the state vector
 * and its extra results at the date, and both ids closed again.
 *
 * Run it from the folder that holds data/ (`make example` does). It takes no
 * arguments and always exits with 0; the libraries' messages go to the
 * standard error stream.
 */
#include "kelvo_lib.h"
#include "kelvo_orbit.h"
#include "kelvo_orbit_init_file.h"

#include <stdio.h>
#include <stdlib.h>

/* A calendar date and time of day. */
typedef struct {
    int year, month, day, hour, minute, second;
} example_date;

#define EXAMPLE_MAX_FILES 5

/* The mission's orbit scenario file and the bulletin path handed along. */
static const char orbit_file[] =
    "data/MISSION_140_MPL_ORBSCT_20211201T000000_99999999T999999_0001.EEF";
static const char bulletin_file[] = "data/207_BULLETIN_B207.txt";

/* The last position computed (m, Roraz-fixed), and the error vector of every
 * call. */
static double position[3];
static long errors[2];

/* The messages of one call, rebuilt from its error vector. */
static char messages[KO_MAX_COD][KO_MAX_STR];

/* Leap days before the date, counted as if the Gregorian rule had always
 * held: a year's leap day belongs to the days before March. */
long leap_days(const example_date *d) {
    const long a = d->month < 3 ? d->year - 1 : d->year;
    return a / 4 + a / 400 - a / 100;
}

static long day_number(const example_date *d) {
    static const int month_days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    long n = 365L * d->year + d->day + leap_days(d);
    for (int m = 1; m < d->month; ++m)
        n += month_days[m - 1];
    return n;
}

/* Whole days from 2000-01-01 to the date (the time of day is not used). */
long days_since_2000(const example_date *d) {
    const example_date epoch = {2000, 1, 1, 0, 0, 0};
    return day_number(d) - day_number(&epoch);
}

static void print_core_messages(long index) {
    long n = 0;
    kl_get_msg(&index, errors, &n, messages);
    kl_print_msg(&n, messages);
}

static void print_orbit_messages(long index) {
    long n = 0;
    ko_get_msg(&index, errors, &n, messages);
    ko_print_msg(&n, messages);
}

/* The position of a satellite at a UTC date from its orbit files. No step
 * stops the road: after an error the next call reports what it finds. */
double *satellite_position(long sat_id, int year, int month, int day, int hour, int minute,
                           int second, const char *bulletin, char **files, long n_files) {
    (void)bulletin; /* the time correlation comes from the orbit file itself */
    const example_date date = {year, month, day, hour, minute, second};
    double t0 = (double)days_since_2000(&date) + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;

    long time_model = KL_TIME_MODEL_AUTO, time_init_mode = 0, time_ref = 1;
    double val_start = 0.0, val_stop = 0.0;
    kl_time_id time_id = {NULL};
    if (kl_time_ref_init_file(&time_model, &n_files, files, &time_init_mode, &time_ref, NULL, NULL,
                              NULL, NULL, &val_start, &val_stop, &time_id, errors) != 0)
        print_core_messages(KL_TIME_REF_INIT_FILE_ID);

    kl_model_id model_id = {NULL};
    ko_orbit_id orbit_id = {NULL};
    long orbit_mode = 0, orbit0 = 0, orbit1 = 0;
    double orbit_start = 0.0, orbit_stop = 0.0;
    if (ko_orbit_init_file(&sat_id, &model_id, &time_id, &orbit_mode, &n_files, files,
                           &time_init_mode, &time_ref, &val_start, &val_stop, &orbit0, &orbit1,
                           &orbit_start, &orbit_stop, &orbit_id, errors) != 0)
        print_orbit_messages(KO_ORBIT_INIT_FILE_ID);

    ko_val_time validity;
    ko_orbit_get_val_time(&orbit_id, &validity);

    /* Zeros stand for the position when no state could be computed. */
    long propag_mode = 0;
    double pos[3] = {0.0, 0.0, 0.0}, vel[3] = {0.0, 0.0, 0.0}, acc[3] = {0.0, 0.0, 0.0};
    const long status =
        ko_osv_compute(&orbit_id, &propag_mode, &time_ref, &t0, pos, vel, acc, errors);
    if (status != 0) print_orbit_messages(KO_OSV_COMPUTE_ID);
    if (status < 0) pos[0] = pos[1] = pos[2] = 0.0;

    long extra_choice = 0;
    double orbit_model_out[KO_EXTRA_NUM_MODEL], orbit_extra_out[KO_EXTRA_NUM_EXTRA];
    if (ko_osv_compute_extra(&orbit_id, &extra_choice, orbit_model_out, orbit_extra_out, errors) !=
        0)
        print_orbit_messages(KO_OSV_COMPUTE_EXTRA_ID);

    /* The orbit id uses the time id: it is closed first. */
    if (ko_orbit_close(&orbit_id, errors) != 0) print_orbit_messages(KO_ORBIT_CLOSE_ID);
    kl_time_ref_close(&time_id, errors);

    for (int i = 0; i < 3; ++i)
        position[i] = pos[i];
    return position;
}

/* ---- Samples of other calls (not used by main) --------------------------- */

/* Prints the messages and codes of a core function's error vector; ends the
 * program on an error when exit_flag is set. */
void show_errors(long index, long status, long *vector, int exit_flag) {
    if (status == 0) return;
    long n = 0, n_codes = 0, codes[KL_MAX_COD];
    kl_get_msg(&index, vector, &n, messages);
    kl_get_code(&index, vector, &n_codes, codes);
    for (long i = 0; i < n; ++i)
        printf("[***] %s [%ld][%ld]\n", messages[i], i < n_codes ? codes[i] : -1L, status);
    if (exit_flag && status == -1) exit(1);
}

/* A processing time (UTC days since 2000) as text; the caller frees it. */
char *time_to_ascii(kl_time_id *time_id, double time) {
    char *text = malloc(100);
    if (!text) return NULL;
    long in_fmt = 0, ref = 1, out_fmt = 43;
    text[0] = '\0';
    kl_time_processing_to_ascii(time_id, &in_fmt, &ref, &time, &out_fmt, &ref, text, errors);
    return text;
}

/* The Sun or the Moon (m, Roraz-fixed) at a UTC date, with a default model
 * and a time id from the files. */
static double *compute_body(int moon, int year, int month, int day, int hour, int minute,
                            int second, char **files) {
    static double body[3];
    long mode = 0, models[KL_MODEL_NUM_SLOTS] = {0};
    kl_model_id model_id = {NULL};
    long status = kl_model_init(&mode, models, &model_id, errors);
    show_errors(KL_MODEL_INIT_ID, status, errors, 1);

    long time_model = KL_TIME_MODEL_AUTO, n_files = 1, init_mode = 0, ref = 1;
    double val_start = 0.0, val_stop = 0.0;
    kl_time_id time_id = {NULL};
    status = kl_time_ref_init_file(&time_model, &n_files, files, &init_mode, &ref, NULL, NULL, NULL,
                                   NULL, &val_start, &val_stop, &time_id, errors);
    show_errors(KL_TIME_REF_INIT_FILE_ID, status, errors, 1);

    const example_date date = {year, month, day, hour, minute, second};
    double t = (double)days_since_2000(&date) + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    double vel[3];
    if (moon) {
        status = kl_moon(&model_id, &time_id, &ref, &t, body, vel, errors);
        show_errors(KL_MOON_ID, status, errors, 1);
    } else {
        status = kl_sun(&model_id, &time_id, &ref, &t, body, vel, errors);
        show_errors(KL_SUN_ID, status, errors, 1);
    }
    kl_time_ref_close(&time_id, errors);
    kl_model_close(&model_id, errors);
    return body;
}

double *compute_sun(int year, int month, int day, int hour, int minute, int second, char **files) {
    return compute_body(0, year, month, day, hour, minute, second, files);
}

double *compute_moon(int year, int month, int day, int hour, int minute, int second, char **files) {
    return compute_body(1, year, month, day, hour, minute, second, files);
}

/* ---- The program ---------------------------------------------------------- */

int main(int argc, char *argv[]) {
    (void)argc;
    (void)argv;
    char *files[EXAMPLE_MAX_FILES] = {(char *)orbit_file, NULL, NULL, NULL, NULL};
    const double *p = satellite_position(140, 2022, 1, 2, 0, 12, 0, bulletin_file, files, 1);
    printf("****************************************************\n");
    printf("*    position_x  = %lf\n", p[0]);
    printf("*    position_y  = %lf\n", p[1]);
    printf("*    position_z  = %lf\n", p[2]);
    printf("****************************************************\n");
    return 0;
}
