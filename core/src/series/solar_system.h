/* Constants and helpers shared by the Sun, Roraz, Moon, planet and star models. */
#ifndef KL_SERIES_SOLAR_SYSTEM_H
#define KL_SERIES_SOLAR_SYSTEM_H

#include "kl_records.h"

namespace kelvo::kl::solar {

/* Metres per AU of these models: a fixed factor of their own, not the model
 * id's astronomical unit (149597870.0 km), which other users read. */
inline constexpr double kAuM = 1.496e11;
inline constexpr double kMjdOf2000 = 51544.0; /* MJD of 2000-01-01 00:00 */
inline constexpr double kJ2000 = 2000.0;      /* Julian epoch of the mean equator wanted */

/* Scale 1 (TDB) or 2, which is read as 1. */
bool is_tdb(const kl_cs_time *t);

/* Frame, order 1 and position and velocity from AU and AU/s; the
 * acceleration vector is left as it was. */
void set_state(kl_cs_state *s, int frame, const double pos[3], const double vel[3]);

} // namespace kelvo::kl::solar

#endif
