/*
 * The precise block of a propagation id: its release and deep copy, and the
 * paths of the configuration's model files.
 */
#include "ko_propag.h"

#include <cstring>

extern "C" {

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
