/* The work record of the extra results and the small geometry the workers
 * share. */
#include "extra/extra_support.h"
#include "kl_math.h"

#include <cmath>

namespace kelvo::ko {

double extra_azimuth(double east, double north) {
    double az = std::atan2(east, north) * KL_RAD2DEG;
    if (az < 0.0) az += 360.0;
    return az >= 360.0 ? 0.0 : az;
}

long extra_foot_point(kl_model_id *model_id, int order, const kl_geod_state &g, kl_cs_state *out) {
    kl_geod_state f = g;
    f.alt = f.alt_rate = f.alt_acc = 0.0;
    f.ell_alt = f.ell_alt_rate = f.ell_alt_acc = 0.0;
    out->frame = RORAZ_FIXED;
    out->vec.order = order;
    kl_err_struct err;
    return KL_Geo_Car(model_id, order, &f, out, &err) < 0 ? -1 : 0;
}

ExtraWork::ExtraWork(ko_orbit_id *orbit_id, double ut1, const double pos[3], const double vel[3],
                     const double acc[3])
    : orbit_model_(ko_orbit_get_model_id(orbit_id)), model_(&orbit_model_) {
    /* Made now, so that every worker shares one default model. */
    model_.slot<kl_model_roraz>(KL_MODEL_RORAZ);
    w_.model_id = *model_.handle();
    w_.time_id = ko_orbit_get_time_id(orbit_id);
    w_.time = {KL_SCALE_UT1, KL_CS_MJD2000, ut1};
    for (int j = 0; j < 3; ++j) {
        w_.pos[j + 1] = pos[j];
        w_.vel[j + 1] = vel[j];
        w_.acc[j + 1] = acc[j];
    }
}

} // namespace kelvo::ko
