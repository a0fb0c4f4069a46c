/*
 * Repair of a pass's ON and OFF instants into alternating visibilities, run by
 * run (a run: consecutive orbits of the cycle length the template was made
 * for). A visibility under way at a run's start, lasting past its end, spanning
 * an orbit boundary or holding the whole swath leaves missing instants; they
 * are placed at orbit boundaries, guided by whether the swath's reference point
 * lies in the zone at each orbit.
 */
#include "kv_zone_vis.h"

#include "kv_lists.h"
#include "kv_polygon.h"
#include "kv_segments.h"
#include "kv_geometry.h"
#include "zone_vis/swath_point.h"
#include "zone_vis/zone_vis_ids.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

namespace {

namespace ids = kelvo::kv::zone_vis_time;
namespace chk = kelvo::kv::check_segments;

const kv_orbit_instant &at(const kv_instant_list *l, long k) {
    return l->instant[k];
}

/* Whether point k of swath line `line`, moved to the node of orbit o, lies in
 * the zone. -1 on failure with the code in *code. */
int ref_inside(ko_orbit_id *orbit_id, long cls, kl_model_id *model_id, kl_time_id *time_id,
               const kd_zone_rec *zone, const kd_stf_rec *stf, long line, long k, long o,
               long *code) {
    long rc = 0, cl = 0;
    double lambda = 0.0;
    // lambda receives the longitude of the ascending node of orbit o; the swath template holds
    // positions relative to that node.
    if (KV_OrbitInfo_Aux(orbit_id, model_id, time_id, o, 1, cls, &rc, &cl, &lambda) != 0) {
        *code = ids::kAnxLongitude;
        return -1;
    }
    double P[2];
    kelvo::kv::swath_point_geo(stf, zone->projection, line, k, P);
    // Shifting the longitude alone is enough, since the latitude of a template point does not
    // change from orbit to orbit.
    P[0] += lambda;
    int inside = 0;
    if (KV_Is_point_in_Polygon(P, zone, &inside) != 0) {
        *code = ids::kGnomonic;
        return -1;
    }
    // Any nonzero answer becomes 1, so that callers can tell inside (1), outside (0) and failure
    // (-1) apart by sign and truth value.
    return inside ? 1 : 0;
}

/* Whether a run without instants sees a polygon all through: point k of line 0
 * inside it at the node of orbit `first`, or (multi-point) the segment of line
 * 0 from point k to the next crossing one of its sides. */
long whole_run_visible(ko_orbit_id *orbit_id, long cls, kl_model_id *model_id, kl_time_id *time_id,
                       const kd_zone_rec *zone, const kd_stf_rec *stf, long k, long first,
                       int *visible, long *code) {
    const int in = ref_inside(orbit_id, cls, model_id, time_id, zone, stf, 0, k, first, code);
    if (in < 0) return -1;
    *visible = in;
    const long W = stf->points_per_line;
    // The segment test needs a swath of type 0 with several points and a zone with at least one
    // side. Otherwise the point test above already stands as the answer in *visible.
    if (in || stf->swath_type != 0 || W <= 1 || zone->num_points <= 1) return 0;
    long rc = 0, cl = 0;
    double lambda = 0.0;
    if (KV_OrbitInfo_Aux(orbit_id, model_id, time_id, first, 1, cls, &rc, &cl, &lambda) != 0) {
        *code = ids::kAnxLongitude;
        return -1;
    }
    const kd_stf_line &l0 = stf->line[0];
    const long m = (W - 1) / 2;
    // The point after the last one is point 0: with W = 5, k = 4 pairs with k1 = 0 and k = 2 with
    // k1 = 3.
    const long k1 = k + 1 < W ? k + 1 : 0;
    // Outside projection 2 the middle point m is the origin of the plane, so it is given as (0, 0)
    // and its stored coordinates go separately to KV_Test_Gnom_Inters as the centre. With W = 5, m
    // is 2. In projection 2 the stored coordinates are used as they are.
    auto plane = [&](long j, double out[2]) {
        out[0] = zone->projection == 2 || j != m ? l0.point[j][0] : 0.0;
        out[1] = zone->projection == 2 || j != m ? l0.point[j][1] : 0.0;
    };
    double Q1[2], Q2[2];
    plane(k, Q1);
    plane(k1, Q2);
    for (long j = 0; j + 1 < zone->num_points; ++j) {
        // Here the zone moves by -lambda instead of the swath by +lambda as in ref_inside. The
        // relative position is the same, and the swath points can stay in the template's own
        // frame.
        const double A[2] = {zone->point[j][0] - lambda, zone->point[j][1]};
        const double B[2] = {zone->point[j + 1][0] - lambda, zone->point[j + 1][1]};
        double t = 0.0, u = 0.0;
        if (zone->projection == 2) {
            if (KV_Test_rect_inters(&t, &u, Q1[0], Q1[1], Q2[0], Q2[1], A[0], A[1], B[0], B[1])) {
                *visible = 1;
                return 0;
            }
        } else {
            double pa[2], pb[2];
            int flag = 0;
            // The return value reports failure and flag reports the crossing, unlike
            // KV_Test_rect_inters above, whose return value is itself the answer.
            if (KV_Test_Gnom_Inters(l0.point[m], A, B, Q1, Q2, pa, pb, &flag, &t) != 0) {
                *code = ids::kGnomonic;
                return -1;
            }
            if (flag) {
                *visible = 1;
                return 0;
            }
        }
    }
    return 0;
}

/* The alternation check on a run's part of the lists, in place: what it deletes
 * leaves the lists and the later instants move down. */
long check_run(kv_instant_list *on, long onFirst, long onLast, kv_instant_list *off, long offFirst,
               long offLast) {
    // A negative first index means that the run has no instants in that list, so there is nothing
    // to pair.
    if (onFirst < 0 || offFirst < 0) return 0;
    // The two views borrow the storage of the full lists and own nothing. Deletions made through
    // them move instants within the run's slice and lower the count of the view, not that of the
    // full list; compact makes up the difference.
    kv_instant_list von{onLast - onFirst + 1, onLast - onFirst + 1, on->instant + onFirst};
    kv_instant_list voff{offLast - offFirst + 1, offLast - offFirst + 1, off->instant + offFirst};
    // The counts must be taken before the check, which lowers them in the views.
    const long non = von.count, noff = voff.count;
    // Details of a failed check stay in this local structure; the caller reports the failure under
    // its own code.
    kv_err_struct local;
    const long rc = KV_Check_Visibility_Segments(&von, &voff, &local);
    auto compact = [](kv_instant_list *l, long first, long before, long after) {
        // Closes the gap between the shortened slice and the instants after it. With first = 2,
        // before = 4, after = 3 and 9 instants in the list, instants 6 to 8 move to 5 to 7 and the
        // count becomes 8.
        std::copy(l->instant + first + before, l->instant + l->count, l->instant + first + after);
        l->count -= before - after;
    };
    compact(on, onFirst, non, von.count);
    compact(off, offFirst, noff, voff.count);
    return rc;
}

} // namespace

extern "C" {

// Finds what follows instant b of the list named by tag (1 for ON, otherwise OFF) in the merged
// time order. It takes the first instant of the other list not earlier than b and compares it with
// b's own successor; on a tie the successor in the same list wins. Both lists must be in time
// order, because the scan stops at the first match.
long KV_CheckVisibility_get_next_segment(long tag, long b, const kv_instant_list *on,
                                         const kv_instant_list *off, long *out_tag,
                                         long *out_index) {
    const kv_instant_list *mine = tag == 1 ? on : off;
    const kv_instant_list *other = tag == 1 ? off : on;
    const long other_tag = tag == 1 ? 0 : 1;
    const kv_orbit_instant &X = at(mine, b);
    long y = -1;
    for (long k = 0; k < other->count; ++k)
        if (KV_OrbitInstantLessEqual(&X, &at(other, k))) {
            y = k;
            break;
        }
    const bool has_next = b + 1 < mine->count;
    if (y >= 0) {
        if (has_next && KV_OrbitInstantLessEqual(&at(mine, b + 1), &at(other, y))) {
            *out_tag = tag == 1 ? 1 : 0;
            *out_index = b + 1;
        } else {
            *out_tag = other_tag;
            *out_index = y;
        }
    } else {
        *out_tag = tag == 1 ? 1 : 0;
        *out_index = has_next ? b + 1 : b;
    }
    return 0;
}

// Deletes OFFs earlier than the first ON, which have no start to belong to. An OFF at the same
// instant as that ON stays. The ON list must not be empty. Returns 1 if something was deleted, 0
// if not, and -1 with *code set once no OFF is left.
long KV_Check_First_On(kv_instant_list *on, kv_instant_list *off, long *code) {
    long deleted = 0;
    while (off->count > 0 && KV_OrbitInstantLess(&at(off, 0), &at(on, 0))) {
        KV_Delete_instants(0, 1, off);
        ++deleted;
    }
    if (off->count == 0) {
        *code = chk::kNoOff;
        return -1;
    }
    return deleted > 0 ? 1 : 0;
}

// The mirror of KV_Check_First_On: drops ONs later than the last OFF. They sit at the tail, so
// lowering the count is enough. The OFF list must not be empty, which holds when KV_Check_First_On
// has succeeded just before.
long KV_Check_Last_Off(kv_instant_list *on, kv_instant_list *off, long *code) {
    long dropped = 0;
    while (on->count > 0 && KV_OrbitInstantLess(&at(off, off->count - 1), &at(on, on->count - 1))) {
        --on->count;
        ++dropped;
    }
    if (on->count == 0) {
        *code = chk::kNoOn;
        return -1;
    }
    return dropped > 0 ? 1 : 0;
}

/* Keeps the first ON of each run of consecutive ONs and the last OFF of each
 * run of consecutive OFFs; the repairs are not reported. */
long KV_Check_Visibility_Segments(kv_instant_list *on, kv_instant_list *off, kv_err_struct *err) {
    // Two empty lists mean no visibility and are valid; a single empty list is an error below.
    if (on->count == 0 && off->count == 0) return 0;
    kv_err_data ctx;
    KV_Init_err_data(chk::kId, err, nullptr, 0, &ctx);
    long code = -1;
    if (on->count == 0)
        code = chk::kNoOn;
    else if (off->count == 0)
        code = chk::kNoOff;
    else if (KV_Check_First_On(on, off, &code) >= 0 && KV_Check_Last_Off(on, off, &code) >= 0)
        code = -1;
    if (code >= 0) {
        KV_Store_function_error(&ctx, code, nullptr);
        return -1;
    }
    // End of the run of tagged instants that starts at c.
    auto run_end = [&](long tag, long c) {
        long b = c, t2 = 0, b2 = 0;
        for (;;) {
            KV_CheckVisibility_get_next_segment(tag, b, on, off, &t2, &b2);
            if (t2 != tag || b2 != b + 1) return b;
            b = b2;
        }
    };
    // The count is read again on each pass because deletions shrink the list. With ONs at 1, 3, 9
    // and OFFs at 5, 7, 11, run_end(1, 0) gives 1, so the ON at 3 goes and 1, 9 remain.
    for (long c = 0; c < on->count - 1; ++c) {
        const long e = run_end(1, c);
        if (e > c && KV_Delete_instants(c + 1, e - c, on) != 0) {
            KV_Store_function_error(&ctx, chk::kNoOff, nullptr);
            return -1;
        }
    }
    // Deleting from c rather than c + 1 moves the last OFF of the run down to c. In the same
    // example the OFF at 5 goes, 7 and 11 remain, and the visibilities become 1 to 7 and 9 to 11.
    for (long c = 0; c < off->count - 1; ++c) {
        const long e = run_end(0, c);
        if (e > c && KV_Delete_instants(c, e - c, off) != 0) {
            KV_Store_function_error(&ctx, chk::kNoOff, nullptr);
            return -1;
        }
    }
    return 0;
}

/* Walks the run's instants in time order (an ON wins a tie) and puts an OFF
 * between two ONs and an ON between two OFFs at the orbit boundary where the
 * reference point leaves or enters the zone. An instant inserted here is taken
 * next, so that one at the same instant as the following ON cannot be inserted
 * again and again. */
long KV_Check_Consecutive_On_Off(ko_orbit_id *orbit_id, long orbit_class, kl_model_id *model_id,
                                 kl_time_id *time_id, const kd_zone_rec *zone, long k,
                                 const kd_stf_rec *stf, long on_first, long *on_last,
                                 long off_first, long *off_last, kv_instant_list *on,
                                 kv_instant_list *off, long *code) {
    const long line = stf->num_lines / 2;
    auto inside = [&](long o) {
        return ref_inside(orbit_id, orbit_class, model_id, time_id, zone, stf, line, k, o, code);
    };
    // The ON at on_first counts as already taken, so the run must begin with an ON.
    // KV_ON_OFF_ckecking sees to that by adding a missing first ON before it calls this.
    bool prev_on = true;
    int forced = 0; // 1: ON[i] next, 2: OFF[j] next
    long i = on_first + 1, j = off_first;
    for (;;) {
        if (i > *on_last && j > *off_last) return 0;
        bool next_on;
        if (forced != 0)
            next_on = forced == 1;
        else
            next_on = i <= *on_last &&
                      (j > *off_last || KV_OrbitInstantLessEqual(&at(on, i), &at(off, j)));
        forced = 0;
        // Two ONs in a row: the orbits between them are tried from the latest down, and the OFF
        // goes to the node after the first one found inside. For ONs in orbits 10 and 15, orbits
        // 14, 13 and 12 are tried; if 12 is the first inside, the OFF is at the start of 13, and
        // if none is, at the start of 11.
        if (next_on && prev_on) {
            const long lo = at(on, i - 1).orbit;
            long o_off = lo + 1;
            for (long o = at(on, i).orbit - 1; o >= lo + 2; --o) {
                const int in = inside(o);
                if (in < 0) return -1;
                if (in) {
                    o_off = o + 1;
                    break;
                }
            }
            // The index passed is that of the instant to insert after, so the new OFF becomes
            // OFF[j].
            if (KV_Add_Interm_on_off(0.0, o_off, j - 1, off) < 0) {
                *code = ids::kSegmentsMemory;
                return -1;
            }
            // The run now ends one place later. The loop's end test needs the new bound, and
            // through the pointer the caller gets it for its later check of the run.
            ++*off_last;
            forced = 2;
        } else if (!next_on && !prev_on) {
            // Two OFFs in a row: the orbits between them are tried from the earliest up, and the
            // ON goes to the node of the first one inside. For OFFs in orbits 20 and 25, orbits 21
            // to 24 are tried; without a hit the ON is at the start of 25.
            const long hi = at(off, j).orbit;
            long o_on = hi;
            for (long o = at(off, j - 1).orbit + 1; o <= hi - 1; ++o) {
                const int in = inside(o);
                if (in < 0) return -1;
                if (in) {
                    o_on = o;
                    break;
                }
            }
            if (KV_Add_Interm_on_off(0.0, o_on, i - 1, on) < 0) {
                *code = ids::kSegmentsMemory;
                return -1;
            }
            ++*on_last;
            forced = 1;
        } else if (next_on) {
            ++i;
            prev_on = true;
        } else {
            ++j;
            prev_on = false;
        }
    }
}

// Treats the runs one after another in three steps: it supplies a missing first ON or last OFF,
// fills gaps inside the run through KV_Check_Consecutive_On_Off, and lets check_run remove what
// still does not alternate. The lists are changed in place and are freed on failure, so the caller
// must not use their instants after -1.
long KV_ON_OFF_ckecking(ko_orbit_id *orbit_id, kl_model_id *model_id, kl_time_id *time_id,
                        const kd_zone_rec *zone, const long *k, const kd_stf_rec *stf,
                        const kv_swath_span * /*spans*/, const long *start_orbit,
                        const long *num_orbits, const long *num_runs, kv_instant_list *on,
                        kv_instant_list *off, kv_err_struct *err) {
    kv_err_data ctx;
    long vec[ids::kWords];
    KV_Init_err_data(ids::kId, err, vec, ids::kWords, &ctx);
    auto fail = [&](long code) {
        KV_Store_function_error(&ctx, code, nullptr);
        KV_Free_instants(on);
        KV_Free_instants(off);
        return -1L;
    };
    long cls = KV_ORBIT_CLASS_OSF;
    // When the orbit type cannot be obtained, the orbits are treated as being of the OSF class.
    if (KV_Get_orbit_type(orbit_id, &cls) != 0) cls = KV_ORBIT_CLASS_OSF;
    const long C = cls == KV_ORBIT_CLASS_OSF ? stf->cycle_length : KV_NO_REPEAT_CYCLE;
    if (*num_runs < 1) return 0;

    // Runs: the stretches of orbits whose cycle length is C.
    std::vector<std::pair<long, long>> runs;
    for (long o = *start_orbit; o < *start_orbit + *num_orbits; ++o) {
        long rc = 0, cl = 0;
        double lambda = 0.0;
        if (KV_OrbitInfo_Aux(orbit_id, model_id, time_id, o, 1, cls, &rc, &cl, &lambda) != 0)
            return fail(ids::kAnxLongitude);
        // A skipped orbit also ends the current run, since the next matching orbit no longer
        // follows the last one stored. Matches at 100 to 104 and 107 to 110 give two runs.
        if (cl != C) continue;
        if (!runs.empty() && runs.back().second == o - 1)
            runs.back().second = o;
        else
            runs.emplace_back(o, o);
    }

    const long line = stf->num_lines / 2;
    long code = 0;
    // End-of-orbit seconds of the run ending at orbit `last`.
    auto period = [&](long last, double *T) {
        return kelvo::kv::orbit_duration(orbit_id, cls, stf, last, T) != 0 ? -1 : 0;
    };
    auto inside = [&](long o) {
        return ref_inside(orbit_id, cls, model_id, time_id, zone, stf, line, *k, o, &code);
    };
    // First orbit from lo up to hi inside, else fallback; -1 on failure.
    auto forward = [&](long lo, long hi, long fallback, long *res) {
        for (long o = lo; o <= hi; ++o) {
            const int in = inside(o);
            if (in < 0) return -1;
            if (in) {
                *res = o;
                return 0;
            }
        }
        *res = fallback;
        return 0;
    };
    // The mirror of forward: gives the latest orbit inside, going from hi down to lo. In both, an
    // empty range yields the fallback without testing an orbit.
    auto backward = [&](long hi, long lo, long fallback, long *res) {
        for (long o = hi; o >= lo; --o) {
            const int in = inside(o);
            if (in < 0) return -1;
            if (in) {
                *res = o;
                return 0;
            }
        }
        *res = fallback;
        return 0;
    };

    // Taking the smaller number keeps the index within the runs found here, even if the caller
    // counts more.
    const long nr = std::min<long>(*num_runs, static_cast<long>(runs.size()));
    for (long r = 0; r < nr; ++r) {
        const long first = runs[r].first, last = runs[r].second;
        // The Before indices name the last instant ahead of the run, and -1, meaning none, makes
        // an insertion go to the front of the list. The indices are found afresh for each run
        // because work on earlier runs shifts the instants.
        long onBefore = -1, onFirst = -1, onLast = -1, offBefore = -1, offFirst = -1, offLast = -1;
        auto locate = [&](const kv_instant_list *l, long *before, long *f, long *e) {
            for (long q = 0; q < l->count; ++q) {
                const long o = l->instant[q].orbit;
                if (o < first) *before = q;
                if (o >= first && o <= last) {
                    if (*f < 0) *f = q;
                    *e = q;
                }
            }
        };
        locate(on, &onBefore, &onFirst, &onLast);
        locate(off, &offBefore, &offFirst, &offLast);
        const bool has_on = onFirst >= 0, has_off = offFirst >= 0;
        double T = 0.0;
        long o = 0;
        if (has_on && has_off) {
            // An OFF comes first, so the visibility began before the run's first ON. For a run
            // from 100 and an OFF in orbit 103, orbits 100 to 102 are tried, and the ON goes to
            // the node of the first one inside, or of 103 if none is.
            if (KV_OrbitInstantLess(&at(off, offFirst), &at(on, onFirst))) {
                if (forward(first, at(off, offFirst).orbit - 1, at(off, offFirst).orbit, &o) != 0)
                    return fail(code);
                if (KV_Add_Interm_on_off(0.0, o, onBefore, on) < 0)
                    return fail(ids::kSegmentsMemory);
                onFirst = onBefore + 1;
                ++onLast;
            }
            // The last ON has no OFF after it. For a run up to 110 and an ON in orbit 108, orbits
            // 110 and 109 are tried, and the OFF goes to the end of the latest one inside, or of
            // 108 if neither is.
            if (KV_OrbitInstantLess(&at(off, offLast), &at(on, onLast))) {
                if (period(last, &T) != 0) return fail(ids::kOrbitInfo);
                if (backward(last, at(on, onLast).orbit + 1, at(on, onLast).orbit, &o) != 0)
                    return fail(code);
                if (KV_Add_Interm_on_off(T, o, offLast, off) < 0) return fail(ids::kSegmentsMemory);
                ++offLast;
            }
            // Both ends are complete by now, so what can still be missing lies between two
            // neighbouring ONs or OFFs.
            if (KV_Check_Consecutive_On_Off(orbit_id, cls, model_id, time_id, zone, *k, stf,
                                            onFirst, &onLast, offFirst, &offLast, on, off,
                                            &code) != 0)
                return fail(code);
        } else if (has_on) {
            if (period(last, &T) != 0) return fail(ids::kOrbitInfo);
            if (backward(last, at(on, onLast).orbit + 1, at(on, onLast).orbit, &o) != 0)
                return fail(code);
            // One OFF closes the whole run. If there are several ONs, check_run later keeps the
            // first, so ONs in 102 and 105 become one visibility from 102.
            if (KV_Add_Interm_on_off(T, o, offBefore, off) < 0) return fail(ids::kSegmentsMemory);
            offFirst = offLast = offBefore + 1;
        } else if (has_off) {
            // The reverse case: one ON is placed ahead of the first OFF, and of several OFFs
            // check_run later keeps the last.
            if (forward(first, at(off, offFirst).orbit - 1, at(off, offFirst).orbit, &o) != 0)
                return fail(code);
            if (KV_Add_Interm_on_off(0.0, o, onBefore, on) < 0) return fail(ids::kSegmentsMemory);
            onFirst = onLast = onBefore + 1;
        } else {
            // Without instants, just a polygon can hold the swath throughout; for other zones the
            // run stays empty.
            if (zone->zone_type != KD_ZONE_POLYGON) continue;
            int visible = 0;
            if (whole_run_visible(orbit_id, cls, model_id, time_id, zone, stf, *k, first, &visible,
                                  &code) != 0)
                return fail(code);
            if (!visible) continue;
            if (period(last, &T) != 0) return fail(ids::kOrbitInfo);
            if (KV_Add_Interm_on_off(0.0, first, onBefore, on) < 0 ||
                KV_Add_Interm_on_off(T, last, offBefore, off) < 0)
                return fail(ids::kSegmentsMemory);
            onFirst = onLast = onBefore + 1;
            offFirst = offLast = offBefore + 1;
        }
        const long W = stf->points_per_line;
        // For a one-point swath over a line zone, or a multi-point swath over a point zone, the
        // alternation check is left out. The instants added above remain.
        const bool skip = stf->swath_type == 0 && ((W == 1 && zone->zone_type == KD_ZONE_LINE) ||
                                                   (W > 1 && zone->zone_type == KD_ZONE_POINT));
        if (skip) continue;
        if (check_run(on, onFirst, onLast, off, offFirst, offLast) != 0)
            return fail(ids::kCheckError);
    }
    return 0;
}

} // extern "C"
