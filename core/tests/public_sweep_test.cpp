// Every public function of the core library called with each pointer argument
// NULL in turn, and the geometry functions with non-finite numeric inputs.
#include "public_sweep.h"
#include "public_sweep_ids.h"

namespace sweep {

struct SweepIds : CoreIds {};

#include "public_sweep_calls.inc"

class PublicSweep : public ::testing::Test {
protected:
    static void SetUpTestSuite() { make_core_ids(&ids_); }
    static SweepIds ids_;
};

SweepIds PublicSweep::ids_;

TEST_F(PublicSweep, NullPointerArgumentsAreRefused) {
    const int n = sweep_null(kSweepCalls, ids_);
    EXPECT_GT(n, 300);
}

TEST_F(PublicSweep, NonFiniteGeometryInputsAreRefused) {
    const int n = sweep_nonfinite(kSweepCalls, ids_);
    EXPECT_GT(n, 300);
}

} // namespace sweep
