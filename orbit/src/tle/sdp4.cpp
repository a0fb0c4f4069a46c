/*
 * SDP4 of Spacetrack Report No. 3: the SGP4 initialisation without its
 * near-Roraz drag terms, the deep-space routine's secular and periodic terms,
 * then the periodics and orientation that SGP4 shares, with epoch coefficients.
 */
#include "tle/tle_constants.h"
#include "tle/tle_model.h"

#include <cmath>
#include <limits>

namespace kelvo::ko::tle {

/* The thirteen quantities that the report's SDP4 hands to DPINIT. */
void deep_init_from(const Init &in, const ko_tle_elements &el, ko_deep_state &st) {
    double block[13] = {in.eosq,
                        in.sinio,
                        in.cosio,
                        in.betao,
                        in.aodp,
                        in.theta2,
                        std::sin(el.arg_perigee),
                        std::cos(el.arg_perigee),
                        in.betao2,
                        in.xmdot,
                        in.omgdot,
                        in.xnodot,
                        in.xnodp};
    KO_Deep_init(block, &el, &st);
}

/* Report, SDP4 at time t: secular gravity and drag, deep secular terms, the
 * mean motion's semi-major axis, deep periodics. */
long sdp4_at(const Init &in, const ko_tle_elements &el, ko_deep_state &st, double t,
             double kepler_tolerance, double pos[3], double vel[3]) {
    const double tsq = t * t;
    double sec[7] = {
        el.mean_anomaly + in.xmdot * t,                   /* M */
        el.arg_perigee + in.omgdot * t,                   /* omega */
        el.ra_asc_node + in.xnodot * t + in.xnodcf * tsq, /* Omega */
        0.0,                                              /* e, set by the entry */
        0.0,                                              /* i, set by the entry */
        in.xnodp,                                         /* n */
        t,
    };
    const double tempa = 1.0 - in.c1 * t;
    const double tempe = el.bstar * in.c4 * t;
    const double templ = in.t2cof * tsq;
    if (KO_Deep_secular(sec, &el, &st) != 0) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        for (int k = 0; k < 3; ++k)
            pos[k] = vel[k] = nan;
        return -1;
    }
    const double a = std::pow(in.ke / sec[5], 2.0 / 3.0) * tempa * tempa;
    double per[5] = {
        sec[3] - tempe,            /* e */
        sec[4],                    /* i */
        sec[1],                    /* omega */
        sec[2],                    /* Omega */
        sec[0] + in.xnodp * templ, /* M */
    };
    KO_Deep_periodic(per, &el, &st);

    Mean m;
    m.a = a;
    m.e = per[0];
    m.incl = per[1];
    m.sin_incl = std::sin(per[1]);
    m.cos_incl = std::cos(per[1]);
    m.omega = per[2];
    m.node = per[3];
    m.l = per[4] + per[2] + per[3];
    m.n = in.ke / (a * std::sqrt(a));
    periodics(in, m, kepler_tolerance, pos, vel);
    return 0;
}

} // namespace kelvo::ko::tle

using namespace kelvo::ko::tle;

extern "C" long KO_Sdp4(double t, const ko_tle_elements *el, double pos[3], double vel[3]) {
    Init in;
    init_model(*el, true, in);
    ko_deep_state st;
    deep_init_from(in, *el, st);
    return sdp4_at(in, *el, st, t, kModel.kepler_tolerance, pos, vel);
}
