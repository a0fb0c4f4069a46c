/*
 * The precise block of a propagation id: its release and deep copy, and the
 * paths of the configuration's model files.
 */
#include "ko_propag.h"

#include <cstdio>
#include <cstring>

namespace {

template <std::size_t N> void set_text(char (&dst)[N], const char *text) {
    std::snprintf(dst, N, "%s", text);
}

} // namespace

extern "C" {

/* A caller's text fields may fill their arrays: cut each at its last byte. */
void KO_Precise_config_terminate(ko_precise_config *c) {
    for (char *t : {c->model_dir, c->gravity_file, c->ap_file, c->f107_file})
        t[KO_PRECISE_CONFIG_STR - 1] = '\0';
}

/* Defaults of the precise propagation: every force, a 10 s step, a 10 x 10
 * field and the mean activity of the two index files. */
void KO_Precise_config_defaults(ko_precise_config *c) {
    if (c->user_flag == 0) {
        c->gravity_flag = c->third_body_flag = c->drag_flag = c->radiation_flag = 1;
        c->step = 10.0;
        set_text(c->gravity_file, "egm96.grv");
        c->degree = 10;
        c->order = 10;
        c->sga_flag = KD_SGA_READ_VALUES_FROM_FILE;
        set_text(c->ap_file, "ap_ozu_ecss_jan2000_mean.sga");
        set_text(c->f107_file, "f107_ozu_ecss_jan2000_mean.sga");
        c->fixed_ap = c->fixed_f107 = c->fixed_f107_mean = 0.0;
    } else if (c->sga_flag == KD_SGA_READ_VALUES_FROM_FILE) {
        c->fixed_ap = c->fixed_f107 = c->fixed_f107_mean = 0.0;
    } else {
        c->ap_file[0] = '\0';
        c->f107_file[0] = '\0';
    }
}

long KO_Free_propag_precise(ko_propag_rec *record) {
    KO_Free_gravity_model(&record->gravity);
    return 0;
}

long KO_Copy_propag_precise(const ko_propag_rec *src, ko_propag_rec *dst) {
    std::memcpy(dst->precise_pos, src->precise_pos, sizeof dst->precise_pos);
    std::memcpy(dst->precise_vel, src->precise_vel, sizeof dst->precise_vel);
    std::memcpy(dst->precise_acc, src->precise_acc, sizeof dst->precise_acc);
    dst->precise_time_ref = src->precise_time_ref;
    dst->precise_time = src->precise_time;
    dst->precise_orbit = src->precise_orbit;
    dst->anx_cache = src->anx_cache;
    dst->duration_cache = src->duration_cache;
    dst->precise_config = src->precise_config;
    dst->f107 = src->f107;
    dst->ap = src->ap;
    return KO_Copy_gravity_model(&src->gravity, &dst->gravity);
}

/* The configuration's texts are fixed slots that a caller may fill to the last
 * byte; a path that would not fit is refused, since a cut one names another
 * file. */
long KO_Precise_file_path(const char *dir, const char *name, char *path, size_t size) {
    if (!path || size == 0) return -1;
    path[0] = '\0';
    if (!dir || !name) return -1;
    const size_t nd = strnlen(dir, KO_PRECISE_CONFIG_STR),
                 nn = strnlen(name, KO_PRECISE_CONFIG_STR);
    if (nd == KO_PRECISE_CONFIG_STR || nn == KO_PRECISE_CONFIG_STR || nd + 1 + nn + 1 > size)
        return -1;
    std::memcpy(path, dir, nd);
    path[nd] = '/';
    std::memcpy(path + nd + 1, name, nn);
    path[nd + 1 + nn] = '\0';
    return 0;
}

} // extern "C"
