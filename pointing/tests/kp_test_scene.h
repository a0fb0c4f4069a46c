// A model id (light-propagation mode as given), a time id of fixed offsets and
// an attitude id dated kSceneUtc in UTC that uses both, for the pointing tests.
#ifndef KP_TEST_SCENE_H
#define KP_TEST_SCENE_H

#include "kelvo_lib.h"
#include "kl_model.h"
#include "kp_services.h"

#include <GeographicLib/Geocentric.hpp>
#include <gtest/gtest.h>

constexpr double kSceneUtc = 6000.5; // days since 2000, UTC

struct Scene {
    kl_model_id model{nullptr};
    kl_time_id time{nullptr};
    kp_attitude_id att{nullptr};
    double a = 0, b = 0;
    explicit Scene(long light = 0) {
        long mode = 1, ierr[1];
        long models[9] = {0, 0, 0, 0, 0, 0, 0, 0, light};
        EXPECT_EQ(kl_model_init(&mode, models, &model, ierr), 0);
        auto *r = static_cast<kl_model_roraz *>(KL_Model_get_data(&model, KL_MODEL_RORAZ));
        a = r->c[KL_RORAZ_A];
        b = r->c[KL_RORAZ_B];
        const double u = kSceneUtc;
        double t[4] = {u + 36.0 / 86400.0, u, u + 0.2 / 86400.0, u + 17.0 / 86400.0};
        long orbit = 0;
        double sec = 0, dur = 0;
        EXPECT_EQ(kl_time_ref_init(t, &orbit, &sec, &dur, &time, ierr), 0);
        EXPECT_EQ(KP_Attitude_init(&time, &model, 1, u, &att), 0);
    }
    ~Scene() {
        long ierr[1];
        KP_Attitude_close(&att);
        kl_time_ref_close(&time, ierr);
        kl_model_close(&model, ierr);
    }
    Scene(const Scene &) = delete;
    Scene &operator=(const Scene &) = delete;
    GeographicLib::Geocentric oracle() const { return GeographicLib::Geocentric(a, (a - b) / a); }
};

#endif
