/*
 * Attitude law of the satellite relative frame: pitch Ap sin 2u, roll Ar sin u
 * and yaw Ay cos u (1 - Ay^2 cos^2 u / 3) of the true latitude u (the yaw a
 * two-term expansion of the yaw-steering law), with exact time derivatives.
 */
#include "kl_geodesy.h"
#include "kl_math.h"
#include "kl_satframes.h"
#include "satframes/satframes_ids.h"

#include <cmath>

using namespace kelvo::kl;

extern "C" int KL_AOCS_kelvo(int order, const double law[3], const kl_cs_flat_state *state,
                             kl_att_angles *out, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(aocs::kId, err, nullptr, 0, &ctx);
    out->order = order;
    const double ap = law[0] * KL_DEG2RAD, ar = law[1] * KL_DEG2RAD, ay = law[2] * KL_DEG2RAD;
    const double pole[3] = {0.0, 0.0, 1.0}, test[3] = {0.0, 0.0, 0.0};
    kl_angle tl{};
    kl_err_struct own{};
    if (KL_True_Lat(0, order, pole, test, state->pos, state->vel, state->acc, &tl, &own) < 0)
        return KL_Store_function_error(&ctx, aocs::kNoTrueLatitude, nullptr);
    const double u = tl.angle * KL_DEG2RAD;
    const double s = std::sin(u), c = std::cos(u), s2 = std::sin(2.0 * u), c2 = std::cos(2.0 * u);
    const double k = 1.0 - ay * ay * c * c;
    out->pitch = KL_to_360(ap * s2 * KL_RAD2DEG);
    out->roll = KL_to_360(ar * s * KL_RAD2DEG);
    out->yaw = KL_to_360(ay * c * (1.0 - ay * ay * c * c / 3.0) * KL_RAD2DEG);
    out->pitch_rate = out->roll_rate = out->yaw_rate = 0.0;
    out->pitch_acc = out->roll_acc = out->yaw_acc = 0.0;
    if (order != 1 && order != 2) return 0;
    const double du = tl.rate * KL_DEG2RAD;
    out->pitch_rate = 2.0 * ap * du * c2 * KL_RAD2DEG;
    out->roll_rate = ar * du * c * KL_RAD2DEG;
    out->yaw_rate = -ay * du * s * k * KL_RAD2DEG;
    if (order != 2) return 0;
    const double ddu = tl.acc * KL_DEG2RAD;
    out->pitch_acc = 2.0 * ap * (ddu * c2 - 2.0 * du * du * s2) * KL_RAD2DEG;
    out->roll_acc = ar * (ddu * c - du * du * s) * KL_RAD2DEG;
    out->yaw_acc =
        -ay * ((c * du * du + s * ddu) * k + 2.0 * ay * ay * c * s * s * du * du) * KL_RAD2DEG;
    return 0;
}
