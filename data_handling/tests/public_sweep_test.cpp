// Every public function of the data-handling library called with each pointer
// argument NULL in turn.
#include "kelvo_data_handling.h"
#include "../../core/tests/public_sweep.h"

namespace sweep {

struct SweepIds {};

#include "public_sweep_calls.inc"

TEST(PublicSweep, NullPointerArgumentsAreRefused) {
    SweepIds ids;
    const int n = sweep_null(kSweepCalls, ids);
    EXPECT_GT(n, 50);
}

} // namespace sweep
