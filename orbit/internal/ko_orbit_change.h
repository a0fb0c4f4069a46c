/* The renumbering of the orbits of an orbit id by one constant offset. */
#ifndef KO_ORBIT_CHANGE_H
#define KO_ORBIT_CHANGE_H

#include "kelvo_orbit_id_init.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Adds *offset to the absolute orbit of every state vector of the orbit id,
 * to every orbit of its ANX list and to the orbit numbers that its sub-id
 * keeps (the nodes of its mean-Keplerian references, its caches and last
 * state), so that states computed after the change carry the new numbers.
 * 0, or -1 for a handle without an initialised orbit id (nothing changed). */
long KO_Add_orbit_offset(ko_orbit_id *orbit_id, const long *offset);

#ifdef __cplusplus
}
#endif

#endif
