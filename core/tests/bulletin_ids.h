// A time id read from the Bulletin B fixture (a moving pole, UT1-UTC and the
// table's validity) and the default model initialised, closed together.
#ifndef KELVO_BULLETIN_IDS_H
#define KELVO_BULLETIN_IDS_H

#include "kelvo_lib_model.h"
#include "kelvo_lib_time_init.h"

#include <gtest/gtest.h>

namespace kt {

struct BulletinIds {
    kl_time_id time{nullptr};
    kl_model_id model{nullptr};
    double t0 = 0, t1 = 0; // validity of the time id, UTC days since 2000
    BulletinIds() {
        long tm = KL_TIME_MODEL_BULLETIN_B, n = 1, mode = 0, ref = 1, ierr[1], mm = 0;
        char path[] = KELVO_TEST_DATA "/bulletinb.270";
        char *files[] = {path};
        EXPECT_EQ(kl_time_ref_init_file(&tm, &n, files, &mode, &ref, nullptr, nullptr, nullptr,
                                        nullptr, &t0, &t1, &time, ierr),
                  0);
        EXPECT_EQ(kl_model_init(&mm, nullptr, &model, ierr), 0);
    }
    ~BulletinIds() {
        long ierr[1];
        kl_model_close(&model, ierr);
        kl_time_ref_close(&time, ierr);
    }
    BulletinIds(const BulletinIds &) = delete;
    BulletinIds &operator=(const BulletinIds &) = delete;
};

} // namespace kt

#endif
