/*
 * Conversions between absolute orbits, relative orbits within a repeat cycle,
 * cycles and phases, on the orbital changes of an orbit scenario: each change
 * fixes the numbering from its absolute orbit on, the last one for every later
 * orbit.
 */
#include "kelvo_orbit_number.h"
#include "ko_err.h"
#include "ko_orbit_id.h"
#include "ko_run.h"
#include "number/number_ids.h"

#include <cstdint>

namespace {

using namespace kelvo::ko;

/* The orbital changes of an orbit id of scenario data (modes 3 and 8), in
 * increasing absolute orbit. */
struct Changes {
    const kd_osf_rec *rec = nullptr;
    long n = 0;
};

/* 0 with the changes, or the code to report: 0 no orbit id, 1 another mode. */
long changes_of(ko_orbit_id *orbit_id, Changes &c) {
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r) return 0;
    const long mode = r->header.mode;
    if ((mode != KO_ORBIT_INIT_OSF_MODE && mode != KO_ORBIT_INIT_OSF_OSV_MODE) || !r->osf ||
        r->num_rec < 1)
        return 1;
    c.rec = r->osf;
    c.n = r->num_rec;
    return -1;
}

/* a + b + k * m as an absolute orbit: false when it passes the 32-bit orbit
 * numbers that the orbit data hold (huge inputs), or the range of long on the
 * way there. */
bool number_sum(long a, long b, long k, long m, long &out) {
    long km = 0;
    return !__builtin_mul_overflow(k, m, &km) && !__builtin_add_overflow(a, b, &out) &&
           !__builtin_add_overflow(out, km, &out) && out <= INT32_MAX;
}

} // namespace

extern "C" {

long ko_orbit_abs_from_rel(ko_orbit_id *orbit_id, long *rel_orbit, long *cycle, long *abs_orbit,
                           long *phase, long ierr[1]) {
    namespace ids = orbit_abs_from_rel;
    ko_err_struct err;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, &err, ierr, 1, &ctx);
    if (abs_orbit) *abs_orbit = 0;
    if (phase) *phase = 0;
    Changes c;
    const long refused = changes_of(orbit_id, c);
    if (refused >= 0) return KO_Store_function_error(&ctx, refused, nullptr);
    if (!rel_orbit || !cycle || !abs_orbit || !phase)
        return KO_Store_function_error(&ctx, ids::kWrongInput, nullptr);
    const long r = *rel_orbit, k = *cycle;
    const kd_osf_rec &first = c.rec[0];
    if (r < 0 || k < 0 || k < first.cycle_number ||
        (k == first.cycle_number && r < first.rel_orbit))
        return KO_Store_function_error(&ctx, ids::kWrongInput, nullptr);
    long g = 0;
    for (long i = 1; i < c.n; ++i)
        if (c.rec[i].cycle_number < k || (c.rec[i].cycle_number == k && c.rec[i].rel_orbit <= r))
            ++g;
    const kd_osf_rec &gov = c.rec[g];
    long a = 0;
    if (!number_sum(gov.abs_orbit, r - gov.rel_orbit, k - gov.cycle_number, gov.cycle_length, a))
        return KO_Store_function_error(&ctx, ids::kWrongInput, nullptr);
    *abs_orbit = a;
    *phase = gov.phase_number;
    return 0;
}

/* The first change of the phase; a phase that no change carries (a gap in the
 * numbering or one past the last) is refused like one before the first. */
long ko_orbit_abs_from_phase(ko_orbit_id *orbit_id, long *phase, long *abs_orbit, long *rel_orbit,
                             long *cycle, long ierr[1]) {
    namespace ids = orbit_abs_from_phase;
    ko_err_struct err;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, &err, ierr, 1, &ctx);
    if (abs_orbit) *abs_orbit = 0;
    if (rel_orbit) *rel_orbit = 0;
    if (cycle) *cycle = 0;
    Changes c;
    const long refused = changes_of(orbit_id, c);
    if (refused >= 0) return KO_Store_function_error(&ctx, refused, nullptr);
    if (!phase || !abs_orbit || !rel_orbit || !cycle || *phase < 1 ||
        *phase < c.rec[0].phase_number)
        return KO_Store_function_error(&ctx, ids::kWrongPhase, nullptr);
    for (long i = 0; i < c.n; ++i) {
        if (c.rec[i].phase_number != *phase) continue;
        *abs_orbit = c.rec[i].abs_orbit;
        *rel_orbit = c.rec[i].rel_orbit;
        *cycle = c.rec[i].cycle_number;
        return 0;
    }
    return KO_Store_function_error(&ctx, ids::kWrongPhase, nullptr);
}

/* Within the governing change's first (possibly partial) cycle the relative
 * orbit counts on from the change's; after it, whole cycles of the change's
 * length. A cycle length or repeat cycle below 1 cannot number orbits and is
 * refused rather than divided by. */
long ko_orbit_rel_from_abs(ko_orbit_id *orbit_id, long *abs_orbit, long *rel_orbit, long *cycle,
                           long *phase, long ierr[1]) {
    namespace ids = orbit_rel_from_abs;
    ko_err_struct err;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, &err, ierr, 1, &ctx);
    if (rel_orbit) *rel_orbit = 0;
    if (cycle) *cycle = 0;
    if (phase) *phase = 0;
    Changes c;
    const long refused = changes_of(orbit_id, c);
    if (refused >= 0) return KO_Store_function_error(&ctx, refused, nullptr);
    if (!abs_orbit || !rel_orbit || !cycle || !phase || *abs_orbit < 0 ||
        *abs_orbit < c.rec[0].abs_orbit)
        return KO_Store_function_error(&ctx, ids::kWrongOrbit, nullptr);
    const long a = *abs_orbit;
    long g = 0;
    for (long i = 1; i < c.n; ++i)
        if (c.rec[i].abs_orbit <= a) ++g;
    const kd_osf_rec &gov = c.rec[g];
    const long len = gov.cycle_length;
    if (len < 1 || gov.repeat_cycle < 1)
        return KO_Store_function_error(&ctx, ids::kWrongMode, nullptr);
    long d = 0; /* absolute orbit that ends the change's first cycle */
    if (!number_sum(len, gov.abs_orbit, -1, gov.rel_orbit, d))
        return KO_Store_function_error(&ctx, ids::kWrongOrbit, nullptr);
    if (a <= d) {
        *rel_orbit = a + gov.rel_orbit - gov.abs_orbit;
        *cycle = gov.cycle_number;
    } else {
        long k = (a - d) % len;
        if (k == 0) k = len;
        *rel_orbit = k;
        *cycle = gov.cycle_number + 1 + (a - d - k) / len;
    }
    *phase = gov.phase_number;
    return 0;
}

long ko_orbit_abs_from_rel_run(long *run_id, long *rel_orbit, long *cycle, long *abs_orbit,
                               long *phase, long ierr[1]) {
    ko_orbit_id orbit{nullptr};
    if (!KO_Run_orbit_id(run_id, &orbit)) return -1;
    return ko_orbit_abs_from_rel(&orbit, rel_orbit, cycle, abs_orbit, phase, ierr);
}

long ko_orbit_abs_from_phase_run(long *run_id, long *phase, long *abs_orbit, long *rel_orbit,
                                 long *cycle, long ierr[1]) {
    ko_orbit_id orbit{nullptr};
    if (!KO_Run_orbit_id(run_id, &orbit)) return -1;
    return ko_orbit_abs_from_phase(&orbit, phase, abs_orbit, rel_orbit, cycle, ierr);
}

long ko_orbit_rel_from_abs_run(long *run_id, long *abs_orbit, long *rel_orbit, long *cycle,
                               long *phase, long ierr[1]) {
    ko_orbit_id orbit{nullptr};
    if (!KO_Run_orbit_id(run_id, &orbit)) return -1;
    return ko_orbit_rel_from_abs(&orbit, abs_orbit, rel_orbit, cycle, phase, ierr);
}

} // extern "C"
