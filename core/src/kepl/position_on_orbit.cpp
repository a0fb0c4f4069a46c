/*
 * Position of a satellite along its orbit: the true latitude (argument of
 * latitude) of an Roraz-fixed state, counted in the orbit plane from the
 * ascending node on the true equator of date, on the plane normal to the
 * Roraz-fixed Z axis, or on the mean equator of J2000.
 */
#include "kelvo_lib_coords.h"
#include "kelvo_lib_kepl.h"

#include "geodesy/geodesy_ids.h"
#include "kl_args.h"
#include "kepl/kepl_ids.h"
#include "kl_err.h"
#include "kl_frames.h"
#include "kl_geodesy.h"
#include "kl_run.h"

namespace {

using namespace kelvo::kl;

/* The frame in which the angle is counted and, for angle type 1, the pole of
 * the reference plane: the Roraz-fixed Z axis carried into the true-of-date
 * frame (a pure rotation, so the unit vector stays a unit vector). */
long reference_plane(kl_model_id *model_id, kl_time_id *time_id, long angle_type, long *time_ref,
                     double *time, long *frame, double pole[3], kl_err_data *ctx) {
    switch (angle_type) {
    case 0:
        *frame = TRUE_DATE;
        return 0;
    case 2:
        *frame = GEO_MEAN_2000;
        return 0;
    case 1: {
        *frame = TRUE_DATE;
        long mode = 1, cs_in = RORAZ_FIXED, cs_out = TRUE_DATE;
        double z[3] = {0.0, 0.0, 1.0}, zero_v[3] = {0, 0, 0}, zero_a[3] = {0, 0, 0};
        double v[3], a[3];
        if (kl_change_cart_cs(model_id, time_id, &mode, &cs_in, &cs_out, time_ref, time, z, zero_v,
                              zero_a, pole, v, a) < 0)
            return KL_Store_function_error(ctx, position_on_orbit::kFrameChangeFailed, nullptr);
        return 0;
    }
    default:
        return KL_Store_function_error(ctx, position_on_orbit::kBadAngleType, nullptr);
    }
}

/* The code of kl_position_on_orbit for a failure of KL_True_Lat. */
long true_lat_failure(const kl_err_struct *local, kl_err_data *ctx) {
    int32_t found = 0;
    if (KL_Check_Err(true_lat::kId, true_lat::kParallelVectors, local, &found) == 0 && found)
        return KL_Store_function_error(ctx, position_on_orbit::kParallel, nullptr);
    found = 0;
    if (KL_Check_Err(true_lat::kId, true_lat::kZeroInclination, local, &found) == 0 && found)
        return KL_Store_function_error(ctx, position_on_orbit::kEquatorial, nullptr);
    return KL_Store_function_error(ctx, position_on_orbit::kTrueLatFailed, nullptr);
}

} // namespace

extern "C" {

long kl_position_on_orbit(kl_model_id *model_id, kl_time_id *time_id, long *angle_type,
                          long *time_ref, double *time, double pos[3], double vel[3], double acc[3],
                          long *deriv, double *angle, double *angle_rate, double *angle_rate_rate,
                          long ierr[1]) {
    kl_err_struct err;
    kl_err_data ctx;
    KL_Init_err_data(position_on_orbit::kId, &err, ierr, 1, &ctx);
    if (KL_Any_null({angle, angle_rate, angle_rate_rate, deriv, pos, vel, acc}))
        return KL_Store_function_error(&ctx, position_on_orbit::kTrueLatFailed, nullptr);
    *angle = *angle_rate = *angle_rate_rate = 0.0;
    if (!angle_type)
        return KL_Store_function_error(&ctx, position_on_orbit::kBadAngleType, nullptr);
    /* The time and the state are checked by the frame change. */
    if (!time_ref || !time)
        return KL_Store_function_error(&ctx, position_on_orbit::kFrameChangeFailed, nullptr);

    long frame = TRUE_DATE;
    double pole[3] = {0.0, 0.0, 1.0};
    if (reference_plane(model_id, time_id, *angle_type, time_ref, time, &frame, pole, &ctx) < 0)
        return -1;

    long mode = 3, cs_in = RORAZ_FIXED;
    double p[3], v[3], a[3];
    if (kl_change_cart_cs(model_id, time_id, &mode, &cs_in, &frame, time_ref, time, pos, vel, acc,
                          p, v, a) < 0)
        return KL_Store_function_error(&ctx, position_on_orbit::kFrameChangeFailed, nullptr);

    /* Type 1 takes the half orbit from the Roraz-fixed height of the position,
     * the others from the height in the frame of the angle. */
    kl_angle lat;
    kl_err_struct local;
    if (KL_True_Lat(static_cast<int>(*angle_type), static_cast<int>(*deriv), pole, pos, p, v, a,
                    &lat, &local) < 0)
        return true_lat_failure(&local, &ctx);

    *angle = lat.angle;
    if (*deriv == 1 || *deriv == 2) *angle_rate = lat.rate;
    if (*deriv == 2) *angle_rate_rate = lat.acc;
    return 0;
}

long kl_position_on_orbit_run(long *run_id, long *angle_type, long *time_ref, double *time,
                              double pos[3], double vel[3], double acc[3], long *deriv,
                              double *angle, double *angle_rate, double *angle_rate_rate,
                              long ierr[1]) {
    long id = run_id ? *run_id : -1;
    if (kl_run_init_status(&id) != 1) return -1;
    long sat_id = 0;
    kl_time_id time_id;
    kl_model_id model_id;
    KL_Run_get_ids(&id, &sat_id, &time_id, &model_id);
    return kl_position_on_orbit(&model_id, &time_id, angle_type, time_ref, time, pos, vel, acc,
                                deriv, angle, angle_rate, angle_rate_rate, ierr);
}

} // extern "C"
