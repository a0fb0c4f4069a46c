// The propagation id's model codes and time references, and its lifecycle
// with the orbit id that it serves.
#include "ko_propag.h"
#include "propag/propag_ids.h"

#include <gtest/gtest.h>

namespace {

namespace cpm = kelvo::ko::check_propag_model;
namespace ctr = kelvo::ko::check_time_ref;

TEST(PropagId, ModelCodesAndTheirFlags) {
    // Units digit the model, +10 double propagation, +100 automatic choice.
    const struct {
        long code;
        bool accepted;
        long base, is_auto, is_double;
    } cases[] =
        {
            {0, true, 0, 0, 0},     {1, true, 1, 0, 0},    {2, true, 2, 0, 0},
            {3, true, 3, 0, 0},     {4, true, 4, 0, 0},    {10, true, 0, 0, 1},
            {11, true, 1, 0, 1},    {12, true, 2, 0, 1},   {13, true, 3, 0, 1},
            {100, true, 0, 1, 0},   {101, true, 1, 1, 0},  {110, true, 0, 1, 1},
            {111, true, 1, 1, 1},   {102, false, 2, 1, 0}, {112, false, 2, 1, 1},
            {5, false, 5, 0, 0},    {14, false, 4, 0, 1},  {-1, false, -1, 0, 0},
            {200, false, 90, 0, 0}, // a refused code: the rule subtracts once each
        };
    for (const auto &c : cases) {
        ko_err_struct err;
        EXPECT_EQ(KO_Check_propag_model(&c.code, &err), c.accepted ? 0 : -1) << c.code;
        EXPECT_EQ(KO_Err_stored(cpm::kId, cpm::kWrongModel, &err), c.accepted ? 0 : 1) << c.code;
        EXPECT_EQ(KO_Propag_base_model(c.code), c.base) << c.code;
        EXPECT_EQ(KO_Propag_is_auto(c.code), c.is_auto) << c.code;
        EXPECT_EQ(KO_Propag_is_double(c.code), c.is_double) << c.code;
    }
}

TEST(PropagId, TimeReferences) {
    for (long ref : {-1L, 0L, 1L, 2L, 3L}) {
        ko_err_struct err;
        EXPECT_EQ(KO_Check_time_ref(&ref, &err), 0) << ref;
    }
    for (long ref : {-2L, 4L}) {
        ko_err_struct err;
        EXPECT_EQ(KO_Check_time_ref(&ref, &err), -1) << ref;
        EXPECT_EQ(KO_Err_stored(ctr::kId, ctr::kWrongRef, &err), 1);
    }
}

TEST(PropagId, AbsentOrUsedIdsAreRefused) {
    ko_propag_id none{nullptr};
    ko_propag_data d{};
    EXPECT_EQ(KO_Propag_init_status(&none), 0);
    EXPECT_EQ(KO_Propag_get_data(&none, &d), -1);
    ko_err_struct cerr;
    EXPECT_EQ(KO_propag_close(&none, &cerr), -1);
    ko_propag_id copy{nullptr};
    EXPECT_EQ(KO_Copy_propag_id(&none, &copy), -1);

    // A propagation id that another id uses is not closed, and stays whole.
    ko_propag_rec *rec = nullptr;
    ASSERT_EQ(KO_Propag_id_alloc(&rec), 0);
    const long sat = 200;
    KL_Id_init(&sat, KL_ID_TYPE_PROPAG, rec);
    rec->header.mode = 110;
    rec->orbit = 42;
    ko_propag_id id{rec};
    kl_id_header user{};
    KL_Id_init(&sat, KL_ID_TYPE_RUN, &user);
    ASSERT_EQ(KL_Link_ids(rec, &user), 0);
    EXPECT_EQ(KO_propag_close(&id, &cerr), -1);
    EXPECT_EQ(KO_Propag_init_status(&id), 1);
    ASSERT_EQ(KO_Propag_get_data(&id, &d), 0);
    EXPECT_EQ(d.orbit, 42);
    EXPECT_EQ(KO_Propag_get_sat_id(&id), 200);
    EXPECT_EQ(KO_Propag_get_model(&id), 110);
    EXPECT_EQ(KO_Propag_get_orbit_id(&id), nullptr); // it serves no orbit id
    EXPECT_EQ(KO_Propag_get_model(&none), -1);
    // Its copy has a mutex of its own and no links.
    ASSERT_EQ(KO_Copy_propag_id(&id, &copy), 0);
    EXPECT_EQ(KO_Copy_propag_id(&id, &copy), -1); // target must be none
    auto *c = static_cast<ko_propag_rec *>(copy.id);
    EXPECT_NE(c->header.mutex, rec->header.mutex);
    EXPECT_EQ(KD_List_count(&c->header.users), 0);
    EXPECT_EQ(c->header.mode, 110);
    EXPECT_EQ(KO_propag_close(&copy, &cerr), 0);
    EXPECT_EQ(copy.id, nullptr);
    kl_id_handle user_handle{&user};
    ASSERT_EQ(KL_Id_close(&user_handle), 0);
    EXPECT_EQ(KO_propag_close(&id, &cerr), 0);
    EXPECT_EQ(id.id, nullptr);
}

} // namespace
