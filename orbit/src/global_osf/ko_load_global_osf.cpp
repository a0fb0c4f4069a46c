/*
 * Loading of an orbit scenario for an orbit id: the orbital changes with the
 * simulated ascending-node (ANX) state of each.
 */
#include "global_osf/global_osf_ids.h"
#include "kd_osf.h"
#include "ko_genstate.h"
#include "ko_global_osf.h"
#include "ko_mko.h"
#include "ko_osf.h"
#include "ko_time_corr.h"

#include <cmath>
#include <cstdlib>

namespace {

using namespace kelvo::ko;
namespace ids = load_global_osf;

constexpr double kSecondsPerDay = 86400.0;
/* Two ANX times this close (days, 1 us) end the non-linear drift passes. */
constexpr double kAnxAgreement = 1.1574074074074074e-11;
constexpr int kMaxExtraPasses = 10;

/* The copies of the given changes, terms included; false with out empty. */
bool copy_changes(const kd_osf &given, kd_osf &out) {
    const long n = given.num_rec;
    out.osf_rec = static_cast<kd_osf_rec *>(std::calloc(n > 0 ? n : 1, sizeof(kd_osf_rec)));
    if (!out.osf_rec) return false;
    out.num_rec = n;
    for (long i = 0; i < n; ++i) {
        if (KD_Copy_osf_rec(&given.osf_rec[i], &out.osf_rec[i]) != 0) {
            out.num_rec = i;
            kd_free_osf(&out);
            return false;
        }
    }
    return true;
}

/* The ANX state of one change (drift mode moved to 10 or 12) into anx, and
 * its ANX times replaced by the simulated one; false when the simulation
 * fails or the change numbers no orbits. */
bool simulate_change(long *sat_id, kl_model_id *model_id, kl_time_id *time_id, kd_osf_rec &c,
                     ko_osf_anx_rec &anx) {
    if (c.cycle_length < 1 || c.repeat_cycle < 1) return false;
    const double tai_utc = c.anx_tai - c.anx_utc;
    const double ut1_utc = c.anx_ut1 - c.anx_utc;
    ko_osf_cycle_data cycle;
    KO_Get_osf_cycle_data(&cycle, &c);
    const bool nonlinear = c.drift_mode == 2 || c.drift_mode == 12;
    c.drift_mode = nonlinear ? 12 : 10;
    ko_mko_rec mko{};
    ko_err_struct local;
    if (KO_Genstate_sim_mlst(sat_id, model_id, time_id, &cycle, c.abs_orbit, &mko, &local) < 0)
        return false;
    for (int pass = 0; nonlinear && pass < kMaxExtraPasses; ++pass) {
        const double previous = mko.anx_time.time;
        cycle.anx_time = previous;
        if (KO_Genstate_sim_mlst(sat_id, model_id, time_id, &cycle, c.abs_orbit, &mko, &local) < 0)
            return false;
        if (std::fabs(mko.anx_time.time - previous) < kAnxAgreement) break;
    }
    const double t = KO_Round_seconds_to_us(kSecondsPerDay * mko.anx_time.time);
    c.anx_ut1 = t;
    c.anx_utc = t - ut1_utc;
    c.anx_tai = t - ut1_utc + tai_utc;
    for (int k = 0; k < 3; ++k) {
        anx.pos[k] = mko.anx_state.pos[k];
        anx.vel[k] = mko.anx_state.vel[k];
    }
    const kl_kepl_elements &m = mko.mean;
    const double elements[6] = {m.a, m.e, m.i, m.raan, m.w, m.m};
    for (int k = 0; k < 6; ++k)
        anx.mean_elements[k] = elements[k];
    anx.nodal_period = mko.nodal_period;
    return true;
}

} // namespace

extern "C" {

/* Everything allocated here is released on every error, the changes read
 * from a file as well as copied ones, so the caller never holds half a
 * scenario. */
long KO_Load_global_osf(long *sat_id, kl_model_id *model_id, kl_time_id *time_id, int read_flag,
                        const char *file_name, const kd_osf *given, kd_osf *out,
                        ko_osf_anx_rec **anx, ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    if (anx) *anx = nullptr;
    if (!out || !anx) return KO_Store_function_error(&ctx, ids::kMemory, nullptr);
    out->num_rec = 0;
    out->osf_rec = nullptr;
    if (read_flag == 1) {
        if (!given || given->num_rec < 1 || !given->osf_rec || !copy_changes(*given, *out))
            return KO_Store_function_error(&ctx, ids::kMemory, nullptr);
    } else {
        if (!file_name || file_name[0] == '\0')
            return KO_Store_function_error(&ctx, ids::kEmptyFileName, nullptr);
        long rerr[1];
        if (kd_read_osf(file_name, out, rerr) < 0) {
            kd_free_osf(out);
            return KO_Store_function_error(&ctx, ids::kReadFile, &file_name);
        }
    }
    long status = 0;
    if (KO_Osf_time_corr_match(time_id, out) != 1) {
        KO_Store_function_error(&ctx, ids::kTimeCorr, nullptr);
        status = 1;
    }
    auto fail = [&](long code) {
        std::free(*anx);
        *anx = nullptr;
        kd_free_osf(out);
        return KO_Store_function_error(&ctx, code, nullptr);
    };
    *anx = static_cast<ko_osf_anx_rec *>(
        std::calloc(static_cast<size_t>(out->num_rec), sizeof(ko_osf_anx_rec)));
    if (!*anx) return fail(ids::kMemory);
    for (long i = 0; i < out->num_rec; ++i)
        if (!simulate_change(sat_id, model_id, time_id, out->osf_rec[i], (*anx)[i]))
            return fail(ids::kAnxData);
    return status;
}

} // extern "C"
