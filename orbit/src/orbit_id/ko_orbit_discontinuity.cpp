/*
 * Where overlapping orbit files were joined, the state vectors of the earlier
 * file that the later one replaced are checked against the orbit id built
 * without them: a distance beyond the tolerance of the data kind means the
 * two files disagree on the orbit.
 */
#include "kelvo_orbit_osv.h"
#include "kl_math.h"
#include "kl_time_init.h"
#include "ko_orbit_id.h"
#include "orbit_id/orbit_id_ids.h"

#include <cstdio>
#include <deque>
#include <new>
#include <string>

namespace {

using namespace kelvo::ko;
namespace cd = check_discontinuity;

/* The texts that the warnings of the last call on this thread point at: the
 * error structure borrows them, so they live until the thread's next call. */
thread_local std::deque<std::string> warning_texts;

const char *name_of(const kl_overlap_osv &o) {
    char text[64];
    std::snprintf(text, sizeof text, "#%ld in file #%ld", o.position, o.file_index);
    warning_texts.emplace_back(text);
    return warning_texts.back().c_str();
}

/* Distance (m) between the dropped state vector and the orbit id's state at
 * its UT1 time; false when that state cannot be computed. */
bool distance_to_orbit(ko_orbit_id *orbit_id, const kd_osv_rec &osv, double *distance) {
    long mode = 0, ut1 = 2, ierr[1];
    double time = osv.ut1, pos[3], vel[3], acc[3];
    if (ko_osv_compute(orbit_id, &mode, &ut1, &time, pos, vel, acc, ierr) < 0) return false;
    double d[3];
    KL_sub_vv(osv.pos, 3, pos, d);
    *distance = KL_modulus(d, 3);
    return true;
}

} // namespace

extern "C" long KO_Check_discontinuity(ko_orbit_id *orbit_id, double tolerance, kd_list *discarded,
                                       ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(cd::kId, err, nullptr, 0, &ctx);
    warning_texts.clear();
    if (!discarded) return 0;
    long status = 0;
    for (kd_list_node *n = KD_List_first(discarded); n; n = KD_List_next(n)) {
        const auto *o = static_cast<const kl_overlap_osv *>(KD_List_data(n));
        double distance = 0.0;
        if (!distance_to_orbit(orbit_id, o->osv, &distance)) {
            // The list is the caller's to drop in any case: emptied here too.
            KD_List_clear(discarded);
            return KO_Store_function_error(&ctx, cd::kStateVector, nullptr);
        }
        if (!(distance > tolerance)) continue;
        const char *text = nullptr;
        try {
            text = name_of(*o);
        } catch (const std::bad_alloc &) {
            text = "";
        }
        status = KO_Store_function_error(&ctx, cd::kDiscontinuity, &text);
    }
    KD_List_clear(discarded);
    return status;
}
