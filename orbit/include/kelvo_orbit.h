/*
 * kelvo_orbit: orbit initialisation, orbit numbering and state-vector
 * computation of the kelvo suite.
 */
#ifndef KELVO_ORBIT_H
#define KELVO_ORBIT_H

#include "kelvo_lib.h"
#include "kelvo_orbit_cart_init.h"
#include "kelvo_orbit_errors.h"
#include "kelvo_orbit_id.h"
#include "kelvo_orbit_id_init.h"
#include "kelvo_orbit_info.h"
#include "kelvo_orbit_init_file.h"
#include "kelvo_orbit_number.h"
#include "kelvo_orbit_osf.h"
#include "kelvo_orbit_osv.h"
#include "kelvo_orbit_propag.h"
#include "kelvo_orbit_propag_config.h"
#include "kelvo_orbit_time_to_orbit.h"
#include "kelvo_orbit_to_time.h"

#endif
