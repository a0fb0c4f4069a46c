/* kelvo_visibility: station and zone visibility of the kelvo suite. */
#ifndef KELVO_VISIBILITY_H
#define KELVO_VISIBILITY_H

#include "kelvo_orbit.h"

#endif
