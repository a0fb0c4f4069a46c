// The core ids of the public-interface sweeps: a time id of fixed offsets
// (TAI-UTC 37 s, UT1 = UTC, TAI-GPS 19 s) at 2017-01-01, the default model
// initialised and a run of satellite 200 over both.
#ifndef KELVO_PUBLIC_SWEEP_IDS_H
#define KELVO_PUBLIC_SWEEP_IDS_H

#include "kelvo_lib.h"

#include <gtest/gtest.h>

namespace sweep {

struct CoreIds {
    kl_time_id time{nullptr};
    kl_model_id model{nullptr};
    long run = -1;
};

inline void make_core_ids(CoreIds *ids) {
    double times[4] = {6210.0, 6210.0 - 37.0 / 86400.0, 6210.0 - 37.0 / 86400.0,
                       6210.0 - 19.0 / 86400.0};
    long orbit = 0, ierr[1] = {0}, mode = 0, models[9] = {0}, sat = 200;
    double sec = 0.0, dur = 6000.0;
    ASSERT_EQ(kl_time_ref_init(times, &orbit, &sec, &dur, &ids->time, ierr), 0);
    ASSERT_EQ(kl_model_init(&mode, models, &ids->model, ierr), 0);
    ASSERT_EQ(kl_run_init(&sat, &ids->time, &ids->model, &ids->run, ierr), 0);
}

} // namespace sweep

#endif
