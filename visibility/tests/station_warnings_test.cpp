// Warnings of the station visibility, each provoked by the orbit data that
// raise it: orbit scenarios with MLST non-linear terms (osf_harmonics.xml) and
// with orbital changes of other cycle lengths (osf_changes.xml), an eccentric
// half-day orbit whose passes last longer than half an orbit (half_day.tle) and
// an orbit id of the precise propagation.
#include "../../orbit/tests/tle_orbit_support.h"
#include "ko_orbit_id.h"
#include "ko_tle.h"
#include "station/station_ids.h"
#include "station_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

namespace ids = kelvo::kv::station_vis_time;

// kHarmonics and kChanges go through the same scenario-file path in load() and get template files;
// kHalfDay and kPrecise return earlier and get only the swath definition.
enum class Data { kHarmonics, kChanges, kHalfDay, kPrecise };
// The three template kinds can be asked for only with kHarmonics or kChanges data; kDefinition
// exists for each data set.
enum class Swath { kTemplate, kShortTemplate, kNonlinearTemplate, kDefinition };

/* An orbit id of one of the data sets with the swath files made for it. */
struct Scenario {
    // Stays null for kHalfDay, whose times come with the TLE orbit instead.
    std::unique_ptr<ko_test::RowsTime> rows;
    std::unique_ptr<ko_test::TleOrbit> tle;
    ko_test::Orbit orbit;
    std::unique_ptr<kv_test::TempFile> stf, short_stf, nonlinear_stf, sdf;

    // Picks the id that load() filled: a non-null tle marks the half-day case, otherwise orbit
    // holds it. Meaningful only after load() has returned true.
    ko_orbit_id *id() { return tle ? &tle->orbit.id : &orbit.id; }

    // Fills the members for one data set and returns false if a step fails. Each test case loads a
    // fresh Scenario, so nothing carries over from another data set.
    bool load(Data d) {
        sdf = std::make_unique<kv_test::TempFile>(kv_test::kGroundTrack);
        if (d == Data::kHalfDay) {
            // 08195 of 2006-06-25, a single set: orbit 22565 only.
            tle = std::make_unique<ko_test::TleOrbit>("half_day.tle", KO_TLE_MODE_SDP4, 2366.0, 60,
                                                      33.0);
            // A positive propagation status is accepted too; only a negative one fails the load.
            return tle->rec() && tle->propag(12, tle->set(0).epoch) >= 0;
        }
        if (d == Data::kPrecise) {
            // One orbit of state vectors for the precise propagation, without nodes.
            rows = std::make_unique<ko_test::RowsTime>(6200.0, 30, 37.0);
            ko_test::Circle c;
            // The period is in seconds while t_anx is in days, so it is divided by 86400 to place
            // the second state vector one revolution after the first.
            const double p = c.period() / 86400.0;
            return ko_test::osv_orbit(KO_ORBIT_INIT_CART_PRECISE_MODE,
                                      {c.osv(c.t_anx, 1000), c.osv(c.t_anx + p, 1001)},
                                      &rows->time.id, &orbit.id) == 0;
        }
        // Only kHarmonics and kChanges reach this point, so "not harmonics" means kChanges from
        // here on.
        const bool harmonics = d == Data::kHarmonics;
        // 2010-01-01 (orbits of 16 days, 233 orbits) or 2002-03-01 (35 days, 501 orbits first).
        rows = std::make_unique<ko_test::RowsTime>(harmonics ? 3650.0 : 785.0, 200,
                                                   harmonics ? 34.0 : 32.0);
        // The short circuit matters: propagation is initialised only on an orbit id that loaded.
        if (ko_test::osf_orbit_loaded(harmonics ? "osf_harmonics.xml" : "osf_changes.xml",
                                      &rows->time.id, &orbit.id) != 0 ||
            KO_Init_propag_or_interpol(110, &orbit.id) != 0)
            return false;
        // The template's repeat cycle has to be one the scenario contains. With kChanges, 35 days
        // and 501 orbits suit orbits 990 to 1000, while 1001 to 1010 have another cycle length and
        // the call fails with kReferenceSwath.
        const long days = harmonics ? 16 : 35, orbits = harmonics ? 233 : 501;
        const std::string text = kv_test::template_text(&orbit.id, 10, days, orbits);
        stf = std::make_unique<kv_test::TempFile>(text);
        // The last two arguments narrow the template's validity: the cases expect orbits 5 to 9 to
        // lie inside it and a stop at 15 to run past it.
        short_stf = std::make_unique<kv_test::TempFile>(
            kv_test::template_text(&orbit.id, 10, days, orbits, 1, 10));
        const std::string marked = "NONLINEAR_TERMS quadratic and harmonics\n";
        // Works on a copy, so the plain template keeps lacking the marker. The marker line goes in
        // front of the first "LINES"; if that word were absent, insert would throw
        // std::out_of_range.
        nonlinear_stf = std::make_unique<kv_test::TempFile>(
            std::string(text).insert(text.find("LINES"), marked));
        return true;
    }
    // Dereferences the chosen file without a null check, so the case table must not pair a
    // template kind with kHalfDay or kPrecise. The reference is valid as long as the Scenario.
    const std::string &swath(Swath s) const {
        switch (s) {
        case Swath::kTemplate:
            return stf->name;
        case Swath::kShortTemplate:
            return short_stf->name;
        case Swath::kNonlinearTemplate:
            return nonlinear_stf->name;
        default:
            return sdf->name;
        }
    }
};

// Most warnings are tested in pairs, one case that must raise the code and a near neighbour that
// must not, which ties the warning to its condition. For example, flags 400 and 200 over the same
// orbits 10 to 12 differ only in the renewal interval.
TEST(StationVisWarnings, EachRaisedByTheDataThatCallsForIt) {
    struct Case {
        const char *what;
        Data data;
        Swath swath;
        // The cycle numbers are set only in the rows of type 1 (relative orbits); absolute rows
        // leave them 0.
        long flag, type, start, start_cycle, stop, stop_cycle;
        long status, code;
        // True if the code must be present after the call, false if it must be absent.
        bool stored;
    };
    const Case cases[] = {
        {"relative start before the first change", Data::kHarmonics, Swath::kTemplate, 0, 1, 0, 1,
         5, 1, 1, ids::kStartOutsideOsf, true},
        {"relative start inside", Data::kHarmonics, Swath::kTemplate, 0, 1, 2, 1, 5, 1, 1,
         ids::kStartOutsideOsf, false},
        {"stop beyond the template's validity", Data::kHarmonics, Swath::kShortTemplate, 0, 0, 5, 0,
         15, 0, 1, ids::kPartlyOutsideStf, true},
        {"range inside the template's validity", Data::kHarmonics, Swath::kShortTemplate, 0, 0, 5,
         0, 9, 0, 1, ids::kPartlyOutsideStf, false},
        {"non-linear MLST terms, template without", Data::kHarmonics, Swath::kTemplate, 0, 0, 10, 0,
         12, 0, 1, ids::kMlstNonLinear, true},
        {"non-linear MLST terms, template with", Data::kHarmonics, Swath::kNonlinearTemplate, 0, 0,
         10, 0, 12, 0, 1, ids::kMlstNonLinear, false},
        {"linear MLST drift only", Data::kHarmonics, Swath::kTemplate, 0, 0, 900, 0, 902, 0, 1,
         ids::kMlstNonLinear, false},
        {"swath renewal beyond the linear validity", Data::kHarmonics, Swath::kDefinition, 400, 0,
         10, 0, 12, 0, 1, ids::kMlstValidity, true},
        {"swath renewal within the linear validity", Data::kHarmonics, Swath::kDefinition, 200, 0,
         10, 0, 12, 0, 1, ids::kMlstValidity, false},
        {"range into a change of another cycle length", Data::kChanges, Swath::kTemplate, 0, 0, 995,
         0, 1005, 0, 1, ids::kOrbitalChange, true},
        {"range within one change", Data::kChanges, Swath::kTemplate, 0, 0, 990, 0, 1000, 0, 1,
         ids::kOrbitalChange, false},
        {"no change of the template's cycle length", Data::kChanges, Swath::kTemplate, 0, 0, 1001,
         0, 1010, 0, -1, ids::kReferenceSwath, true},
        {"pass longer than half the orbit", Data::kHalfDay, Swath::kDefinition, 1, 0, 0, 0, 0, 0, 1,
         ids::kLongSegment, true},
        // The precise orbit id has no nodes: the call then fails for its range.
        {"precise propagation", Data::kPrecise, Swath::kDefinition, 1, 0, 0, 0, 0, 0, -1,
         ids::kPrecise, true},
    };
    for (const Case &c : cases) {
        Scenario s;
        // Ends the whole test on a failed load, since the swath files may be null then; the EXPECT
        // checks below let the remaining cases run.
        ASSERT_TRUE(s.load(c.data)) << c.what;
        kv_test::Args g;
        g.swath = s.swath(c.swath);
        g.flag = c.flag;
        g.type = c.type;
        g.start = c.start;
        g.start_cycle = c.start_cycle;
        g.stop = c.stop;
        g.stop_cycle = c.stop_cycle;
        kv_test::Result r;
        EXPECT_EQ(kv_test::call(s.id(), g, r), c.status) << c.what;
        // Compares with stored instead of just requiring the code, so an unwanted warning fails
        // the case as well.
        EXPECT_EQ(r.has(c.code), c.stored) << c.what;
        // Expected even when the call fails. It also explains why rows whose own code must be
        // absent still have status 1, not 0.
        EXPECT_TRUE(r.has(ids::kDeprecated)) << c.what;
        if (c.data == Data::kHalfDay) {
            EXPECT_EQ(r.n, 0) << c.what; // the only pass removed
        }
    }
}

} // namespace
