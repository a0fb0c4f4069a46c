/*
 * The propagation sub-id of an orbit id created again, with, for the precise
 * models, its configuration, gravity field and activity index tables.
 */
#include "kelvo_orbit_propag_config.h"
#include "ko_gravity.h"
#include "ko_orbit_id.h"
#include "ko_precise_config.h"
#include "ko_propag.h"
#include "precise/precise_ids.h"

#include <cstdio>

namespace {

namespace ids = kelvo::ko::propag_config;

long fail(const char *text) {
    std::printf("Function <%s>: %s\n", "ko_propag_config", text);
    return -1;
}

/* An index file of the model directory into a table that starts at begin 0,
 * default 0; false when the path is refused or the file cannot be loaded. */
bool load_table(const ko_precise_config &c, const char *name, ko_index_table *table) {
    char path[KO_PRECISE_PATH_SIZE];
    ko_index_table t{};
    if (KO_Precise_file_path(c.model_dir, name, path, sizeof path) != 0 ||
        KO_CENV_indextab_load(path, &t.begin, &t.default_value, t.values, &t.count) != 0)
        return false;
    *table = t;
    return true;
}

/* The configuration, gravity field and tables of a new precise sub-id. The
 * paths are made from the caller's texts as given, so that one that does not
 * fit its slot is refused rather than cut. */
long configure_precise(ko_propag_rec *p, const ko_precise_config &given) {
    ko_precise_config c = given;
    KO_Precise_config_defaults(&c);
    p->precise_config = c;
    KO_Precise_config_terminate(&p->precise_config);
    p->anx_cache.valid = 0;
    p->duration_cache.valid = 0;

    char path[KO_PRECISE_PATH_SIZE];
    if (KO_Precise_file_path(c.model_dir, c.gravity_file, path, sizeof path) != 0 ||
        KO_GRA_fastGInit(path, c.degree, c.order, &p->gravity) != 0)
        return fail("Error while initialising gravity model");
    if (c.sga_flag != KD_SGA_READ_VALUES_FROM_FILE) return 0;
    ko_index_table f107, ap;
    if (!load_table(c, c.f107_file, &f107))
        return fail("Error while initialising solar activity model");
    if (!load_table(c, c.ap_file, &ap))
        return fail("Error while initialising geomagnetic activity model");
    p->f107 = f107;
    p->ap = ap;
    return 0;
}

} // namespace

extern "C" long ko_propag_config(ko_orbit_id *orbit_id, long *model, long *selector, long *time_ref,
                                 double *time, long *orbit, ko_precise_config *config,
                                 double *val_start, double *val_stop, long ierr[1]) {
    ko_err_struct err;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, &err, ierr, 1, &ctx);
    ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || !model || !selector || !time_ref || !time || !orbit || !val_start || !val_stop)
        return -1;
    ko_err_struct local;
    if (KO_Propag_init_status(&r->propag)) KO_propag_close(&r->propag, &local);
    const long status = KO_propag_init(orbit_id, model, selector, time_ref, time, orbit, val_start,
                                       val_stop, &r->propag, &local);
    if (status < 0) return -1;
    const long m = KO_Propag_get_model(&r->propag);
    if (m != 3 && m != 13) return status;
    if (!config) return -1;
    auto *p = static_cast<ko_propag_rec *>(r->propag.id);
    return configure_precise(p, *config) < 0 ? -1 : status;
}
