// Every public function of the orbit library called with each pointer argument
// NULL in turn.
#include "kelvo_orbit.h"
#include "../../core/tests/public_sweep.h"
#include "../../core/tests/public_sweep_ids.h"

namespace sweep {

/* The core ids and an orbit id of a low orbit from one state vector (a run
 * holds no orbit id, so the orbit twins refuse every run). */
struct SweepIds : CoreIds {
    ko_orbit_id orbit{nullptr};
};

#include "public_sweep_calls.inc"

class PublicSweep : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        make_core_ids(&ids_);
        long sat = 200, ref = 2, abs_orbit = 1500, ierr[1] = {0};
        double t = 6210.0, pos[3] = {7.0e6, 1.0e5, 2.0e5}, vel[3] = {100.0, 1.0e3, 7.4e3};
        double v0 = 0.0, v1 = 0.0;
        ASSERT_EQ(ko_orbit_cart_init(&sat, &ids_.model, &ids_.time, &ref, &t, pos, vel, &abs_orbit,
                                     &v0, &v1, &ids_.orbit, ierr),
                  0);
    }
    static SweepIds ids_;
};

SweepIds PublicSweep::ids_;

TEST_F(PublicSweep, NullPointerArgumentsAreRefused) {
    const int n = sweep_null(kSweepCalls, ids_);
    EXPECT_GT(n, 150);
}

} // namespace sweep
