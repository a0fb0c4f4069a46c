// Run ids: the 20-slot table, the links to the time and model ids, and undo on failure.
#include "kelvo_lib.h"
#include "kl_ids.h"
#include "kl_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

constexpr unsigned long kTop = 1UL << (sizeof(long) * 8 - 1);

// An id of the given type: the record is only its header, enough for the run.
struct FakeId {
    kl_id_header h{};
    FakeId(long type) {
        long none = -1;
        KL_Id_init(&none, type, &h);
    }
    ~FakeId() {
        kl_id_handle handle{&h};
        if (KL_Id_init_status(&handle)) KL_Id_close(&handle);
    }
};

// Closes every run a test made, so that tests do not depend on their order.
struct Runs : ::testing::Test {
    void TearDown() override {
        for (long i = 0; i < KL_MAX_RUN_IDS; ++i)
            KL_Run_close(&i);
    }
    FakeId time{KL_ID_TYPE_TIME}, model{KL_ID_TYPE_MODEL};
    kl_time_id time_id{&time.h};
    kl_model_id model_id{&model.h};
    long sat = 200; // a generic satellite
};

TEST_F(Runs, TwentyRunsThenTheTableIsFull) {
    long ierr[1];
    for (long expected = 0; expected < KL_MAX_RUN_IDS; ++expected) {
        long run = -5;
        ASSERT_EQ(kl_run_init(&sat, &time_id, &model_id, &run, ierr), 0);
        EXPECT_EQ(run, expected);
        EXPECT_EQ(kl_run_init_status(&run), 1);
    }
    long run = -5;
    EXPECT_EQ(kl_run_init(&sat, &time_id, &model_id, &run, ierr), -1);
    EXPECT_EQ(run, -1);
    EXPECT_EQ(static_cast<unsigned long>(ierr[0]), kTop | 1UL); // code 0
    EXPECT_EQ(KD_List_count(&time.h.users), KL_MAX_RUN_IDS);
}

TEST_F(Runs, ConcurrentInitialisationsTakeDistinctSlots) {
    // Twenty-four threads race for twenty slots on one time id: every slot is
    // taken once, four calls fail with code 0, and the time id counts 20 users.
    constexpr int kThreads = 24;
    std::vector<long> ids(kThreads, -5), status(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            long ierr[1], s = sat;
            status[t] = kl_run_init(&s, &time_id, &model_id, &ids[t], ierr);
        });
    for (auto &th : threads)
        th.join();
    std::vector<long> taken;
    for (int t = 0; t < kThreads; ++t) {
        if (status[t] == 0)
            taken.push_back(ids[t]);
        else
            EXPECT_EQ(ids[t], -1);
    }
    std::sort(taken.begin(), taken.end());
    std::vector<long> all(KL_MAX_RUN_IDS);
    for (long i = 0; i < KL_MAX_RUN_IDS; ++i)
        all[i] = i;
    EXPECT_EQ(taken, all);
    EXPECT_EQ(KD_List_count(&time.h.users), KL_MAX_RUN_IDS);
    EXPECT_EQ(KD_List_count(&model.h.users), KL_MAX_RUN_IDS);
}

TEST_F(Runs, UsedIdsCannotBeClosedWhileTheRunExists) {
    long ierr[1], run = -1;
    ASSERT_EQ(kl_run_init(&sat, &time_id, &model_id, &run, ierr), 0);
    long type = KL_ID_TYPE_MODEL;
    EXPECT_EQ(KL_Run_has_initialised_id(&run, &type), 1);
    EXPECT_EQ(kl_time_ref_init_status(&time_id), 1);
    kl_id_handle th{&time.h};
    EXPECT_EQ(KL_Id_close(&th), -1);
    KL_Run_close(&run);
    EXPECT_EQ(kl_run_init_status(&run), 0);
    EXPECT_EQ(KL_Id_close(&th), 0);
}

TEST_F(Runs, WithoutAModelTheRunUsesOnlyItsTimeId) {
    long ierr[1], run = -1;
    kl_model_id none{nullptr};
    ASSERT_EQ(kl_run_init(&sat, &time_id, &none, &run, ierr), 0);
    const kl_run_record *r = kl_run_id_array[run];
    EXPECT_EQ(r->model_id, nullptr);
    ASSERT_EQ(KD_List_count(&r->header.used), 1);
    EXPECT_EQ(*static_cast<void **>(KD_List_data(KD_List_first(&r->header.used))), &time.h);
    ASSERT_EQ(kl_run_init(&sat, &time_id, nullptr, &run, ierr), 0); // no handle at all
    long type = KL_ID_TYPE_MODEL;
    EXPECT_EQ(KL_Run_has_initialised_id(&run, &type), 0);
}

TEST_F(Runs, RefusedInputsCostNoSlot) {
    struct Case {
        const char *what;
        long sat;
        bool time_initialised;
        long code;
    } cases[] = {
        {"unknown satellite", 12345, true, 1},
        {"unconfigured default satellite", 3, true, 1},
        {"time id not initialised", 200, false, 2},
    };
    kl_time_id no_time{nullptr};
    for (const Case &c : cases) {
        long ierr[1], run = 7, s = c.sat;
        EXPECT_EQ(kl_run_init(&s, c.time_initialised ? &time_id : &no_time, &model_id, &run, ierr),
                  -1)
            << c.what;
        EXPECT_EQ(run, -1) << c.what;
        EXPECT_EQ(static_cast<unsigned long>(ierr[0]), kTop | (1UL << c.code)) << c.what;
        EXPECT_EQ(kl_run_id_array[0], nullptr) << c.what;
        EXPECT_EQ(KD_List_count(&time.h.users), 0) << c.what; // links undone
    }
    // No satellite id and no time handle at all are refused the same way.
    long ierr[1], run = 7;
    EXPECT_EQ(kl_run_init(nullptr, &time_id, &model_id, &run, ierr), -1);
    EXPECT_EQ(static_cast<unsigned long>(ierr[0]), kTop | (1UL << 1));
    EXPECT_EQ(run, -1);
    EXPECT_EQ(kl_run_init(&sat, nullptr, &model_id, &run, ierr), -1);
    EXPECT_EQ(static_cast<unsigned long>(ierr[0]), kTop | (1UL << 2));
    EXPECT_EQ(kl_run_id_array[0], nullptr);
    ASSERT_EQ(kl_run_init(&sat, &time_id, &model_id, &run, ierr), 0);
    EXPECT_EQ(run, 0);
}

TEST_F(Runs, StatusOfIdsThatNameNoRun) {
    for (long id : {-1L, 0L, 19L, 20L})
        EXPECT_EQ(kl_run_init_status(&id), 0) << id;
    EXPECT_EQ(kl_run_init_status(nullptr), 0);
}

} // namespace
