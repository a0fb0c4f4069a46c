// The one-pass TEME to Roraz-fixed change equals the public change through
// true of date (two calls of kl_change_cart_cs, mode 3) to the bit, with a
// model id and with none, over a Bulletin B time id (a moving pole and
// UT1-UTC); and it refuses what that change refuses.
#include "kelvo_lib_coords.h"
#include "kelvo_lib_model.h"
#include "kelvo_lib_time_init.h"
#include "kl_change_cs.h"

#include "bulletin_ids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Ids = kt::BulletinIds;

void two_steps(kl_model_id *model, kl_time_id *time, double utc, double p[3], double v[3],
               double a[3], double out[9]) {
    long mode = 3, teme = TEME, tod = TRUE_DATE, fixed = RORAZ_FIXED, ref = 1;
    double tp[3], tv[3], ta[3];
    ASSERT_GE(kl_change_cart_cs(model, time, &mode, &teme, &tod, &ref, &utc, p, v, a, tp, tv, ta),
              0);
    ASSERT_GE(kl_change_cart_cs(model, time, &mode, &tod, &fixed, &ref, &utc, tp, tv, ta, out,
                                out + 3, out + 6),
              0);
}

TEST(ChangeTemeToFixed, EqualsTheChangeThroughTrueOfDate) {
    Ids ids;
    double p[3] = {-6.1e6, 1.9e6, 3.1e6}, v[3] = {-2.5e3, 2.6e3, -6.4e3}, a[3] = {6.9, -2.2, -3.5};
    kl_model_id none{nullptr};
    int n = 0;
    for (kl_model_id *model : {&ids.model, &none}) {
        for (int k = 0; k < 40; ++k) {
            const double utc = ids.t0 + (ids.t1 - ids.t0) * k / 39.0 + 0.37 * k / 86400.0;
            double want[9], got[9];
            two_steps(model, &ids.time, utc, p, v, a, want);
            ASSERT_EQ(
                KL_Change_teme_to_fixed(model, &ids.time, utc, p, v, a, got, got + 3, got + 6), 0);
            for (int i = 0; i < 9; ++i)
                EXPECT_EQ(got[i], want[i]) << "time " << utc << ", output " << i;
            ++n;
        }
    }
    EXPECT_EQ(n, 80);
}

TEST(ChangeTemeToFixed, RefusesWhatTheChangeRefuses) {
    Ids ids;
    double p[3] = {7e6, 0, 0}, v[3] = {0, 7.5e3, 0}, a[3] = {-8, 0, 0}, out[9] = {};
    const double nan = std::numeric_limits<double>::quiet_NaN(), utc = ids.t0 + 1.0;
    kl_time_id no_time{nullptr};
    EXPECT_EQ(KL_Change_teme_to_fixed(&ids.model, &no_time, utc, p, v, a, out, out + 3, out + 6),
              -1);
    EXPECT_EQ(KL_Change_teme_to_fixed(&ids.model, &ids.time, nan, p, v, a, out, out + 3, out + 6),
              -1);
    EXPECT_EQ(KL_Change_teme_to_fixed(&ids.model, &ids.time, 1e9, p, v, a, out, out + 3, out + 6),
              -1);
    v[1] = nan;
    EXPECT_EQ(KL_Change_teme_to_fixed(&ids.model, &ids.time, utc, p, v, a, out, out + 3, out + 6),
              -1);
    for (double x : out)
        EXPECT_EQ(x, 0.0); // written only on success
}

} // namespace
