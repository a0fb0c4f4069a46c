/* What the extra-result workers and the two sides share. */
#ifndef KO_EXTRA_SUPPORT_H
#define KO_EXTRA_SUPPORT_H

#include "kl_model.h"
#include "kl_satframes.h"
#include "ko_extra.h"

namespace kelvo::ko {

/* Whether a decoded mask asks for a group computed from the state (every
 * geodetic, Sun and Moon group brings the geodetic one). */
inline bool extra_needs_state(const long *flags) {
    return flags[KO_EXTRA_FLAG_GEO] != 0 || flags[KO_EXTRA_FLAG_INERTIAL] != 0;
}

/* atan2(east, north) in degrees, in [0, 360). */
double extra_azimuth(double east, double north);

/* Roraz-fixed state (m, m/s, m/s^2 up to order) of the sub-satellite point of
 * a geodetic record: its longitude and latitude with their derivatives at
 * altitude 0. 0, or -1 when the conversion failed. */
long extra_foot_point(kl_model_id *model_id, int order, const kl_geod_state &g, kl_cs_state *out);

/* UTC time of the ascending node of an absolute orbit (days since 2000) and
 * its nodal period (s), from the orbit information of the orbit id; 0, or -1
 * when it cannot be had. */
long extra_orbit_node(ko_orbit_id *orbit_id, long abs_orbit, double *anx_utc, double *period);

/* The identity rotation of TRUE_DATE, in which KL_Dir_Pointing gives right
 * ascension and declination (rates 0). */
struct TrueDateRotation {
    RotRecord r;
    TrueDateRotation() {
        r.rec.from_frame = r.rec.to_frame = TRUE_DATE;
        for (int i = 1; i <= 3; ++i)
            r.r(i, i) = 1.0;
    }
};

/* The work record of one state of an orbit id, with the model id that every
 * worker of the call uses: the orbit id's, or a default one made once here
 * and closed when the record goes. */
class ExtraWork {
public:
    ExtraWork(ko_orbit_id *orbit_id, double ut1, const double pos[3], const double vel[3],
              const double acc[3]);
    ExtraWork(const ExtraWork &) = delete;
    ExtraWork &operator=(const ExtraWork &) = delete;
    ko_extra_work *get() { return &w_; }

private:
    kl_model_id orbit_model_;
    LocalModel model_;
    ko_extra_work w_{};
};

} // namespace kelvo::ko

#endif
