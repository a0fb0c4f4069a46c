// A time id from the public IERS Bulletin B 270 (final values of June 2010 and
// the preliminary extension), shared by the benchmarks that need UTC, UT1 and
// the pole from a real bulletin.
#ifndef KELVO_BENCH_TIME_ID_H
#define KELVO_BENCH_TIME_ID_H

#include "kelvo_lib_time_init.h"

#include <cstdio>
#include <cstdlib>

namespace kelvo_bench {

/* Opens the bulletin in *id (UTC validity in [*start, *stop], MJD2000 days);
 * aborts when it is refused, there being nothing to time. */
inline void open_bulletin_b(kl_time_id *id, double *start, double *stop) {
    long model = KL_TIME_MODEL_BULLETIN_B, n = 1, mode = 0, ref = 1, ierr[1];
    char path[] = KELVO_BENCH_DATA "/bulletinb.270";
    char *files[] = {path};
    if (kl_time_ref_init_file(&model, &n, files, &mode, &ref, nullptr, nullptr, nullptr, nullptr,
                              start, stop, id, ierr) != 0) {
        std::fputs("Bulletin B 270 refused\n", stderr);
        std::abort();
    }
}

} // namespace kelvo_bench

#endif
