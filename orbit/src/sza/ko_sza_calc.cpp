/*
 * The Sun zenith angle at the sub-satellite point: the satellite's state moved
 * to quasi-Roraz-fixed axes, dropped to altitude 0 along the ellipsoid normal,
 * and the Sun's elevation above that point's horizon.
 */
#include "kelvo_orbit_osv.h"
#include "kl_change_cs.h"
#include "kl_direction.h"
#include "kl_geodesy.h"
#include "kl_model.h"
#include "kl_satframes.h"
#include "kl_sim_frames.h"
#include "kl_time.h"
#include "kl_time_conv.h"
#include "ko_orbit_id.h"
#include "ko_sza.h"
#include "sza/sza_ids.h"

namespace kelvo::ko {

namespace {

namespace ids = sza_calc;

/* What a step returns when it did not fail (else the code of what failed). */
constexpr long kDone = -1;

/* The orbit id's own state: the state-vector computation in its mode. */
long osv_state(ko_orbit_id *orbit_id, long time_ref, double time, double pos[3], double vel[3],
               double acc[3]) {
    long mode = 0, ierr[1] = {0};
    return ko_osv_compute(orbit_id, &mode, &time_ref, &time, pos, vel, acc, ierr) < 0 ? -1 : 0;
}

/* The geodetic point below the satellite, at altitude 0 with its rates
 * (from the quasi-Roraz-fixed state at the UT1 time), and its Roraz-fixed
 * position. kDone, or the code of the failed step. */
long sub_satellite_point(kl_model_id *model, kl_time_id *time_id, double ut1, const double pos[3],
                         const double vel[3], const double acc[3], kl_geod_state *geod,
                         CsState &point) {
    kl_cs_timed_state rec{};
    CsState sat(RORAZ_FIXED, 2);
    KL_Set_cs_state(RORAZ_FIXED, 2, pos, vel, acc, sat.get());
    rec.time = {KL_SCALE_UT1, KL_CS_MJD2000, ut1};
    rec.unused = 0;
    rec.state = sat.s;
    kl_err_struct local;
    if (KL_EF_to_QEF(model, time_id, &rec, &local) < 0) return ids::kQuasiFixed;
    if (KL_Car_Geo(model, 2, &rec.state, geod, &local) < 0) return ids::kCarGeo;
    geod->alt = geod->alt_rate = geod->alt_acc = 0.0;
    point = CsState(RORAZ_FIXED, 2);
    if (KL_Geo_Car(model, 2, geod, point.get(), &local) < 0) return ids::kGeoCar;
    return kDone;
}

/* The geocentric Sun in RORAZ_FIXED: the model's Sun at TDB (the ephemeris
 * argument), the frame change at UT1. kDone, or the code of the failed step. */
long sun_fixed(LocalModel &model, kl_time_id *time_id, double ut1, double tai, CsState &sun) {
    double tdb = 0.0;
    KL_Time_p2p_ref_tai_to_tdb(&tai, &tdb);
    const kl_cs_time t_tdb{KL_SCALE_TDB, KL_CS_MJD2000, tdb};
    const kl_cs_time t_ut1{KL_SCALE_UT1, KL_CS_MJD2000, ut1};
    const kl_model_sun *block = model.slot<kl_model_sun>(KL_MODEL_SUN);
    if (!block || !block->sun) return ids::kSun;
    CsState mean(MEAN_DATE, 1);
    kl_err_struct local;
    if (block->sun(model.handle(), time_id, &t_tdb, mean.get(), &local) < 0) return ids::kSun;
    if (KL_Change_CoordinateSystem(model.handle(), time_id, 0, &t_ut1, mean.get(), RORAZ_FIXED,
                                   sun.get(), &local) < 0)
        return ids::kChangeCs;
    return kDone;
}

} // namespace

long sza_angle(SzaStateFn state, ko_orbit_id *orbit_id, long time_ref, double time, double *sza,
               ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    if (!state) state = osv_state;
    if (!KO_Orbit_id_record(orbit_id))
        return KO_Store_function_error(&ctx, ids::kWrongOrbitId, nullptr);
    kl_time_id time_id = ko_orbit_get_time_id(orbit_id);
    const kl_model_id caller_model = ko_orbit_get_model_id(orbit_id);
    LocalModel model(&caller_model);
    double pos[3], vel[3], acc[3];
    if (state(orbit_id, time_ref, time, pos, vel, acc) < 0)
        return KO_Store_function_error(&ctx, ids::kState, nullptr);
    double ut1 = 0.0, tai = 0.0;
    kl_err_struct local;
    const int ref = static_cast<int>(time_ref);
    if (KL_Get_time_in_ref(&time_id, ref, KL_REF_UT1, time, &ut1, &local) < 0 ||
        KL_Get_time_in_ref(&time_id, ref, KL_REF_TAI, time, &tai, &local) < 0)
        return KO_Store_function_error(&ctx, ids::kTimeToUt1, nullptr);

    kl_geod_state geod{};
    CsState point;
    long code = sub_satellite_point(model.handle(), &time_id, ut1, pos, vel, acc, &geod, point);
    if (code != kDone) return KO_Store_function_error(&ctx, code, nullptr);
    RotRecord topo;
    KL_Topo_Rotation(0, &geod, topo.get());
    CsState sun(RORAZ_FIXED, 0);
    code = sun_fixed(model, &time_id, ut1, tai, sun);
    if (code != kDone) return KO_Store_function_error(&ctx, code, nullptr);

    CsState dir;
    kl_scalar_state range{};
    if (KL_Pt_Dir_Range(0, point.get(), sun.get(), dir.get(), &range, &local) < 0)
        return KO_Store_function_error(&ctx, ids::kDirRange, nullptr);
    kl_pointing_angles angles{};
    if (KL_Dir_Pointing(0, topo.get(), dir.get(), &angles, &local) < 0)
        return KO_Store_function_error(&ctx, ids::kDirPointing, nullptr);
    *sza = 90.0 - angles.el;
    return 0;
}

} // namespace kelvo::ko

extern "C" long KO_SZA_calc(ko_orbit_id *orbit_id, const long *time_ref, const double *time,
                            double *sza, ko_err_struct *err) {
    return kelvo::ko::sza_angle(nullptr, orbit_id, *time_ref, *time, sza, err);
}
