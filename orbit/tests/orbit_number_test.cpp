// Orbit numbering on hand-made orbital changes: the numbering of one change
// and across a change to a shorter cycle, round trips over two cycles of each,
// phases, the refusals and the run twins.
#include "kelvo_orbit_number.h"
#include "kl_run.h"
#include "orbit_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace {

using ko_test::Orbit;

using ko_test::error_word;

// One orbital change: from absolute orbit abs on, orbits count from relative orbit rel of cycle
// number cycle, with length orbits to a cycle, in the given phase. A list holds its changes in
// ascending absolute orbit.
struct Change {
    long abs, rel, cycle, length, phase;
};

/* An orbit id of the mode over the orbital changes (repeat cycle 3 days). */
long changes_orbit(long mode, const std::vector<Change> &changes, kl_time_id *time_id,
                   ko_orbit_id *orbit_id) {
    // The record belongs to this function until the publish step at the end, which hands it to the
    // orbit id or releases it, so callers have nothing to free when they get -1.
    ko_orbit_id_rec *r = nullptr;
    if (KO_Orbit_id_alloc(&r) != 0) return -1;
    const size_t n = changes.size();
    r->num_rec = static_cast<long>(n);
    r->osf = static_cast<kd_osf_rec *>(std::calloc(n, sizeof(kd_osf_rec)));
    for (size_t i = 0; i < n; ++i) {
        kd_osf_rec &o = r->osf[i];
        o.abs_orbit = changes[i].abs;
        o.rel_orbit = changes[i].rel;
        o.cycle_number = changes[i].cycle;
        o.cycle_length = changes[i].length;
        o.phase_number = changes[i].phase;
        o.repeat_cycle = 3;
        o.nonlinear_drift.linear_approx_validity = 99999;
    }
    // The validity opens on the first daily row of the test time id, 6204.
    r->val_start = 6204.0;
    r->val_stop = 36524.0;
    return ko_test::publish_or_free(r, mode, time_id, orbit_id);
}

// A single change at orbit 1 makes the expected numbers easy to derive: absolute = (cycle - 1) *
// 100 + relative, so relative 1 of cycle 3 is orbit 201.
const std::vector<Change> kOne = {{1, 1, 1, 100, 1}};
/* From orbit 151 (relative 51 of cycle 2) the cycle is 60 orbits long. */
const std::vector<Change> kTwo = {{1, 1, 1, 100, 1}, {151, 51, 2, 60, 2}};

// One orbit in both numberings, checked in both directions. The change list is held by pointer, so
// the rows share the two lists above.
struct Numbering {
    const std::vector<Change> *changes;
    long abs, rel, cycle, phase;
    const char *what;
};

// After the change at 151, orbit a lies n = 50 + (a - 151) orbits past the start of cycle 2,
// counted in cycles of 60: relative = n % 60 + 1, cycle = 2 + n / 60. Orbit 160 gives n = 59, so
// relative 60 of cycle 2; orbit 161 gives n = 60, so relative 1 of cycle 3. Just ten orbits of
// cycle 2 therefore follow the change.
TEST(OrbitNumber, AbsoluteAndRelativeAgreeOnKnownOrbits) {
    const Numbering cases[] = {
        {&kOne, 1, 1, 1, 1, "the change itself"},
        {&kOne, 100, 100, 1, 1, "last orbit of the first cycle"},
        {&kOne, 101, 1, 2, 1, "first orbit of the second cycle"},
        {&kOne, 200, 100, 2, 1, "last orbit of the second cycle"},
        {&kOne, 201, 1, 3, 1, "first orbit of the third cycle"},
        {&kTwo, 150, 50, 2, 1, "last orbit before the change"},
        {&kTwo, 151, 51, 2, 2, "the change, inside its first partial cycle"},
        {&kTwo, 160, 60, 2, 2, "end of the partial cycle"},
        {&kTwo, 161, 1, 3, 2, "first whole cycle of the new length"},
        {&kTwo, 220, 60, 3, 2, "its last orbit"},
        {&kTwo, 221, 1, 4, 2, "and the next cycle"},
    };
    ko_test::Time t;
    for (const Numbering &c : cases) {
        SCOPED_TRACE(c.what);
        Orbit o;
        ASSERT_EQ(changes_orbit(KO_ORBIT_INIT_OSF_MODE, *c.changes, &t.time.id, &o.id), 0);
        // The outputs start at values that no row expects, so a call that returns 0 without
        // writing them fails the checks.
        long abs = c.abs, rel = -9, cycle = -9, phase = -9, ierr[1] = {-1};
        ASSERT_EQ(ko_orbit_rel_from_abs(&o.id, &abs, &rel, &cycle, &phase, ierr), 0);
        EXPECT_EQ(ierr[0], 0);
        EXPECT_EQ(rel, c.rel);
        EXPECT_EQ(cycle, c.cycle);
        EXPECT_EQ(phase, c.phase);
        long back = -9;
        // The way back starts from the table's numbers, not from the outputs just computed, so the
        // inverse is checked on its own.
        rel = c.rel;
        cycle = c.cycle;
        ASSERT_EQ(ko_orbit_abs_from_rel(&o.id, &rel, &cycle, &back, &phase, ierr), 0);
        EXPECT_EQ(back, c.abs);
        EXPECT_EQ(phase, c.phase);
    }
}

/* Every orbit over two cycles on each side of the change numbers back to
 * itself, and relative orbits stay within 1..cycle length after the partial
 * cycle; orbit mode 8 numbers as mode 3. */
TEST(OrbitNumber, RoundTripsOverTwoCyclesAndAcrossAChange) {
    ko_test::Time t;
    for (long mode : {KO_ORBIT_INIT_OSF_MODE, KO_ORBIT_INIT_OSF_OSV_MODE}) {
        Orbit o;
        ASSERT_EQ(changes_orbit(mode, kTwo, &t.time.id, &o.id), 0);
        // The last orbit is 281: the partial cycle ends at 160, two whole cycles of 60 fill 161 to
        // 280, and 281 opens the next one.
        for (long a = 1; a <= 151 + 2 * 60 + 10; ++a) {
            long abs = a, rel = 0, cycle = 0, phase = 0, back = 0, phase2 = 0, ierr[1];
            ASSERT_EQ(ko_orbit_rel_from_abs(&o.id, &abs, &rel, &cycle, &phase, ierr), 0) << a;
            const long len = a < 151 ? 100 : 60;
            if (a > 160) {
                EXPECT_GE(rel, 1) << a;
                EXPECT_LE(rel, len) << a;
            }
            // The phase switches at orbit 151 itself, although the cycle number stays 2 across the
            // change.
            EXPECT_EQ(phase, a < 151 ? 1 : 2) << a;
            // Cycle 2 lies on both sides of the change, so the cycle number alone does not select
            // the change that applies: relative 50 must lead back to orbit 150 under the first and
            // relative 51 to orbit 151 under the second.
            ASSERT_EQ(ko_orbit_abs_from_rel(&o.id, &rel, &cycle, &back, &phase2, ierr), 0) << a;
            EXPECT_EQ(back, a);
            EXPECT_EQ(phase2, phase) << a;
        }
    }
}

TEST(OrbitNumber, PhaseGivesItsFirstChange) {
    ko_test::Time t;
    Orbit o;
    // Phase 2 covers two changes, at orbits 151 and 400, so a search that returned the last match
    // instead of the first would give 400.
    const std::vector<Change> changes = {
        {1, 1, 1, 100, 1}, {151, 51, 2, 60, 2}, {400, 10, 7, 60, 2}, {700, 1, 12, 43, 4}};
    ASSERT_EQ(changes_orbit(KO_ORBIT_INIT_OSF_MODE, changes, &t.time.id, &o.id), 0);
    long phase = 2, abs = 0, rel = 0, cycle = 0, ierr[1];
    ASSERT_EQ(ko_orbit_abs_from_phase(&o.id, &phase, &abs, &rel, &cycle, ierr), 0);
    EXPECT_EQ(abs, 151);
    EXPECT_EQ(rel, 51);
    EXPECT_EQ(cycle, 2);
    phase = 4;
    ASSERT_EQ(ko_orbit_abs_from_phase(&o.id, &phase, &abs, &rel, &cycle, ierr), 0);
    EXPECT_EQ(abs, 700);
    /* Phase 3 is skipped by the scenario and 5 is past its last change. */
    for (long p : {0L, -1L, 3L, 5L}) {
        phase = p;
        // Nonzero values beforehand make the zero sum below show that the refused call cleared its
        // outputs.
        abs = rel = cycle = 7;
        EXPECT_EQ(ko_orbit_abs_from_phase(&o.id, &phase, &abs, &rel, &cycle, ierr), -1) << p;
        EXPECT_EQ(ierr[0], error_word(2)) << p;
        EXPECT_EQ(abs + rel + cycle, 0) << p;
    }
}

/* Refusals: the code's bit alone is set and every output reads 0. */
TEST(OrbitNumber, RefusalsSetTheirCodeAndZeroTheOutputs) {
    ko_test::Time t;
    // The handles are declared after the time id they use, so they are closed before it. The
    // handle named unset is never filled and keeps its null id.
    Orbit scenario, states, cycle0, unset;
    ASSERT_EQ(changes_orbit(KO_ORBIT_INIT_OSF_MODE, kTwo, &t.time.id, &scenario.id), 0);
    const std::vector<kd_osv_rec> osv = {ko_test::osv_at(6210.0, 1), ko_test::osv_at(6210.1, 2)};
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_POF_MODE, osv, &t.time.id, &states.id), 0);
    /* A cycle of no orbits numbers nothing: refused before any division. */
    ASSERT_EQ(changes_orbit(KO_ORBIT_INIT_OSF_MODE, {{1, 1, 1, 0, 1}}, &t.time.id, &cycle0.id), 0);

    // The two directions have separate codes because the same row can be refused one way and
    // accepted the other: with cycle length 0, orbit 10 has no relative number, yet relative 10 of
    // the change's own cycle 1 is still found.
    struct Case {
        ko_orbit_id *id;
        long abs, rel, cycle;
        long rel_code, abs_code; /* expected codes, -1 for success */
        const char *what;
    } cases[] = {
        {&unset.id, 10, 10, 1, 0, 0, "no orbit id"},
        {&states.id, 10, 10, 1, 1, 1, "state vectors number no cycles"},
        {&cycle0.id, 10, 10, 1, 1, -1, "cycle length 0"},
        {&scenario.id, 0, 0, 1, 2, 2, "orbit 0 and relative 0 of cycle 1, before the first change"},
        {&scenario.id, -5, -5, 2, 2, 2, "negative orbits"},
        {&scenario.id, 10, 10, -1, -1, 2, "negative cycle"},
        {&scenario.id, 10, 10, 0, -1, 2, "cycle before the first change"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        long abs = c.abs, rel = 7, cycle = 7, phase = 7, ierr[1] = {0};
        const long st = ko_orbit_rel_from_abs(c.id, &abs, &rel, &cycle, &phase, ierr);
        if (c.rel_code >= 0) {
            EXPECT_EQ(st, -1);
            // Comparing the whole word also proves that no other bit is set: code 2 must read as
            // bit 63 plus bit 2, 0x8000000000000004.
            EXPECT_EQ(ierr[0], error_word(c.rel_code));
            EXPECT_EQ(rel + cycle + phase, 0);
        } else {
            EXPECT_EQ(st, 0);
        }
        long out = 7;
        rel = c.rel;
        cycle = c.cycle;
        phase = 7;
        const long st2 = ko_orbit_abs_from_rel(c.id, &rel, &cycle, &out, &phase, ierr);
        if (c.abs_code >= 0) {
            EXPECT_EQ(st2, -1);
            EXPECT_EQ(ierr[0], error_word(c.abs_code));
            EXPECT_EQ(out + phase, 0);
        } else {
            EXPECT_EQ(st2, 0);
        }
        // Phase 1 exists in both the scenario and the zero-length list, so this lookup is checked
        // just for the two handles that have no orbital changes; their code is the same in all
        // three functions.
        long p = 1, r = 7, k = 7;
        const long st3 = ko_orbit_abs_from_phase(c.id, &p, &out, &r, &k, ierr);
        if (c.id == &unset.id || c.id == &states.id) {
            EXPECT_EQ(st3, -1);
            EXPECT_EQ(ierr[0], error_word(c.abs_code));
            EXPECT_EQ(out + r + k, 0);
        }
    }
}

/* Absolute orbits are 32-bit numbers: relative orbits and cycles that would
 * pass 2^31 - 1 (or the range of long on the way) are refused, not wrapped. */
TEST(OrbitNumber, NumbersPastTheThirtyTwoBitOrbitAreRefused) {
    ko_test::Time t;
    Orbit o;
    ASSERT_EQ(changes_orbit(KO_ORBIT_INIT_OSF_MODE, kOne, &t.time.id, &o.id), 0);
    // The rows sit on both sides of the limit 2147483647. With 100 orbits to a cycle, relative 47
    // of cycle 21474837 is 47 + 2147483600, exactly the limit, while relative 1 of the next cycle
    // is 54 past it. The first row would overflow even a 64-bit product.
    const struct {
        long rel, cycle, abs; // abs 0: refused
    } cases[] = {
        {1, LONG_MAX / 10, 0},
        {2000000000, 2000000000, 0}, // 2e11 orbits
        {2147483648L, 1, 0},         // 2^31
        {1, 21474838, 0},            // 1 + 21474837 * 100 = 2147483701
        {2147483647L, 1, 2147483647L},
        {47, 21474837, 2147483647L}, // 47 + 21474836 * 100
    };
    for (const auto &c : cases) {
        long rel = c.rel, cycle = c.cycle, abs = -5, phase = -5, ierr[1];
        const long st = ko_orbit_abs_from_rel(&o.id, &rel, &cycle, &abs, &phase, ierr);
        // This holds for refused rows too: abs starts at -5, so the expected 0 means that it was
        // cleared.
        EXPECT_EQ(abs, c.abs) << c.rel << " " << c.cycle;
        if (c.abs == 0) {
            EXPECT_EQ(st, -1);
            EXPECT_EQ(ierr[0], error_word(2));
        } else {
            EXPECT_EQ(st, 0);
            EXPECT_EQ(phase, 1);
        }
    }
}

/* The twins number on the run's orbit id; a run id naming no run writes nothing. */
TEST(OrbitNumber, RunTwinsUseTheRunsOrbitId) {
    ko_test::Time t;
    Orbit o;
    ASSERT_EQ(changes_orbit(KO_ORBIT_INIT_OSF_MODE, kTwo, &t.time.id, &o.id), 0);
    kl_model_id none{nullptr};
    long sat = 200, run = -1, ierr[1];
    // The run is opened with a time id and an empty model id but no orbit id, which is the state
    // the first call below needs.
    ASSERT_EQ(kl_run_init(&sat, &t.time.id, &none, &run, ierr), 0);
    long abs = 161, rel = 0, cycle = 0, phase = 0;
    /* A run without an orbit id answers as a handle without one. */
    EXPECT_EQ(ko_orbit_rel_from_abs_run(&run, &abs, &rel, &cycle, &phase, ierr), -1);
    EXPECT_EQ(ierr[0], error_word(0));
    // The run's entry borrows the orbit record; the handle o still owns it and closes it at the
    // end of the test.
    kl_run_id_array[run]->orbit_id = o.id.id;
    ASSERT_EQ(ko_orbit_rel_from_abs_run(&run, &abs, &rel, &cycle, &phase, ierr), 0);
    EXPECT_EQ(rel, 1);
    EXPECT_EQ(cycle, 3);
    long back = 0;
    ASSERT_EQ(ko_orbit_abs_from_rel_run(&run, &rel, &cycle, &back, &phase, ierr), 0);
    EXPECT_EQ(back, 161);
    // The phase is the 2 returned by the call before, so the answer is the change at 151, not
    // orbit 161 from which the chain started.
    ASSERT_EQ(ko_orbit_abs_from_phase_run(&run, &phase, &abs, &rel, &cycle, ierr), 0);
    EXPECT_EQ(abs, 151);
    // The borrowed record is taken out of the run before the run is closed, leaving o as its sole
    // holder here.
    kl_run_id_array[run]->orbit_id = nullptr;

    // The ids are one below the range, one past its end, and the neighbour of the open run; the
    // modulo wraps the neighbour of the last slot to 0.
    long bad_runs[] = {-1, KL_MAX_RUN_IDS, (run + 1) % KL_MAX_RUN_IDS};
    for (long bad : bad_runs) {
        // The neighbouring slot may hold a run, and then it is not a bad id.
        if (kl_run_init_status(&bad) == 1) continue;
        long untouched[1] = {12345}, a = 5, r = 77, k = 77, p = 77;
        EXPECT_EQ(ko_orbit_rel_from_abs_run(&bad, &a, &r, &k, &p, untouched), -1);
        EXPECT_EQ(ko_orbit_abs_from_rel_run(&bad, &r, &k, &a, &p, untouched), -1);
        EXPECT_EQ(ko_orbit_abs_from_phase_run(&bad, &p, &a, &r, &k, untouched), -1);
        EXPECT_EQ(untouched[0], 12345);
        // The three values serve as inputs and outputs in turn, so a write by one of the calls
        // would change the sum of 231.
        EXPECT_EQ(r + k + p, 3 * 77);
    }
    KL_Run_close(&run);
}

} // namespace
