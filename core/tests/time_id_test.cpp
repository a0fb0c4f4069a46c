// Time id record: defaults, the public mirror, refusal of unusable tables and
// closing.
#include "time_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

using kt::Mirror;
using kt::TimeId;

// The record is read straight after allocation, before any table is put in it. No handle refers to
// it, so the test frees it itself with KL_Time_id_free.
TEST(TimeId, AllocGivesTheDefaultsOfANewId) {
    kl_time_id_rec *r = nullptr;
    ASSERT_EQ(KL_Time_id_alloc(&r), 0);
    EXPECT_EQ(r->num_rec, 0);
    EXPECT_EQ(r->time_corr, nullptr);
    EXPECT_EQ(r->pole, nullptr);
    EXPECT_EQ(r->iers_source, -1);
    EXPECT_EQ(r->hold, 1);
    EXPECT_EQ(r->leap_sign, 0);
    EXPECT_EQ(r->leap_tai, 0.0);
    EXPECT_EQ(r->validity_a[2], 0);
    KL_Time_id_free(r);
}

TEST(TimeId, UninitialisedHandle) {
    kl_time_id id{nullptr};
    kl_time_id_data d;
    // 99 and 5 are marker values that differ from the defaults, so finding 0 and -1 below proves
    // that the failing call still writes the output structure.
    d.num_rec = 99;
    d.iers_source = 5;
    EXPECT_EQ(kl_time_get_id_data(&id, &d), -1);
    EXPECT_EQ(d.num_rec, 0);
    EXPECT_EQ(d.iers_source, -1);
    EXPECT_EQ(d.hold, 1);
    EXPECT_EQ(d.time_corr, nullptr);
    EXPECT_EQ(kl_time_ref_init_status(&id), 0);
    EXPECT_EQ(kl_time_ref_get_sat_id(&id), -1);
    EXPECT_EQ(kl_time_ref_get_mode(&id), -1);

    // Closing it stores code 0 (bit 0 with the error flag) and leaves the handle.
    long ierr[1] = {0};
    EXPECT_EQ(kl_time_ref_close(&id, ierr), -1);
    EXPECT_NE(ierr[0] & 1L, 0);
    EXPECT_LT(ierr[0], 0);
    kl_time_free_id_data(&d); // arrays none: harmless
    EXPECT_EQ(d.pole, nullptr);
}

TEST(TimeId, GetThenSetKeepsTheDataAndResetsTheValidityState) {
    Mirror m(kt::leap_2016_rows(), 1, kt::kLeap2016);
    // 0.25 has an exact binary form, so it can be followed through init and the later get with an
    // exact comparison.
    m.data.ut1_utc_coef[0] = 0.25;
    m.data.lif_flag = 0;
    m.data.lif_ref_angle = 0;
    m.data.lif_ref_epoch = 0;
    TimeId t(KL_TIME_MODEL_BULLETIN_B, &m.data);
    // The constructor returns no status, so a failed initialisation shows only as a null handle.
    // Stopping here keeps the rec() calls below from dereferencing it.
    ASSERT_NE(t.id.id, nullptr);
    EXPECT_EQ(kl_time_ref_init_status(&t.id), 1);
    EXPECT_EQ(kl_time_ref_get_mode(&t.id), KL_TIME_MODEL_BULLETIN_B);
    EXPECT_EQ(kl_time_ref_get_sat_id(&t.id), -1);
    // The leap TAI instant comes from the table: 2017-01-01 00:00:36 TAI.
    EXPECT_NEAR((t.rec()->leap_tai - kt::kLeap2016) * 86400.0, 36.0, 1e-6);

    // One flag in each validity array is raised by hand. Without this, the zeros checked after the
    // set call could simply be left over from initialisation.
    t.rec()->validity_a[0] = 1;
    t.rec()->validity_b[2] = 1;
    kl_time_id_data got;
    ASSERT_EQ(kl_time_get_id_data(&t.id, &got), 0);
    EXPECT_EQ(got.num_rec, 14);
    EXPECT_EQ(got.leap_sign, 1);
    EXPECT_EQ(got.leap_utc_time, kt::kLeap2016);
    EXPECT_EQ(got.ut1_utc_coef[0], 0.25);
    EXPECT_EQ(got.time_corr[13].tai_ut1, m.corr[13].tai_ut1);
    EXPECT_EQ(got.pole[5].x, 0.0);
    ASSERT_EQ(kl_time_set_id_data(&t.id, &got), 0);
    EXPECT_EQ(t.rec()->validity_a[0], 0);
    EXPECT_EQ(t.rec()->validity_b[2], 0);
    EXPECT_EQ(t.rec()->time_corr[7].utc, m.corr[7].utc);
    kl_time_free_id_data(&got);
    EXPECT_EQ(got.time_corr, nullptr);
    EXPECT_EQ(got.pole, nullptr);
}

TEST(TimeId, RecordWithoutPoleTableGivesZeroPoleRecords) {
    // Time ids built from one set of values or from orbit data may keep no pole
    // table; their mirror still has one pole record per correlation, all 0.
#ifdef __GLIBC__
    mallopt(M_PERTURB, 0x5a); // fresh blocks are no longer zero by chance
#endif
    Mirror m(kt::leap_2016_rows());
    TimeId t(KL_TIME_MODEL_ORBIT_PREDICTED, &m.data);
    std::free(t.rec()->pole);
    // The pointer is cleared as well as freed: the get call below must see an absent table, not
    // follow a dangling pointer.
    t.rec()->pole = nullptr;
    kl_time_id_data got;
    ASSERT_EQ(kl_time_get_id_data(&t.id, &got), 0);
    // A fatal check, because the loop below indexes this array.
    ASSERT_NE(got.pole, nullptr);
    for (long i = 0; i < got.num_rec; ++i) {
        EXPECT_EQ(got.pole[i].x, 0.0) << i;
        EXPECT_EQ(got.pole[i].y, 0.0) << i;
    }
    kl_time_free_id_data(&got);
#ifdef __GLIBC__
    // mallopt acts on the whole process, so the fill is switched off again for the tests that run
    // afterwards.
    mallopt(M_PERTURB, 0);
#endif
}

TEST(TimeId, UnusableMirrorsAreRefusedAndLeaveTheIdAsItWas) {
    Mirror good(kt::leap_2016_rows(), 1, kt::kLeap2016);
    TimeId t(KL_TIME_MODEL_BULLETIN_B, &good.data);
    ASSERT_NE(t.id.id, nullptr);
    const double nan = std::numeric_limits<double>::quiet_NaN();

    struct Case {
        const char *what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*spoil)(Mirror &);
    };
    // The swapped and repeated rows together require times that strictly increase: equal
    // neighbours are refused just like reversed ones.
    const Case cases[] = {
        {"empty table", [](Mirror &m) { m.data.num_rec = 0; }},
        {"one row: no pair of records brackets any time", [](Mirror &m) { m.data.num_rec = 1; }},
        {"negative count", [](Mirror &m) { m.data.num_rec = -3; }},
        {"no records", [](Mirror &m) { m.data.time_corr = nullptr; }},
        {"rows out of order", [](Mirror &m) { std::swap(m.corr[3], m.corr[4]); }},
        {"repeated row", [](Mirror &m) { m.corr[4] = m.corr[3]; }},
        {"UT1 going backwards", [](Mirror &m) { m.corr[6].ut1 = m.corr[5].ut1 - 1e-6; }},
        {"leap sign of 2", [](Mirror &m) { m.data.leap_sign = 2; }},
        {"B then A without a first A record in the table",
         [](Mirror &m) {
             m.data.iers_source = 2;
             // The table has 14 rows, indices 0 to 13, so 14 points one past its end.
             m.data.first_a_record = 14;
         }},
    };
    for (const Case &c : cases) {
        // Each case spoils a fresh mirror built with the same arguments as the good one, so faults
        // do not add up and a refusal comes from that case's change alone.
        Mirror m(kt::leap_2016_rows(), 1, kt::kLeap2016);
        c.spoil(m);
        EXPECT_EQ(kl_time_set_id_data(&t.id, &m.data), -1) << c.what;
        EXPECT_EQ(t.rec()->num_rec, 14) << c.what;
    }
    Mirror m(kt::leap_2016_rows());
    // This case stands outside the table because a captureless lambda could not read the local
    // variable nan.
    m.corr[2].tai_ut1 = nan;
    EXPECT_EQ(kl_time_set_id_data(&t.id, &m.data), -1) << "not a number";

    // A new id from an empty or one-row table never becomes initialised.
    for (long n : {0L, 1L}) {
        Mirror small(kt::leap_2016_rows());
        // Only the count shrinks; the rows behind it stay valid, so the count alone causes the
        // refusal.
        small.data.num_rec = n;
        TimeId bad;
        EXPECT_EQ(bad.init(KL_TIME_MODEL_BULLETIN_B, &small.data), -1) << n;
        EXPECT_EQ(bad.id.id, nullptr);
    }
}

TEST(TimeId, CloseIsRefusedWhileAnotherIdUsesIt) {
    Mirror m(kt::leap_2016_rows());
    TimeId t(KL_TIME_MODEL_BULLETIN_B, &m.data);
    struct {
        kl_id_header h;
    } orbit;
    const long sat = 3;
    KL_Id_init(&sat, KL_ID_TYPE_ORBIT, &orbit);
    // Both ids must be set up before they are linked. From here the orbit id counts as a user of
    // the time id, which blocks closing it.
    ASSERT_EQ(KL_Link_ids(t.rec(), &orbit), 0);

    long ierr[1] = {0};
    EXPECT_EQ(kl_time_ref_close(&t.id, ierr), -1);
    EXPECT_NE(ierr[0] & 1L, 0);
    // The refused close must leave the time id fully usable, not half released.
    EXPECT_EQ(kl_time_ref_init_status(&t.id), 1);

    kl_id_handle oh{&orbit};
    // Closing the orbit id drops its link, so the same close call that failed above now succeeds.
    ASSERT_EQ(KL_Id_close(&oh), 0);
    EXPECT_EQ(kl_time_ref_close(&t.id, ierr), 0);
    // The array still held the earlier refusal, so 0 here shows that a successful close overwrites
    // old codes.
    EXPECT_EQ(ierr[0], 0);
    EXPECT_EQ(t.id.id, nullptr);
}

} // namespace
