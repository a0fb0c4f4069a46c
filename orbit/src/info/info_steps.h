/* Steps shared by the orbit-information computations: the public frame,
 * element, geodetic and right-ascension conversions, each read as success or
 * failure. States in m and m/s, angles in degrees. */
#ifndef KO_INFO_STEPS_H
#define KO_INFO_STEPS_H

#include "kelvo_lib_model.h"
#include "kelvo_lib_time.h"

namespace kelvo::ko::info {

/* The state moved from frame `from` to `to` at time in time_ref. */
bool change_frame(kl_model_id *model, kl_time_id *time_id, long from, long to, long time_ref,
                  double time, const double pos[3], const double vel[3], double pos_out[3],
                  double vel_out[3]);
/* Right ascension (deg) of a position in an inertial frame. */
bool right_ascension(kl_model_id *model, long frame, const double pos[3], const double vel[3],
                     double *ra);
/* Mean (mode 1) or osculating (mode 2) elements of a true-of-date state. */
bool elements(kl_model_id *model, long mode, const double pos[3], const double vel[3],
              double kepl[6]);
/* Geodetic longitude (deg) of a Roraz-fixed position, in the conversion's mode. */
bool longitude(kl_model_id *model, long mode, const double pos[3], double *lon);

} // namespace kelvo::ko::info

#endif
