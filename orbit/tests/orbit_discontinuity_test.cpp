// State vectors dropped where overlapping orbit files were joined, checked
// against the orbit id built without them.
#include "interpol_support.h"
#include "kelvo_orbit_osv.h"
#include "kl_math.h"
#include "kl_time_init.h"
#include "ko_orbit_id.h"
#include "orbit_id/orbit_id_ids.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace cd = kelvo::ko::check_discontinuity;

constexpr double kDay = 86400.0;

struct Discontinuity : testing::Test {
    ko_test::Time t;
    ko_test::Orbit orbit;
    ko_test::Circle c;
    kd_list dropped{};
    void SetUp() override {
        KD_List_init(&dropped, sizeof(kl_overlap_osv));
        // 40 state vectors 10 s apart around a node, interpolated.
        ASSERT_EQ(ko_test::interpolated_orbit(c.list(c.t_anx - 200.0 / kDay, 10.0, 40, 1000),
                                              &t.time.id, &orbit.id),
                  0);
    }
    void TearDown() override { KD_List_clear(&dropped); }
    /* A dropped state vector s seconds from the node, moved off the circle
     * by `off` metres along z. */
    void drop(double s, double off, long file, long position) {
        kl_overlap_osv o{c.osv(c.t_anx + s / kDay, 1000), file, position};
        o.osv.pos[2] += off;
        ASSERT_EQ(KD_List_append(&dropped, &o), 1);
    }
    std::vector<std::string> messages(const ko_err_struct &err) {
        long n = 0;
        static char msg[KELVO_MAX_COD][KELVO_MAX_STR];
        KO_Err_Msg(&err, &n, msg);
        return std::vector<std::string>(msg, msg + n);
    }
};

TEST_F(Discontinuity, EachDistantStateVectorIsNamed) {
    // Restituted data: 1 m. On the orbit (the interpolation's millimetres),
    // 15 m off and 200 m off: one warning for each of the two.
    drop(-150.0, 0.0, 0, 5);
    drop(-95.0, 15.0, 0, 38);
    drop(40.0, 0.0, 0, 39);
    drop(120.0, 200.0, 1, 2);
    ko_err_struct err;
    EXPECT_EQ(KO_Check_discontinuity(&orbit.id, 1.0, &dropped, &err), 1);
    const std::string head = "KELVO_ORBIT >>> WARNING in KO_Check_discontinuity: There is a "
                             "discontinity between overlapped files. Found in discarded OSV ";
    EXPECT_EQ(messages(err),
              (std::vector<std::string>{head + "#38 in file #0.", head + "#2 in file #1."}));
    EXPECT_EQ(KD_List_count(&dropped), 0);
    // An empty list: nothing to say.
    EXPECT_EQ(KO_Check_discontinuity(&orbit.id, 1.0, &dropped, &err), 0);
    EXPECT_EQ(err.count, 0);
}

TEST_F(Discontinuity, ADistanceEqualToTheToleranceIsNone) {
    drop(-95.0, 3.0, 0, 7);
    const kl_overlap_osv o = *static_cast<kl_overlap_osv *>(KD_List_data(KD_List_first(&dropped)));
    long mode = 0, ut1 = 2, ierr[1];
    double when = o.osv.ut1, pos[3], vel[3], acc[3], d[3];
    ASSERT_EQ(ko_osv_compute(&orbit.id, &mode, &ut1, &when, pos, vel, acc, ierr), 0);
    KL_sub_vv(o.osv.pos, 3, pos, d);
    const double distance = KL_modulus(d, 3);
    EXPECT_NEAR(distance, 3.0, 0.05);
    ko_err_struct err;
    EXPECT_EQ(KO_Check_discontinuity(&orbit.id, distance, &dropped, &err), 0);
    ASSERT_EQ(KD_List_append(&dropped, &o), 1);
    EXPECT_EQ(KO_Check_discontinuity(&orbit.id, std::nextafter(distance, 0.0), &dropped, &err), 1);
    EXPECT_EQ(KO_Err_stored(cd::kId, cd::kDiscontinuity, &err), 1);
}

TEST_F(Discontinuity, AStateThatCannotBeComputedStops) {
    // A day after the list: no state to compare with. The list is emptied all
    // the same, so that nothing of it is left to the caller to forget.
    drop(-95.0, 15.0, 0, 1);
    drop(86400.0, 0.0, 0, 2);
    drop(120.0, 200.0, 1, 3);
    ko_err_struct err;
    EXPECT_EQ(KO_Check_discontinuity(&orbit.id, 1.0, &dropped, &err), -1);
    EXPECT_EQ(KO_Err_stored(cd::kId, cd::kStateVector, &err), 1);
    EXPECT_EQ(KD_List_count(&dropped), 0);
}

} // namespace
