/*
 * One node search of a precise orbit: the ascending-node crossings that the
 * precise propagation finds from a state vector, held until the caller is done
 * with them, and the last of them left in the propagation id's ANX cache.
 * Times are UTC days since 2000-01-01; states Roraz-fixed, m and m/s.
 */
#ifndef KO_ANX_CROSSINGS_H
#define KO_ANX_CROSSINGS_H

#include "ko_orbit_id.h"

namespace kelvo::ko::anx {

/* The lists of one search, released on every path. */
struct Crossings {
    long count = 0;
    double *times = nullptr;
    long *orbits = nullptr;
    double **pos = nullptr;
    double **vel = nullptr;
    Crossings() = default;
    Crossings(const Crossings &) = delete;
    Crossings &operator=(const Crossings &) = delete;
    ~Crossings();
    /* At least one crossing, the last with its time, orbit and state. */
    bool found() const;
    long last() const { return count - 1; }
};

/* Crossings from state vector s (its UTC time, orbit and state) up to UTC day
 * end, or until orbit stop_orbit is reached (-1: up to the end); false when
 * the search fails. */
bool search(ko_orbit_id *orbit_id, const kd_osv_rec &s, double end, long stop_orbit, Crossings *c);

/* A node of orbit n (UTC day, Roraz-fixed state) as the ANX cache of the
 * orbit id's propagation id; nothing when the orbit id has none. */
void cache_node(ko_orbit_id_rec *r, long n, double time, const double pos[3], const double vel[3]);

/* The last crossing, which found() vouches for, as that cache. */
void cache_last(ko_orbit_id_rec *r, const Crossings &c);

} // namespace kelvo::ko::anx

#endif
