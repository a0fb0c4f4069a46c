/*
 * Inertial extra results of a Roraz-fixed state: distance, radial and
 * transverse velocity, right ascension and declination with their rates in
 * true of date, the Greenwich apparent sidereal angle and the argument of
 * latitude from the node on the plane normal to the Roraz-fixed Z axis.
 */
#include "extra/extra_ids.h"
#include "extra/extra_support.h"
#include "kelvo_lib_kepl.h"
#include "kl_change_cs.h"
#include "kl_direction.h"
#include "kl_math.h"
#include "kl_satframes.h"

#include <cmath>

namespace {

using namespace kelvo::ko;

enum : int { kDistance = 37, kRa = 41, kSidereal = 43, kRaRate = 44, kTrueLat = 46 };

/* Right ascension and declination of the satellite's direction with their
 * derivatives (deg, deg/s, deg/s^2). */
long angles(const kl_cs_state *sat, double extra[KO_EXTRA_NUM_EXTRA]) {
    kelvo::CsState centre(TRUE_DATE, 2), dir(TRUE_DATE, 2);
    kl_scalar_state range{};
    kl_err_struct err;
    if (KL_Pt_Dir_Range(2, centre.get(), sat, dir.get(), &range, &err) < 0) return -1;
    TrueDateRotation tod;
    kl_pointing_angles ang{};
    if (KL_Dir_Pointing(2, tod.r.get(), dir.get(), &ang, &err) < 0) return -1;
    extra[kRa] = ang.az;
    extra[kRa + 1] = ang.el;
    extra[kRaRate] = ang.az_rate;
    extra[kRaRate + 1] = ang.az_acc;
    return 0;
}

long true_latitude(ko_extra_work *w, double extra[KO_EXTRA_NUM_EXTRA]) {
    double pos[3], vel[3], acc[3];
    for (int j = 0; j < 3; ++j) {
        pos[j] = w->pos[j + 1];
        vel[j] = w->vel[j + 1];
        acc[j] = w->acc[j + 1];
    }
    long type = 1, ref = KL_REF_UT1, deriv = 2, ierr[1];
    double t = w->time.time;
    return kl_position_on_orbit(&w->model_id, &w->time_id, &type, &ref, &t, pos, vel, acc, &deriv,
                                &extra[kTrueLat], &extra[kTrueLat + 1], &extra[kTrueLat + 2],
                                ierr) < 0
               ? -1
               : 0;
}

} // namespace

extern "C" long KO_EXTRA_Inertial_aux(ko_extra_work *w, double extra[KO_EXTRA_NUM_EXTRA],
                                      ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(extra_inertial::kId, err, nullptr, 0, &ctx);
    const auto fail = [&ctx]() {
        return KO_Store_function_error(&ctx, extra_inertial::kInertial, nullptr);
    };
    const kl_cs_state fixed{RORAZ_FIXED, {2, w->pos, w->vel, w->acc}};
    kelvo::CsState sat(TRUE_DATE, 2);
    kl_err_struct local;
    if (KL_Change_CoordinateSystem(&w->model_id, &w->time_id, 2, &w->time, &fixed, TRUE_DATE,
                                   sat.get(), &local) < 0)
        return fail();
    /* Rows of the satellite frame: orbit normal, minus along-track, radial. */
    kelvo::RotRecord frame;
    if (KL_Sr_Cs(0, sat.get(), frame.get(), &local) < 0) return fail();
    double radial = 0.0, transverse = 0.0;
    for (int j = 1; j <= 3; ++j) {
        radial += frame.r(3, j) * sat.v[j];
        transverse -= frame.r(2, j) * sat.v[j];
    }
    extra[kDistance] = KL_dvmag(sat.p, 3);
    extra[kDistance + 1] = radial;
    extra[kDistance + 2] = transverse;
    extra[kDistance + 3] = KL_dvmag(sat.v, 3);
    if (angles(sat.get(), extra) < 0) return fail();
    kl_angle gast{};
    if (KL_Sidereal_Angle(&w->model_id, 0, &w->time, &gast) < 0) return fail();
    extra[kSidereal] = gast.angle;
    if (true_latitude(w, extra) < 0) return fail();
    return 0;
}
