// Id lifecycle: links, refusal to close while used, deep copies and threads.
#include "kl_ids.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct Record {
    kl_id_header h;
    int payload;
};

struct Id {
    Record rec{};
    kl_id_handle handle{nullptr};
    Id(long type, long sat = -1) {
        KL_Id_init(&sat, type, &rec);
        handle.id = &rec;
    }
    ~Id() {
        if (KL_Id_init_status(&handle)) KL_Id_close(&handle);
    }
};

std::vector<void *> links(const kd_list &l) {
    std::vector<void *> out;
    for (kd_list_node *n = KD_List_first(&l); n; n = KD_List_next(n))
        out.push_back(*static_cast<void **>(KD_List_data(n)));
    return out;
}

TEST(Ids, CloseIsRefusedWhileUsedAndAllowedInOrder) {
    Id time(KL_ID_TYPE_TIME), model(KL_ID_TYPE_MODEL), orbit(KL_ID_TYPE_ORBIT, 3);
    EXPECT_EQ(KL_Id_init_status(&orbit.handle), 1);
    EXPECT_EQ(KL_Id_get_sat_id(&orbit.handle), 3);
    EXPECT_EQ(KL_Id_get_type(&orbit.handle), KL_ID_TYPE_ORBIT);
    ASSERT_EQ(KL_Link_ids(&time.rec, &orbit.rec), 0);
    ASSERT_EQ(KL_Link_ids(&model.rec, &orbit.rec), 0);
    EXPECT_EQ(KL_Is_used(&time.handle), 1);
    EXPECT_EQ(KL_Get_used_id(&orbit.rec, KL_ID_TYPE_MODEL), &model.rec);

    EXPECT_EQ(KL_Id_close(&time.handle), -1);
    EXPECT_EQ(KL_Id_init_status(&time.handle), 1);
    EXPECT_EQ(KL_Id_close(&orbit.handle), 0);
    EXPECT_EQ(KL_Id_init_status(&orbit.handle), 0); // closed, record not yet released
    EXPECT_EQ(links(time.rec.h.users), std::vector<void *>{});
    EXPECT_EQ(KL_Id_close(&time.handle), 0);
    EXPECT_EQ(KL_Id_close(&model.handle), 0);
    EXPECT_EQ(KL_Id_close(&model.handle), -1); // not initialised any more
}

TEST(Ids, LinkWithNothingAndUnlinkRestore) {
    Id time(KL_ID_TYPE_TIME), run(KL_ID_TYPE_RUN);
    EXPECT_EQ(KL_Link_ids(nullptr, &run.rec), 0);
    EXPECT_EQ(KL_Link_ids(&time.rec, nullptr), 0);
    EXPECT_EQ(links(run.rec.h.used), std::vector<void *>{});
    ASSERT_EQ(KL_Link_ids(&time.rec, &run.rec), 0);
    ASSERT_EQ(KL_Unlink_ids(&time.rec, &run.rec), 0);
    EXPECT_EQ(links(run.rec.h.used), std::vector<void *>{});
    EXPECT_EQ(links(time.rec.h.users), std::vector<void *>{});
    kl_id_handle none{nullptr};
    EXPECT_EQ(KL_Id_init_status(&none), 0);
    EXPECT_EQ(KL_Is_used(&none), 0);
}

TEST(Ids, FirstUsedIdOfATypeWins) {
    Id t1(KL_ID_TYPE_TIME), t2(KL_ID_TYPE_TIME), user(KL_ID_TYPE_ORBIT);
    KL_Link_ids(&t1.rec, &user.rec);
    KL_Link_ids(&t2.rec, &user.rec);
    EXPECT_EQ(KL_Get_used_id(&user.rec, KL_ID_TYPE_TIME), &t1.rec);
    EXPECT_EQ(KL_Get_used_id(&user.rec, KL_ID_TYPE_RUN), nullptr);
    KL_Id_close(&user.handle);
}

TEST(Ids, CopyIsDeepWithAMutexOfItsOwn) {
    Id time(KL_ID_TYPE_TIME), orbit(KL_ID_TYPE_ORBIT, 7);
    orbit.rec.h.mode = 3;
    ASSERT_EQ(KL_Link_ids(&time.rec, &orbit.rec), 0);

    // The copy starts as a bitwise copy of the source: it shares the source's
    // mutex and list nodes, and neither must be destroyed by the copy.
    Record copy = orbit.rec;
    kl_id_handle copy_handle{&copy};
    ASSERT_EQ(KL_Copy_id(&orbit.handle, &copy_handle), 0);
    EXPECT_NE(copy.h.mutex, orbit.rec.h.mutex);
    EXPECT_EQ(KL_Id_get_mode(&copy_handle), 3);
    EXPECT_EQ(KL_Id_get_sat_id(&copy_handle), 7);
    EXPECT_EQ(links(copy.h.used), std::vector<void *>{&time.rec});
    EXPECT_EQ(links(time.rec.h.users), (std::vector<void *>{&orbit.rec, &copy}));
    EXPECT_EQ(links(orbit.rec.h.used), std::vector<void *>{&time.rec}); // source intact

    EXPECT_EQ(KL_Id_close(&time.handle), -1);
    EXPECT_EQ(KL_Id_close(&orbit.handle), 0);
    EXPECT_EQ(KL_Id_close(&copy_handle), 0);
    EXPECT_EQ(KL_Id_close(&time.handle), 0);
}

TEST(Ids, ACopyIntoAnEarlierCopyReleasesItFirst) {
    // Copying twice into one destination: the second copy unlinks the first, so
    // the used id keeps one user per live copy and closes once they are closed.
    Id time(KL_ID_TYPE_TIME), orbit(KL_ID_TYPE_ORBIT, 7);
    ASSERT_EQ(KL_Link_ids(&time.rec, &orbit.rec), 0);
    Record copy{};
    kl_id_handle copy_handle{&copy};
    ASSERT_EQ(KL_Copy_id(&orbit.handle, &copy_handle), 0);
    ASSERT_EQ(KL_Copy_id(&orbit.handle, &copy_handle), 0);
    EXPECT_EQ(links(time.rec.h.users), (std::vector<void *>{&orbit.rec, &copy}));
    EXPECT_EQ(links(copy.h.used), std::vector<void *>{&time.rec});

    // A copy of an id onto itself changes nothing.
    EXPECT_EQ(KL_Copy_id(&copy_handle, &copy_handle), 0);
    EXPECT_EQ(links(time.rec.h.users), (std::vector<void *>{&orbit.rec, &copy}));

    EXPECT_EQ(KL_Id_close(&orbit.handle), 0);
    EXPECT_EQ(KL_Id_close(&copy_handle), 0);
    EXPECT_EQ(KL_Id_close(&time.handle), 0);
}

TEST(Ids, AnIdWithoutAMutexRefusesLinksAndACopyUndoesItsLinks) {
    // An id whose mutex is missing (its creation failed) counts as a failed lock.
    Id time(KL_ID_TYPE_TIME), model(KL_ID_TYPE_MODEL), orbit(KL_ID_TYPE_ORBIT);
    ASSERT_EQ(KL_Link_ids(&time.rec, &orbit.rec), 0);
    ASSERT_EQ(KL_Link_ids(&model.rec, &orbit.rec), 0);
    pthread_mutex_t *kept = model.rec.h.mutex;
    model.rec.h.mutex = nullptr;

    Id user(KL_ID_TYPE_ORBIT);
    testing::internal::CaptureStderr();
    EXPECT_EQ(KL_Link_ids(&model.rec, &user.rec), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR in KL_Link_ids: Could not lock other threads (2)\n");
    EXPECT_EQ(links(user.rec.h.used), std::vector<void *>{});

    // The copy links to the time id, then fails on the model id: the link to the
    // time id is undone and the copy is left uninitialised.
    Record copy{};
    kl_id_handle copy_handle{&copy};
    testing::internal::CaptureStderr();
    EXPECT_EQ(KL_Copy_id(&orbit.handle, &copy_handle), -1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(links(time.rec.h.users), std::vector<void *>{&orbit.rec});
    EXPECT_EQ(links(copy.h.used), std::vector<void *>{});
    EXPECT_EQ(KL_Id_init_status(&copy_handle), 0);
    EXPECT_EQ(copy.h.mutex, nullptr);

    model.rec.h.mutex = kept;
    EXPECT_EQ(KL_Id_close(&orbit.handle), 0);
}

TEST(Ids, InstancesKeepAnIdOpen) {
    Id time(KL_ID_TYPE_TIME);
    KL_Add_instance(&time.handle);
    EXPECT_EQ(KL_Is_used(&time.handle), 1);
    EXPECT_EQ(KL_Id_close(&time.handle), -1);
    KL_Delete_instance(&time.handle);
    EXPECT_EQ(KL_Id_close(&time.handle), 0);
}

TEST(Ids, ManyThreadsLinkAndUnlinkOneSharedId) {
    Id time(KL_ID_TYPE_TIME);
    constexpr int kThreads = 8, kRounds = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&time] {
            Id user(KL_ID_TYPE_ORBIT);
            for (int i = 0; i < kRounds; ++i) {
                ASSERT_EQ(KL_Link_ids(&time.rec, &user.rec), 0);
                ASSERT_EQ(KL_Unlink_ids(&time.rec, &user.rec), 0);
            }
            ASSERT_EQ(KL_Link_ids(&time.rec, &user.rec), 0);
            ASSERT_EQ(KL_Id_close(&user.handle), 0);
        });
    }
    for (auto &th : threads)
        th.join();
    EXPECT_EQ(KL_Is_used(&time.handle), 0);
    EXPECT_EQ(KL_Id_close(&time.handle), 0);
}

} // namespace
