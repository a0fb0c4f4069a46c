/*
 * kelvo_lib: the core library of the kelvo suite (errors, ids, run ids, time
 * references and conversions, models, frames and geodesy).
 * Plain C interface: arguments by address, status returns and error vectors.
 */
#ifndef KELVO_LIB_H
#define KELVO_LIB_H

#include "kelvo_lib_celestial.h"
#include "kelvo_lib_coords.h"
#include "kelvo_lib_errors.h"
#include "kelvo_lib_frames.h"
#include "kelvo_lib_kepl.h"
#include "kelvo_lib_model.h"
#include "kelvo_lib_radec.h"
#include "kelvo_lib_run.h"
#include "kelvo_lib_sat.h"
#include "kelvo_lib_time.h"
#include "kelvo_lib_time_conv.h"
#include "kelvo_lib_time_init.h"

#endif
