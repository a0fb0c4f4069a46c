/*
 * Loaders of the orbit initialisation from orbit files that hand the record
 * over whole: an orbit scenario file, two-line elements and the DORIS mode;
 * and the last checks of a list once its orbit id exists.
 */
#include "doris/doris_ids.h"
#include "global_osf/global_osf_ids.h"
#include "init_file/init_file_steps.h"
#include "kelvo_orbit_id_init.h"
#include "kl_sat.h"
#include "ko_doris.h"
#include "ko_global_osf.h"

#include <cstdlib>

namespace kelvo::ko::init_file {

namespace oi = orbit_init_file;

namespace {

/* Orbital periods (min) of the element sets: SGP4 up to the first, SDP4 from
 * the second. */
constexpr double kSgp4MaxPeriod = 200.0;
constexpr double kSdp4MinPeriod = 250.0;

} // namespace

long KO_Load_osf_file(Init &init, Codes &codes) {
    kd_osf osf{0, nullptr};
    ko_osf_anx_rec *anx = nullptr;
    ko_err_struct err;
    const long st = KO_Load_global_osf(&init.sat_id, init.model_id, init.time_id, 0, init.files[0],
                                       nullptr, &osf, &anx, &err);
    if (st < 0) return codes.add(oi::kReadOsf);
    if (st > 0 && KO_Err_stored(load_global_osf::kId, load_global_osf::kTimeCorr, &err) == 1)
        codes.add(oi::kTimeCorrDiffer);
    init.rec->num_rec = osf.num_rec;
    init.rec->osf = osf.osf_rec;
    init.rec->osf_anx = anx;
    init.model = 110;
    return 0;
}

long KO_Load_tle_file(Init &init, Codes &codes) {
    long number = 0;
    char name[32] = {0}, designator[16] = {0};
    KL_Get_sat_norad_data(&init.sat_id, &number, name, designator);
    kd_tle tle{0, nullptr};
    long v[4] = {0, 0, 0, 0};
    if (kd_read_tle(init.files[0], name, &tle, v) < 0 || tle.num_rec < 1 || !tle.tle_rec) {
        kd_free_tle(&tle);
        return codes.add(oi::kReadFiles);
    }
    init.rec->num_rec = tle.num_rec;
    init.rec->tle = tle.tle_rec;
    init.model = 12;
    /* Without a positive mean motion the sets give no orbit to propagate. */
    const double mean_motion = tle.tle_rec[0].mean_motion;
    if (!(mean_motion > 0.0)) return codes.add(oi::kReadFiles);
    if (init.mode == KO_ORBIT_INIT_TLE_MODE) {
        const double period = 1440.0 / mean_motion;
        if (period <= kSgp4MaxPeriod)
            init.mode = KO_ORBIT_INIT_SGP4_MODE;
        else if (period >= kSdp4MinPeriod)
            init.mode = KO_ORBIT_INIT_SDP4_MODE;
        else
            return codes.add(oi::kTlePeriod);
    }
    return 0;
}

/* The DORIS window: as loaded in mode 1; else UT1 times of the predicted list,
 * over the whole list or from the first state vector of orbit0 to the first of
 * orbit1. */
long KO_Init_doris_mode(Init &init, ko_orbit_id *orbit_id, double *val_time0, double *val_time1,
                        Codes &codes) {
    const ko_orbit_id_rec &r = *init.rec;
    double start = init.load_time0, stop = init.load_time1;
    long ref = init.load_ref;
    if (init.time_init_mode != KO_SEL_TIME && r.num_rec > 0 && r.osv) {
        ref = 2;
        start = r.osv[0].ut1;
        stop = r.osv[r.num_rec - 1].ut1;
        if (init.time_init_mode == KO_SEL_ORBIT) {
            long i = 0;
            while (i < r.num_rec && r.osv[i].abs_orbit != init.orbit0)
                ++i;
            if (i < r.num_rec) start = r.osv[i].ut1;
            long k = 0;
            while (k < r.num_rec && r.osv[k].abs_orbit != init.orbit1)
                ++k;
            if (k < r.num_rec) stop = r.osv[k].ut1;
        }
    }
    /* The DORIS step takes the predicted list over and leaves the handle none
     * or holding the new orbit id. */
    orbit_id->id = init.rec;
    init.rec = nullptr;
    ko_err_struct err;
    const long st = KO_Doris_init(init.sat_id, init.model_id, init.time_id,
                                  init.files[init.n_files - 1], init.time_init_mode, ref, &start,
                                  &stop, val_time0, val_time1, orbit_id, &err);
    if (st < 0) {
        /* The predicted list is already released; an orbit id left behind is closed. */
        if (ko_orbit_init_status(orbit_id)) {
            long cerr[1];
            ko_orbit_close(orbit_id, cerr);
        }
        orbit_id->id = nullptr;
        return codes.add(oi::kDoris);
    }
    if (st > 0) {
        if (KO_Err_stored(doris_init::kId, doris_init::kTimeCorrMismatch, &err) == 1) {
            codes.add(oi::kTimeCorrDiffer);
            codes.add(oi::kTimeCorrOverride);
        } else {
            codes.add(oi::kDorisWarnings);
        }
    }
    return 0;
}

long KO_Finish_orbit_init(Init &init, ko_orbit_id *orbit_id, Codes &codes) {
    const long lm = init.list_mode;
    const bool list =
        lm == 4 || lm == 5 || lm == 6 || lm == 9 || lm == 28 || lm == 32 || (lm >= 43 && lm <= 46);
    if (!list) return 0;
    /* A check that cannot run leaves the orbit id as built. */
    ko_err_struct err;
    if (KO_Check_discontinuity(orbit_id, init.params.tolerance, &init.discarded, &err) > 0)
        codes.add(oi::kDiscontinuity);
    if (lm < 43) return 0;
    ko_orbit_id_change_data change{};
    change.change_mode = 0;
    change.osf_data.type = KD_OSF_TYPE;
    change.time_ref = 0;
    change.time = 0.0;
    change.abs_orbit = 0;
    long v[4] = {0, 0, 0, 0};
    if (kd_read_osf(init.files[0], &change.osf_data.data.osf, v) < 0) {
        kd_free_osf(&change.osf_data.data.osf);
        return codes.add(oi::kReadOsfChange);
    }
    long cerr[1] = {0};
    const long st = ko_orbit_id_change(orbit_id, &change, cerr);
    kd_free_osf(&change.osf_data.data.osf);
    if (st < 0) return codes.add(oi::kOrbitChange);
    return 0;
}

} // namespace kelvo::ko::init_file
