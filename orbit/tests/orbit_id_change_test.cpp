// Renumbering of an orbit id: the refusals, which leave every orbit number as
// it was, and the offset itself, which moves the state vectors, the ANX list
// and the orbit numbers that the sub-id keeps, and nothing of an orbit id
// numbered by orbital changes.
#include "interpol_support.h"
#include "kelvo_orbit_init_file.h"
#include "kelvo_orbit_osv.h"
#include "kelvo_orbit_time_to_orbit.h"
#include "ko_interpol.h"
#include "ko_orbit_change.h"
#include "ko_orbit_id_init.h"
#include "orbit_change/orbit_change_ids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

namespace oc = kelvo::ko::orbit_id_change;
using ko_test::error_word;
using ko_test::Orbit;

constexpr double kDay = 86400.0;

struct Change : testing::Test {
    ko_test::Time t;
    ko_test::Circle c;

    /* An orbit id of data in memory over a circle list from 10 min before the
     * circle's node, numbered from orbit `base` at that node: dense (mode 5) or
     * one state vector an hour (4). */
    long build(long mode, double step, long n, Orbit &o, long base = 100) {
        list = c.list(c.t_anx - 600.0 / kDay, step, n);
        for (kd_osv_rec &s : list)
            s.abs_orbit =
                base + static_cast<long>(std::floor((s.ut1 - c.t_anx) * kDay / c.period()));
        kd_input_data item{};
        item.type = KD_ORBIT_FILE_TYPE;
        item.data.orbit_file.num_osv = n;
        item.data.orbit_file.osv = list.data();
        ko_orbit_id_init_data data{1, &item, {}};
        long sat = 200, init_mode = 0, ref = 2, o0 = 0, o1 = 0, ierr[2];
        double t0 = 0.0, t1 = 0.0, v0 = 0.0, v1 = 0.0;
        kl_model_id model{nullptr};
        return ko_orbit_id_init(&sat, &model, &t.time.id, &mode, &data, &init_mode, &ref, &t0, &t1,
                                &o0, &o1, &v0, &v1, &o.id, ierr);
    }

    /* Absolute orbit of a UT1 time in the orbit id, and of the last state
     * computed there (the extra results' orbit after a state at that time). */
    static long orbit_at(ko_orbit_id *o, double t) {
        long ut1 = 2, orbit = -1, sec = 0, us = 0, ierr[1];
        return ko_time_to_orbit(o, &ut1, &t, &orbit, &sec, &us, ierr) < 0 ? -1 : orbit;
    }
    static long extra_orbit(ko_orbit_id *o) {
        long choice = 0, ierr[1];
        double model[KO_EXTRA_NUM_MODEL], extra[KO_EXTRA_NUM_EXTRA];
        if (ko_osv_compute_extra(o, &choice, model, extra, ierr) < 0) return -1;
        return std::lround(model[2]);
    }
    static long state_orbit(ko_orbit_id *o, double t) {
        long mode = 0, ut1 = 2, ierr[1];
        double p[3], v[3], a[3];
        if (ko_osv_compute(o, &mode, &ut1, &t, p, v, a, ierr) < 0) return -1;
        return extra_orbit(o);
    }

    /* Every orbit number the orbit id holds, in one list. */
    static std::vector<long> orbits(const ko_orbit_id &o) {
        const ko_orbit_id_rec *r = KO_Orbit_id_record(&o);
        std::vector<long> out;
        if (!r) return out;
        for (long i = 0; r->osv && i < r->num_rec; ++i)
            out.push_back(r->osv[i].abs_orbit);
        for (long i = 0; r->anx_orbit && i < r->num_anx; ++i)
            out.push_back(r->anx_orbit[i]);
        if (KO_Propag_init_status(&r->propag)) {
            const auto *p = static_cast<const ko_propag_rec *>(r->propag.id);
            out.insert(out.end(), {p->orbit, p->mko.ref_orbit});
        }
        if (KO_Interpol_init_status(&r->interpol))
            out.push_back(static_cast<const ko_interpol_rec *>(r->interpol.id)->last.abs_orbit);
        for (long i = 0; r->osf && i < r->num_rec; ++i)
            out.push_back(r->osf[i].abs_orbit);
        return out;
    }

    std::vector<kd_osv_rec> list;
};

/* Each refusal stores its one code and changes nothing. */
TEST_F(Change, RefusalsLeaveTheNumbersAsTheyWere) {
    Orbit dense, scenario;
    ASSERT_EQ(build(KO_ORBIT_INIT_ROF_MODE, 30.0, 400, dense), 0);
    ASSERT_EQ(ko_test::osf_orbit("osf_sun_sync.xml", &t.time.id, &scenario.id), 0);
    const std::vector<long> before = orbits(dense.id);
    ko_orbit_id empty{nullptr};

    ko_orbit_id_change_data osf_by_orbit_file{};
    osf_by_orbit_file.change_mode = KO_CHANGE_BY_OSF;
    osf_by_orbit_file.osf_data.type = KD_ORBIT_FILE_TYPE;
    ko_orbit_id_change_data osf_in_gps = osf_by_orbit_file;
    osf_in_gps.osf_data.type = KD_OSF_TYPE;
    osf_in_gps.time_ref = 3;
    ko_orbit_id_change_data mode_2{};
    mode_2.change_mode = 2;
    ko_orbit_id_change_data osf_for_scenario = osf_in_gps;
    osf_for_scenario.time_ref = 0;
    const struct {
        const char *what;
        ko_orbit_id *orbit_id;
        ko_orbit_id_change_data *data;
        long code;
    } cases[] = {
        {"no handle", nullptr, &mode_2, oc::kNoOrbitId},
        {"handle without an orbit id", &empty, &mode_2, oc::kNoOrbitId},
        {"no change data", &dense.id, nullptr, oc::kChangeData},
        {"change mode 2", &dense.id, &mode_2, oc::kChangeMode},
        {"change mode 0 with data type 0", &dense.id, &osf_by_orbit_file, oc::kChangeData},
        {"change mode 0 with the times in GPS", &dense.id, &osf_in_gps, oc::kChangeData},
        {"change mode 0 on an orbit id of orbital changes", &scenario.id, &osf_for_scenario,
         oc::kNoOrbitId},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        long ierr[1] = {-1};
        EXPECT_EQ(ko_orbit_id_change(k.orbit_id, k.data, ierr), -1);
        EXPECT_EQ(ierr[0], error_word(k.code));
        EXPECT_EQ(orbits(dense.id), before);
    }
}

/* +3 reaches every number of a dense list (state vectors, ANX list, the
 * interpolation id's last state) and of a sparse one (the propagation id's
 * last state and mean-Keplerian reference); 0 and an orbit id of orbital
 * changes stay as they were. */
TEST_F(Change, OffsetMovesEveryOrbitNumber) {
    Orbit dense, sparse, scenario;
    ASSERT_EQ(build(KO_ORBIT_INIT_ROF_MODE, 30.0, 400, dense), 0);
    ASSERT_EQ(build(KO_ORBIT_INIT_POF_MODE, 3600.0, 4, sparse), 0);
    ASSERT_EQ(ko_test::osf_orbit("osf_sun_sync.xml", &t.time.id, &scenario.id), 0);
    ASSERT_GT(KO_Orbit_id_record(&dense.id)->num_anx, 0);
    ASSERT_EQ(KO_Interpol_init_status(&KO_Orbit_id_record(&dense.id)->interpol), 1);
    ASSERT_EQ(KO_Propag_init_status(&KO_Orbit_id_record(&sparse.id)->propag), 1);
    const struct {
        ko_orbit_id *o;
        long offset, moved_by;
    } cases[] = {{&dense.id, 3, 3}, {&sparse.id, 3, 3}, {&dense.id, 0, 0}, {&scenario.id, 1000, 0}};
    for (const auto &k : cases) {
        const std::vector<long> before = orbits(*k.o);
        ASSERT_FALSE(before.empty());
        EXPECT_EQ(KO_Add_orbit_offset(k.o, &k.offset), 0);
        const std::vector<long> after = orbits(*k.o);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i], before[i] + k.moved_by) << "offset " << k.offset << ", " << i;
    }
    ko_orbit_id empty{nullptr};
    const long three = 3;
    EXPECT_EQ(KO_Add_orbit_offset(&empty, &three), -1);
}

/* Change mode 1: a time that the orbit id places in orbit 17, given as orbit
 * 20, adds 3 to every number, the ANX list included; afterwards the time
 * falls in orbit 20 by the orbit numbering and by the extra results, both of
 * the state computed before the change and of one computed after it. A
 * given orbit equal to the current one changes nothing. */
TEST_F(Change, ByTimeAndOrbit) {
    for (long mode : {KO_ORBIT_INIT_ROF_MODE, KO_ORBIT_INIT_POF_MODE}) {
        SCOPED_TRACE(mode);
        Orbit o;
        const bool dense = mode == KO_ORBIT_INIT_ROF_MODE;
        ASSERT_EQ(build(mode, dense ? 30.0 : 3600.0, dense ? 700 : 6, o, 16), 0);
        const double t = c.t_anx + 1.5 * c.period() / kDay;
        ASSERT_EQ(orbit_at(&o.id, t), 17);
        ASSERT_EQ(state_orbit(&o.id, t), 17);
        const std::vector<long> before = orbits(o.id);

        ko_orbit_id_change_data same{};
        same.change_mode = KO_CHANGE_BY_TIME;
        same.time_ref = 2;
        same.time = t;
        same.abs_orbit = 17;
        long ierr[1] = {-1};
        EXPECT_EQ(ko_orbit_id_change(&o.id, &same, ierr), 0);
        EXPECT_EQ(ierr[0], 0);
        EXPECT_EQ(orbits(o.id), before);

        ko_orbit_id_change_data change = same;
        change.abs_orbit = 20;
        EXPECT_EQ(ko_orbit_id_change(&o.id, &change, ierr), 0);
        const std::vector<long> after = orbits(o.id);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i], before[i] + 3) << i;
        EXPECT_EQ(extra_orbit(&o.id), 20) << "the state computed before the change";
        EXPECT_EQ(orbit_at(&o.id, t), 20);
        EXPECT_EQ(state_orbit(&o.id, t), 20);
        const double later = c.t_anx + 2.5 * c.period() / kDay;
        EXPECT_EQ(orbit_at(&o.id, later), 21);
        EXPECT_EQ(state_orbit(&o.id, later), 21);
    }
}

/* A time beyond the last state vector is placed in an orbit with a warning,
 * which the change passes on as its status; the offset still applies. */
TEST_F(Change, WarningOfTheOrbitConversionPassedOn) {
    Orbit o;
    ASSERT_EQ(build(KO_ORBIT_INIT_POF_MODE, 3600.0, 6, o, 16), 0);
    double beyond = list.back().ut1 + 2.0 / 24.0;
    long ut1 = 2, orbit = 0, sec = 0, us = 0, terr[1];
    ASSERT_EQ(ko_time_to_orbit(&o.id, &ut1, &beyond, &orbit, &sec, &us, terr), 1);
    const std::vector<long> before = orbits(o.id);
    ko_orbit_id_change_data change{};
    change.change_mode = KO_CHANGE_BY_TIME;
    change.time_ref = 2;
    change.time = beyond;
    change.abs_orbit = orbit + 3;
    long ierr[1] = {-1};
    EXPECT_EQ(ko_orbit_id_change(&o.id, &change, ierr), 1);
    EXPECT_EQ(ierr[0], 0);
    const std::vector<long> after = orbits(o.id);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i], before[i] + 3) << i;
}

/* Change mode 0: the scenario fixture, its changes moved to give the first
 * state vector's time orbit 1005; a list that numbers that state vector 5
 * grows by 1000, without an ANX list (predicted) and with one (restituted,
 * whose first entry opens the first state vector's orbit). */
TEST_F(Change, ByOrbitScenario) {
    c.t_anx = 6213.25; /* after the scenario's first node */
    std::string file = ko_test::data("osf_sun_sync.xml");
    Orbit scenario;
    {
        long sat = 200, mode = KO_ORBIT_INIT_OSF_MODE, n = 1, tim = 0, ref = 2, o0 = 0, o1 = 0;
        double t0 = 0.0, t1 = 0.0, v0 = 0.0, v1 = 0.0;
        char *names[1] = {&file[0]};
        kl_model_id none{nullptr};
        long ierr[2];
        ASSERT_EQ(ko_orbit_init_file(&sat, &none, &t.time.id, &mode, &n, names, &tim, &ref, &t0,
                                     &t1, &o0, &o1, &v0, &v1, &scenario.id, ierr),
                  0);
    }
    kd_input_data osf{};
    osf.type = KD_OSF_TYPE;
    long rerr[1];
    ASSERT_GE(kd_read_osf(file.c_str(), &osf.data.osf, rerr), 0);
    const double first = c.t_anx - 600.0 / kDay;
    const long shift = 1005 - orbit_at(&scenario.id, first);
    for (long i = 0; i < osf.data.osf.num_rec; ++i)
        osf.data.osf.osf_rec[i].abs_orbit += shift;
    for (long mode : {KO_ORBIT_INIT_POF_MODE, KO_ORBIT_INIT_ROF_MODE}) {
        SCOPED_TRACE(mode);
        const bool dense = mode == KO_ORBIT_INIT_ROF_MODE;
        Orbit o;
        ASSERT_GE(build(mode, dense ? 30.0 : 3600.0, dense ? 400 : 4, o, 6), 0);
        const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->osv[0].abs_orbit, 5);
        const std::vector<long> before = orbits(o.id);
        ko_orbit_id_change_data change{};
        change.change_mode = KO_CHANGE_BY_OSF;
        change.osf_data = osf;
        change.time_ref = 2;
        long ierr[1] = {-1};
        EXPECT_EQ(ko_orbit_id_change(&o.id, &change, ierr), 0) << ierr[0];
        const std::vector<long> after = orbits(o.id);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i], before[i] + 1000) << i;
    }
    KD_Free_input_data(&osf);
    EXPECT_EQ(KL_Is_used(&t.time.id), 1) << "only the scenario orbit id of the test uses it";
}

} // namespace
