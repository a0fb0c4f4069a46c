/* kelvo_pointing: refraction ray tracing of the kelvo suite. */
#ifndef KELVO_POINTING_H
#define KELVO_POINTING_H

#include "kelvo_lib.h"

#endif
