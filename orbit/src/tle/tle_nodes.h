/*
 * The ascending nodes (ANX) of the element sets of an orbit id, numbered once
 * for the whole list: each absolute orbit belongs to one set (the last whose
 * revolution number does not exceed it; the first set also takes the orbits
 * of the day before its epoch), and its node is that set's, found once by
 * bisection on the model's z and kept. Node times (UTC, days since 2000)
 * increase with the orbit across sets, so that time to orbit and orbit to
 * time are exact inverses whatever was asked before.
 */
#ifndef KO_TLE_NODES_H
#define KO_TLE_NODES_H

#include "ko_orbit_id.h"
#include "ko_tle.h"

#include <vector>

namespace kelvo::ko::tle {

enum class NodeStatus {
    kOk,
    kNone,  /* no set owns the orbit, or no node of the set lies in its span */
    kFailed /* a node search or the model failed */
};

class NodeTable {
public:
    /* Binds the table to an orbit id's sets (orbit mode 40 or 41); a table
     * built for other sets is emptied first. False when memory runs out. */
    bool bind(const kd_tle_rec *sets, long count, long mode);

    /* UTC time of the node of an absolute orbit and the index of its set. */
    NodeStatus node_of_orbit(long orbit, double *time, long *set);
    /* The orbit whose node is the last at or before t (UTC) and that node. */
    NodeStatus orbit_of_time(double t, long *orbit, double *node);

    /* The set nearest in time (the first whose epoch is not before t, or the
     * one before it when strictly nearer), and its epoch. */
    long nearest_set(double t) const;
    /* The set whose model gives the state at t: the last whose epoch is
     * before t, or the first. */
    long set_before(double t) const;
    double epoch(long k) const { return sets_[k].el.epoch; }
    const ko_tle_elements &elements(long k) const { return sets_[k].el; }
    long mode() const { return mode_; }

private:
    struct Set {
        ko_tle_elements el{};
        int anchor = 0;    /* 0 not searched, 1 found, -1 failed */
        double anx = 0.0;  /* node of the set's own revolution, UTC days */
        double period = 0; /* min, node to node */
        long first = 0;    /* first and one past the last orbit the set owns */
        long end = 0;
        bool limited = false;           /* limit found */
        double limit = 0.0;             /* nodes from here on are the next owner's */
        std::vector<double> nodes;      /* by orbit - first; NaN until searched */
        std::vector<signed char> found; /* 1 found, 0 not searched, -1 failed, -2 none */
    };

    bool anchor(long k);
    double limit_of(long k);
    NodeStatus node(long k, long orbit, double *time);
    /* First node time of a set that owns at least one node; kNone otherwise. */
    NodeStatus start(long k, double *time);
    long owner_of_orbit(long orbit) const;
    long guess_by_epoch(double t) const;

    std::vector<Set> sets_;
    long mode_ = 0;
    bool sorted_ = true;
};

/* The node table of an orbit id of element sets, bound to its sets: the one
 * that its propagation id keeps (made on first use), else `local`. NULL
 * when memory runs out. */
NodeTable *table_of(const ko_orbit_id_rec &r, NodeTable &local);

} // namespace kelvo::ko::tle

/* The node table kept in the propagation id of an element-set orbit id. */
struct ko_tle_nodes {
    kelvo::ko::tle::NodeTable table;
};

#endif
