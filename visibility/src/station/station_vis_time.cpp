/* Station visibility: the passes of the satellite over a ground station, from
 * the ground track through the station's mask taken as ground zones, each
 * transition refined to the mask elevation and the zero-Doppler instant
 * found by the range rate. */
#include "kelvo_orbit_info.h"
#include "kelvo_orbit_number.h"
#include "kelvo_visibility.h"
#include "kl_run.h"
#include "kl_sat.h"
#include "ko_orbit_id.h"
#include "ko_run.h"
#include "kv_segments.h"
#include "kv_station.h"
#include "kv_swath.h"
#include "kv_zone.h"
#include "station/station_ids.h"
#include "zone_vis/zone_vis_ids.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace kelvo::kv {
namespace {

namespace ids = station_vis_time;

// Computes the passes in stages that hand their results on through one Call record. The request
// becomes an absolute orbit range, the range is cut into groups of like orbits, and each group
// gets ground zones made from the mask. The zone loop returns raw passes, which are paired when
// AOS and LOS use different elevations, refined, filtered by duration and, for orbit type 1,
// turned into relative orbits and cycles. Each stage reads what earlier ones left in Call, so
// their order is fixed. A negative result means the error code is already stored, and the entry
// point frees the output arrays.
constexpr double kInstantRounding = 1e-6; // s: orbit instants count whole microseconds

/* The caller's output arrays, released on failure. */
struct Outputs {
    long *n;
    long **arr[13]; // AOS o/s/us/cyc, LOS o/s/us/cyc, ZD o/s/us/cyc (cycles at 3, 7, 11)
    // Works at any stage of the call, because the entry point nulls the caller's pointers before
    // the first allocation. The thirteenth entry of arr is null and is skipped by the test on p.
    void release() {
        for (long **p : arr)
            if (p && *p) {
                std::free(*p);
                *p = nullptr;
            }
        *n = 0;
    }
};

/* A pass as the zone loop gives it: whole seconds with microseconds folded. */
struct RawPass {
    long start_orbit = 0;
    double start_s = 0.0;
    long stop_orbit = 0;
    double stop_s = 0.0;
};

/* Arrays of one zone-loop run. */
struct LoopRun {
    long n = 0;
    long *a[7] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    // The arrays filled by the zone loop belong to this object. Pass it by reference, since a copy
    // would free them a second time.
    ~LoopRun() {
        for (long *p : a)
            std::free(p);
    }
    // Columns 0 to 2 hold orbit, seconds and microseconds of the start, and 3 to 5 those of the
    // stop. 3000 s and 250000 us become 3000.25 s.
    RawPass pass(long k) const {
        return {a[0][k], static_cast<double>(a[1][k]) + static_cast<double>(a[2][k]) * 1e-6,
                a[3][k], static_cast<double>(a[4][k]) + static_cast<double>(a[5][k]) * 1e-6};
    }
};

/* Working memory of one call. */
struct Work {
    kd_stf_rec stf{};
    kd_sdf_rec sdf{};
    kd_station_rec *file = nullptr, *aos = nullptr, *los = nullptr;
    std::vector<long> group_first, group_end; // span of orbits computed anew
    std::vector<double> group_period;
    std::vector<kd_zone_rec> mask_zone, aos_zone, los_zone;
    // Zones that were never filled are freed too, so each zone must start out value-initialised,
    // as build_zones does with assign.
    ~Work() {
        kd_free_stf(&stf);
        kd_free_sdf(&sdf);
        std::free(file);
        std::free(aos);
        std::free(los);
        for (auto *v : {&mask_zone, &aos_zone, &los_zone})
            for (kd_zone_rec &z : *v)
                kd_free_zone(&z);
    }
};

/* The call's state: inputs, error context, class. */
struct Call {
    ko_orbit_id *orbit_id;
    ko_orbit_id_rec *rec = nullptr;
    kv_err_data ctx{};
    kv_err_struct err{};
    long orbit_class = 0;
    long orbit_type = 0;
    long start = 0, stop = 0;
    double period = 0.0; // nodal period of the start orbit, s
    long mode = 0;
    double aos_el = 0.0, los_el = 0.0;
    Work w;
    // Returns -1 so that a stage can store its code and leave in one statement. The meaning of
    // param follows the kind in the message table.
    long fail(long code, const void *param = nullptr) {
        KV_Store_function_error(&ctx, code, param);
        return -1;
    }
    void warn(long code, const void *param = nullptr) {
        KV_Store_function_error(&ctx, code, param);
    }
};

// The repeat cycle in days, divided by its number of orbits, times the length of a day corrected
// by the drift. With 3 days, 43 orbits and no drift this gives 3 / 43 * 86400 = 6027.907 s.
double change_period(const kd_osf_rec &c) {
    return static_cast<double>(c.repeat_cycle) / static_cast<double>(c.cycle_length) *
           (86400.0 + c.mlst_drift);
}

/* Nodal period (s) of an absolute orbit: its orbital change for class 0, else
 * the orbit information. */
bool period_of(Call &c, long orbit, double *p) {
    if (c.orbit_class == KV_ORBIT_CLASS_OSF) {
        long k = KV_Find_Orbital_Change(orbit, c.rec);
        // A negative index means that no change was found for the orbit; the first change then
        // stands in. The other lookups in this file do the same with std::max.
        if (k < 0) k = 0;
        *p = change_period(c.rec->osf[k]);
        return true;
    }
    double res[KO_ORBIT_INFO_NUM_RESULTS];
    long ierr[1];
    if (ko_orbit_info(c.orbit_id, &orbit, res, ierr) < 0) return false;
    *p = res[24];
    return true;
}

/* Orbit class and the orbit types that it accepts. */
long classify(Call &c) {
    if (KV_Get_orbit_type(c.orbit_id, &c.orbit_class) < 0) return c.fail(ids::kInitMode);
    // Orbit type 1 gives orbits as relative orbit and cycle, and orbit_range resolves these
    // against the orbital changes, which only class 0 provides here.
    if (c.orbit_type == 1 && c.orbit_class != KV_ORBIT_CLASS_OSF) return c.fail(ids::kOrbitType);
    if (c.orbit_class == KV_ORBIT_CLASS_PRECISE) c.warn(ids::kPrecise);
    return 0;
}

/* First and last orbit of the orbit data. */
long data_range(Call &c, long *first, long *last) {
    const ko_orbit_id_rec &r = *c.rec;
    // For class 0, last is the first orbit of the last orbital change, not an end of validity. For
    // that reason orbit_range does not take it as the default stop of this class.
    if (c.orbit_class == KV_ORBIT_CLASS_OSF && r.osf && r.num_rec > 0) {
        *first = r.osf[0].abs_orbit;
        *last = r.osf[r.num_rec - 1].abs_orbit;
    } else if (c.orbit_class == KV_ORBIT_CLASS_TLE && r.tle && r.num_rec > 0) {
        *first = r.tle[0].rev_number;
        *last = r.tle[r.num_rec - 1].rev_number;
    } else if (r.num_anx > 0 && r.anx_orbit) {
        *first = r.anx_orbit[0];
        *last = r.anx_orbit[r.num_anx - 1];
    } else {
        return c.fail(ids::kOrbitInfo);
    }
    return 0;
}

/* Start and stop orbits after the defaults. */
long orbit_range(Call &c, long start, long start_cycle, long stop, long stop_cycle) {
    long first = 0, last = 0, ierr[1], phase = 0;
    if (data_range(c, &first, &last) < 0) return -1;
    if (c.orbit_type == 1) {
        const kd_osf_rec &c0 = c.rec->osf[0];
        // Zero for both orbit and cycle means "not given". The start stays 0 and takes the default
        // further down.
        if (start == 0 && start_cycle == 0) {
        } else if (start_cycle < c0.cycle_number ||
                   (start_cycle == c0.cycle_number && start < c0.rel_orbit)) {
            start = first;
            c.warn(ids::kStartOutsideOsf);
        } else {
            long abs = 0;
            if (ko_orbit_abs_from_rel(c.orbit_id, &start, &start_cycle, &abs, &phase, ierr) < 0)
                return c.fail(ids::kStartRelToAbs);
            start = abs;
        }
        // A stop given as zero for both orbit and cycle stays 0 in the same way and takes its
        // default below.
        if (!(stop == 0 && stop_cycle == 0)) {
            long abs = 0;
            if (ko_orbit_abs_from_rel(c.orbit_id, &stop, &stop_cycle, &abs, &phase, ierr) < 0)
                return c.fail(ids::kStopRelToAbs);
            stop = abs;
        }
    }
    if (start == 0) {
        start = first;
    } else if (start < first) {
        start = first;
        c.warn(ids::kStartOutsideOsf);
    }
    if (stop == 0) {
        if (c.orbit_class == KV_ORBIT_CLASS_OSF) {
            // The default stop of class 0 covers one full cycle from the start but does not cross
            // into the next change. With start 101 and cycle length 43 the stop is 143; if the
            // next change begins at orbit 130, it is 129.
            const long k = std::max(0L, KV_Find_Orbital_Change(start, c.rec));
            stop = start + c.rec->osf[k].cycle_length - 1;
            if (k + 1 < c.rec->num_rec) stop = std::min(stop, c.rec->osf[k + 1].abs_orbit - 1);
        } else {
            stop = last;
        }
    }
    // A stop before the start would leave the zone loop a negative count.
    if (stop < start) return c.fail(ids::kStopBeforeStart);
    // From here on the range is in absolute orbits, whatever the orbit type; to_relative turns the
    // results back at the very end.
    c.start = start;
    c.stop = stop;
    return 0;
}

// A term counts once its size passes 1e-6, so rounding residues in the file raise no warning. A
// null harmonics pointer ends the loop whatever num_harmonics says.
bool nonlinear_terms(const kd_osf_rec &ch) {
    const kd_mlst_nonlinear_drift &d = ch.nonlinear_drift;
    if (std::fabs(d.quadratic_term) > 1e-6) return true;
    for (long i = 0; i < d.num_harmonics && d.harmonics; ++i)
        if (std::fabs(d.harmonics[i].amplitude_sin) > 1e-6 ||
            std::fabs(d.harmonics[i].amplitude_cos) > 1e-6)
            return true;
    return false;
}

/* The swath file and the nodal period of the start orbit. */
long read_swath(Call &c, long swath_flag, const char *file, long given_start, long given_stop) {
    long ierr[1];
    const bool osf = c.orbit_class == KV_ORBIT_CLASS_OSF;
    // The orbital change in force at the start orbit, or null for the other classes. It may be
    // dereferenced only under osf, as below.
    const kd_osf_rec *ch =
        osf ? &c.rec->osf[std::max(0L, KV_Find_Orbital_Change(c.start, c.rec))] : nullptr;
    if (swath_flag == 0) {
        kd_stf_rec &s = c.w.stf;
        if (kd_read_stf(file, &s, ierr) < 0) return c.fail(ids::kReadSwath, file);
        if (osf && s.compatible == 0) return c.fail(ids::kSwathIncompatible);
        const long a = given_start != 0 ? c.start : c.start, b = given_stop != 0 ? c.stop : c.stop;
        const bool a_out = a < s.first_orbit || a > s.last_orbit;
        const bool b_out = b < s.first_orbit || b > s.last_orbit;
        if (a_out && b_out) return c.fail(ids::kOutsideStf);
        if (a_out || b_out) c.warn(ids::kPartlyOutsideStf);
        if (osf && s.nonlinear_terms[0] == '\0' && nonlinear_terms(*ch))
            c.warn(ids::kMlstNonLinear);
        if (s.swath_type != 0 || s.points_per_line != 1) return c.fail(ids::kSwathType);
        // With a swath template the period comes from the template's own cycle and drift, not from
        // the scenario file. make_groups then uses this one value for each group.
        if (osf)
            c.period = static_cast<double>(s.repeat_cycle) / static_cast<double>(s.cycle_length) *
                       (86400.0 + s.mlst_drift);
    } else {
        kd_sdf_rec &s = c.w.sdf;
        if (kd_read_sdf(file, &s, ierr) < 0) return c.fail(ids::kReadSwath, file);
        if (s.count != 1 || (s.swath_type && s.swath_type[0] == 3)) return c.fail(ids::kSwathType);
        if (osf) c.period = change_period(*ch);
    }
    // The other classes take the period from the orbit information at the start orbit, whichever
    // kind of swath file was read.
    if (!osf && !period_of(c, c.start, &c.period)) return c.fail(ids::kOrbitInfo);
    return 0;
}

/* The orbit groups of the range, each with the span it computes anew. */
long make_groups(Call &c, long swath_flag) {
    Work &w = c.w;
    auto add = [&](long first, long end, double period) {
        w.group_first.push_back(first);
        w.group_end.push_back(end);
        w.group_period.push_back(period);
    };
    // Without orbital changes there is nothing to repeat, so the whole range forms one group.
    if (c.orbit_class != KV_ORBIT_CLASS_OSF) {
        add(c.start, c.stop, c.period);
        return 0;
    }
    const ko_orbit_id_rec &r = *c.rec;
    const long k0 = std::max(0L, KV_Find_Orbital_Change(c.start, c.rec));
    const long k1 = std::max(0L, KV_Find_Orbital_Change(c.stop, c.rec));
    long matching = 0;
    for (long k = k0; k <= k1; ++k) {
        const long first = k == k0 ? c.start : r.osf[k].abs_orbit;
        // A group ends before the next orbital change, or at the stop orbit when there is none.
        const long next = k + 1 < r.num_rec ? r.osf[k + 1].abs_orbit - 1 : c.stop;
        const long length = r.osf[k].cycle_length;
        // A swath template fits only changes with its own cycle length. The others get no group,
        // which leads to a warning, or to an error when no change is left.
        if (swath_flag == 0 && length != w.stf.cycle_length) continue;
        ++matching;
        // A span holds at most one cycle, because refine_passes copies the passes of later cycles.
        // With start 1000, stop 1100, cycle length 43 and no further change, the span is 1000 to
        // 1042.
        add(first, std::min({first + length - 1, next, c.stop}),
            swath_flag == 0 ? c.period : change_period(r.osf[k]));
    }
    if (swath_flag == 0) {
        if (matching == 0) return c.fail(ids::kReferenceSwath);
        if (matching < k1 - k0 + 1) c.warn(ids::kOrbitalChange);
    }
    return 0;
}

// Blanks and letter case are dropped so that names can be compared however the database spells
// them: "Sat 1a" and "SAT1A" both become "SAT1A".
std::string squeeze_upper(const char *s) {
    std::string out;
    for (; *s; ++s)
        if (!std::isspace(static_cast<unsigned char>(*s)))
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(*s)));
    return out;
}

/* Mask mode 3: the satellite's entry of the station gives the elevations and
 * the mode. */
long satellite_entry(Call &c, double *aos_el, double *los_el, const char *db) {
    char name[KD_STATION_TEXT_SIZE] = "";
    long sat = c.rec->header.sat_id;
    KL_Get_mission_name(&sat, name);
    const std::string want = squeeze_upper(name);
    const kd_station_rec &st = *c.w.file;
    for (long i = 0; i < st.num_sats; ++i) {
        // The first entry with the satellite's name decides. An unknown mask type in it is an
        // error, and later entries are not tried.
        if (squeeze_upper(st.sat_name[i]) != want) continue;
        *aos_el = st.sat_aos_el[i];
        *los_el = st.sat_los_el[i];
        const char *t = st.sat_mask_type[i];
        if (!std::strcmp(t, "AOS_LOS_WITH_MASK"))
            c.mode = KV_AOS_LOS_WITH_MASK;
        else if (!std::strcmp(t, "AOS_LOS"))
            c.mode = KV_AOS_LOS;
        else if (!std::strcmp(t, "MASK_ONLY"))
            c.mode = KV_MASK_ONLY;
        else
            return c.fail(ids::kMaskType, db);
        return 0;
    }
    return c.fail(ids::kNoSpacecraft, db);
}

/* The station's mask with every elevation raised to el (mode 0), or the
 * circle of elevation el every 5 deg of azimuth (mode 1). */
void elevation_station(const kd_station_rec &file, long mode, double el, kd_station_rec *out) {
    *out = file;
    // Here the mask keeps its azimuths, and the higher of mask and limit holds at each point. With
    // a limit of 5 deg, points at 2 and 8 deg become 5 and 8.
    if (mode == KV_AOS_LOS_WITH_MASK) {
        for (long i = 0; i < out->num_mask; ++i)
            out->mask_el[i] = std::max(out->mask_el[i], el);
        return;
    }
    // 73 points at 5 deg steps run from 0 to 360 deg, so both ends of the circle are present. The
    // station's own mask is discarded, while position and name stay from the copy.
    out->num_mask = 73;
    for (long i = 0; i < 73; ++i) {
        out->mask_az[i] = 5.0 * static_cast<double>(i);
        out->mask_el[i] = el;
    }
}

/* The zone of a station's mask seen from the orbit of that period. */
long station_zone(Call &c, double period, kd_station_rec *st, kd_zone_rec *zone) {
    // The outline is written into st and read back from it just below, so st cannot be const. Each
    // call replaces the outline of the one before, and the result that lasts is the zone.
    kl_model_id model = ko_orbit_get_model_id(c.orbit_id);
    if (KV_Azel2lonlat(period, &model, st, &c.err) < 0) return c.fail(ids::kMaskToZone);
    long projection = 1, n = st->num_outline;
    double diameter = 0.0;
    if (KV_Zone_rec_conversion(&projection, &n, st->outline_lon, st->outline_lat, &diameter, zone,
                               &c.err) < 0)
        return c.fail(ids::kZoneConversion);
    return 0;
}

// Makes one zone for each group, at the same index as group_first, because run_loop hands both
// arrays to the zone loop side by side. The zone depends on the group's period, so zones are not
// shared between groups.
long build_zones(Call &c) {
    Work &w = c.w;
    const size_t g = w.group_first.size();
    w.mask_zone.assign(g, kd_zone_rec{});
    w.aos_zone.assign(g, kd_zone_rec{});
    w.los_zone.assign(g, kd_zone_rec{});
    if (c.mode != KV_MASK_ONLY) {
        elevation_station(*w.file, c.mode, c.aos_el, w.aos);
        elevation_station(*w.file, c.mode, c.los_el, w.los);
    }
    for (size_t k = 0; k < g; ++k) {
        const double p = w.group_period[k];
        if (c.mode == KV_MASK_ONLY) {
            if (station_zone(c, p, w.file, &w.mask_zone[k]) < 0) return -1;
            continue;
        }
        if (station_zone(c, p, w.aos, &w.aos_zone[k]) < 0) return -1;
        // With equal elevations the LOS zones stay empty, and the AOS run supplies both ends of
        // each pass. The same comparison decides on the second run in run_station_vis and on the
        // station used in refine_passes.
        if (c.los_el != c.aos_el && station_zone(c, p, w.los, &w.los_zone[k]) < 0) return -1;
    }
    return 0;
}

// Runs the zone loop over the whole orbit range with one set of zones. The arrays it returns go
// into run, which frees them.
long run_loop(Call &c, long swath_flag, std::vector<kd_zone_rec> &zones, LoopRun &run,
              bool *validity) {
    long ierr[zone_vis_time::kWords] = {0, 0, 0};
    const long st = KV_Zone_vis_time_loop_old(
        c.orbit_id, c.orbit_class, c.start, c.stop, swath_flag, &c.w.sdf, &c.w.stf, 1, 0,
        static_cast<long>(zones.size()), c.w.group_first.data(), zones.data(), &run.n, &run.a[0],
        &run.a[1], &run.a[2], &run.a[3], &run.a[4], &run.a[5], &run.a[6], ierr);
    if (st < 0) return c.fail(ids::kZoneVisTime);
    *validity = false;
    if (st == 1) {
        // A status of 1 means that the loop finished with warnings. Its error vector is unpacked
        // to look for the one warning that the caller passes on.
        kv_err_struct loop{};
        long index = KV_ZONE_VIS_TIME_ID;
        int32_t found = 0;
        KV_Vector_Err(index, ierr, &loop);
        KV_Check_Err(zone_vis_time::kId, zone_vis_time::kMlstValidity, &loop, &found);
        *validity = found != 0;
    }
    return 0;
}

/* The two rules that match an AOS pass a with a LOS pass l, in whole seconds. */
bool matches(const RawPass &a, const RawPass &l) {
    // Casting drops the fractions, so the tolerance of one second applies to whole seconds. Starts
    // at 1200.4 s and 1201.9 s compare as 1200 and 1201 and still match.
    const long as = static_cast<long>(a.start_s), ls = static_cast<long>(l.start_s);
    const long ae = static_cast<long>(a.stop_s), le = static_cast<long>(l.stop_s);
    // The first pass has to lie within the second. This rule needs the same start orbit and
    // compares the start seconds; the next one needs the same stop orbit and compares the stop
    // seconds.
    if (a.start_orbit == l.start_orbit && a.stop_orbit <= l.stop_orbit && as >= ls - 1) return true;
    return a.stop_orbit == l.stop_orbit && ae <= le + 1 && l.start_orbit <= a.start_orbit;
}

std::vector<RawPass> pair_passes(const LoopRun &aos, const LoopRun *los) {
    std::vector<RawPass> out;
    // One run was enough, so its passes already hold both ends.
    if (!los) {
        for (long k = 0; k < aos.n; ++k)
            out.push_back(aos.pass(k));
        return out;
    }
    // With equal counts the passes are joined by position: the start is taken from the AOS run and
    // the stop from the LOS run.
    if (aos.n == los->n) {
        for (long k = 0; k < aos.n; ++k) {
            RawPass p = aos.pass(k);
            const RawPass l = los->pass(k);
            p.stop_orbit = l.stop_orbit;
            p.stop_s = l.stop_s;
            out.push_back(p);
        }
    } else if (aos.n < los->n) {
        // The shorter list leads, so the result has as many entries as the AOS run. The inner loop
        // does not stop at a match, so the last matching LOS pass supplies the stop.
        for (long k = 0; k < aos.n; ++k) {
            const RawPass a = aos.pass(k);
            RawPass p{};
            for (long j = 0; j < los->n; ++j)
                if (matches(a, los->pass(j)))
                    p = {a.start_orbit, a.start_s, los->pass(j).stop_orbit, los->pass(j).stop_s};
            out.push_back(p);
        }
    } else {
        // Here the LOS run is the shorter one, so its pass goes first into matches, as the one
        // that must lie within the other. The start comes from the AOS pass and the stop from the
        // LOS pass.
        for (long j = 0; j < los->n; ++j) {
            const RawPass l = los->pass(j);
            RawPass p{};
            for (long k = 0; k < aos.n; ++k)
                if (matches(l, aos.pass(k)))
                    p = {aos.pass(k).start_orbit, aos.pass(k).start_s, l.stop_orbit, l.stop_s};
            out.push_back(p);
        }
    }
    return out;
}

// Tells whether an orbital change begins at this orbit. A pass that starts at second 0 of such an
// orbit was cut by the change, not by the mask.
bool change_first_orbit(const Call &c, long orbit) {
    if (c.orbit_class != KV_ORBIT_CLASS_OSF) return false;
    for (long k = 0; k < c.rec->num_rec; ++k)
        if (c.rec->osf[k].abs_orbit == orbit) return true;
    return false;
}

// The last orbit of a change is the one before the next change begins, so this asks about orbit +
// 1.
bool change_last_orbit(const Call &c, long orbit) {
    return c.orbit_class == KV_ORBIT_CLASS_OSF && change_first_orbit(c, orbit + 1);
}

// True when the orbit lies in a span that is computed anew; both ends of the span belong to it.
bool in_group(const Call &c, long orbit) {
    for (size_t g = 0; g < c.w.group_first.size(); ++g)
        if (orbit >= c.w.group_first[g] && orbit <= c.w.group_end[g]) return true;
    return false;
}

// Rounding down keeps the microseconds from going negative, even for a negative instant: -0.25 s
// becomes -1 s and 750000 us.
void store_position(long orbit, double seconds, long *o, long *s, long *us) {
    *o = orbit;
    *s = static_cast<long>(std::floor(seconds));
    *us = static_cast<long>((seconds - static_cast<double>(*s)) * 1e6);
}

/* One refined transition; 0 or -1. */
long refine(Call &c, long kind, long orbit, double seconds, const kd_station_rec *st, long *o,
            long *s, long *us) {
    // Kind is 1 for AOS and 0 for LOS. The raw position goes in as first guess, and the refined
    // orbit and seconds come back in the same record, so the orbit may differ from the one given.
    kv_stavis_transition tr{kind, seconds, {0, 0, 0, 0}, orbit};
    kv_err_struct err;
    const long r = KV_Call_stavis(c.orbit_id, &tr, st, &err);
    if (r < 0) return c.fail(ids::kRefine);
    int32_t found = 0;
    // A positive status may stand for other warnings, so the accuracy code is looked up before a
    // warning is given. The position is kept either way.
    if (r > 0) KV_Check_Err(call_stavis::kId, call_stavis::kAccuracy, &err, &found);
    if (found) c.warn(ids::kAccuracy, &tr.orbit);
    store_position(tr.orbit, tr.seconds, o, s, us);
    return 0;
}

} // namespace
} // namespace kelvo::kv

namespace kelvo::kv {
namespace {

/* The refined AOS, LOS and zero-Doppler positions of every pass into the nine
 * arrays; passes beyond the first cycle of a class-0 group copy the pass one
 * cycle length earlier. */
long refine_passes(Call &c, const std::vector<RawPass> &passes, Outputs &out) {
    long *ao = *out.arr[0], *as = *out.arr[1], *au = *out.arr[2];
    long *lo = *out.arr[4], *ls = *out.arr[5], *lu = *out.arr[6];
    long *zo = *out.arr[8], *zs = *out.arr[9], *zu = *out.arr[10];
    const Work &w = c.w;
    // Each transition is refined against the same mask that its zone was built from. Otherwise the
    // first guess would belong to a different elevation.
    const kd_station_rec *aos_st = c.mode == KV_MASK_ONLY ? w.file : w.aos;
    const kd_station_rec *los_st =
        c.mode == KV_MASK_ONLY ? w.file : (c.los_el == c.aos_el ? w.aos : w.los);
    for (size_t k = 0; k < passes.size(); ++k) {
        const RawPass &p = passes[k];
        // -1 marks a pass without a zero-Doppler instant. It stays unless a copy or the search
        // below replaces it.
        zo[k] = zs[k] = zu[k] = -1;
        if (c.orbit_class == KV_ORBIT_CLASS_OSF && !in_group(c, p.start_orbit)) {
            const long k_change = std::max(0L, KV_Find_Orbital_Change(p.start_orbit, c.rec));
            const long length = c.rec->osf[k_change].cycle_length;
            bool copied = false;
            // Only earlier passes are searched, as their refined values are already stored. Copies
            // can chain: with cycle length 43, a pass in orbit 1086 copies the one in 1043, which
            // copied the one in 1000. The start seconds must agree within 2e-6 s, and a pass
            // without a partner is refined like the rest.
            for (size_t j = 0; j < k && !copied; ++j) {
                const RawPass &q = passes[j];
                if (q.start_orbit + length != p.start_orbit) continue;
                if (std::fabs(q.start_s - p.start_s) > 2e-6) continue;
                ao[k] = ao[j] + length, as[k] = as[j], au[k] = au[j];
                lo[k] = lo[j] + length, ls[k] = ls[j], lu[k] = lu[j];
                // The marker -1 must not be shifted by the cycle length, or it would look like a
                // real orbit.
                if (zo[j] != -1) zo[k] = zo[j] + length, zs[k] = zs[j], zu[k] = zu[j];
                copied = true;
            }
            if (copied) continue;
        }
        // Passes cut by the ends of the range or of an orbital change stay cut.
        const bool aos_cut =
            p.start_s == 0.0 && (p.start_orbit == c.start || change_first_orbit(c, p.start_orbit));
        // The stop seconds are compared with the period of the stop orbit, since that orbit may
        // lie in another change than the start. With a period of 6000.1234567 s the loop may give
        // 6000.123456 s, which counts as the orbit's end only with the added microsecond.
        double period = 0.0;
        if (!period_of(c, p.stop_orbit, &period)) return c.fail(ids::kOrbitInfo);
        // The zone loop gives the orbit's end to the nearest microsecond, which
        // may read just short of P.
        const bool los_cut = p.stop_s + kInstantRounding >= period &&
                             (p.stop_orbit == c.stop || change_last_orbit(c, p.stop_orbit));
        // A cut end is no crossing of the mask, so there is nothing to refine and the raw position
        // is stored.
        if (aos_cut)
            store_position(p.start_orbit, p.start_s, &ao[k], &as[k], &au[k]);
        else if (refine(c, 1, p.start_orbit, p.start_s, aos_st, &ao[k], &as[k], &au[k]) < 0)
            return -1;
        if (los_cut)
            store_position(p.stop_orbit, p.stop_s, &lo[k], &ls[k], &lu[k]);
        else if (refine(c, 0, p.stop_orbit, p.stop_s, los_st, &lo[k], &ls[k], &lu[k]) < 0)
            return -1;
        // The search runs between the stored AOS and LOS, so both must be in place first. It uses
        // the station as read from the file, whatever the mask mode.
        kv_zero_doppler_rec zd{
            ao[k], KV_Compute_secs(as[k], au[k]), lo[k], KV_Compute_secs(ls[k], lu[k]), 0, 0.0};
        kv_err_struct err;
        if (KV_Zero_doppler(c.orbit_id, &zd, w.file, &err) < 0) return c.fail(ids::kZeroDoppler);
        // A result of zero or less leaves the -1 markers in place, so the pass is kept without a
        // zero-Doppler instant.
        if (zd.zdop_seconds > 0.0)
            store_position(zd.zdop_orbit, zd.zdop_seconds, &zo[k], &zs[k], &zu[k]);
    }
    return 0;
}

/* Drops the passes shorter than the minimum or longer than half an orbit. */
long filter_passes(Call &c, double min_duration, long n, Outputs &out) {
    long kept = 0;
    for (long k = 0; k < n; ++k) {
        // Gathers the nine filled columns; indices 3 and 7 are cycles, which are not allocated
        // yet. In a, 0 to 2 are the AOS orbit, seconds and microseconds, and 3 to 5 those of the
        // LOS.
        long *a[9];
        for (int f = 0, i = 0; f < 11; ++f)
            if (f != 3 && f != 7) a[i++] = *out.arr[f];
        double period = 0.0;
        if (!period_of(c, a[0][k], &period)) return c.fail(ids::kOrbitInfo);
        // The orbit difference is turned into time with the period of the AOS orbit. From orbit 10
        // at 5900 s to orbit 11 at 200 s, with a period of 6000 s, it is 200 - 5900 + 6000 = 300
        // s.
        const double d = KV_Compute_secs(a[4][k], a[5][k]) - KV_Compute_secs(a[1][k], a[2][k]) +
                         static_cast<double>(a[3][k] - a[0][k]) * period;
        // A pass that is too long is dropped with a warning, one that is too short without. A pass
        // of exactly half a period or of exactly the minimum is kept.
        if (d > period / 2.0) c.warn(ids::kLongSegment);
        if (d < min_duration || d > period / 2.0) continue;
        // Kept rows move up in place. This works because kept never exceeds k, so no row is
        // overwritten before it has been read.
        for (long *col : a)
            col[kept] = col[k];
        ++kept;
    }
    return kept;
}

// Replaces the absolute orbits by relative ones and fills the cycles, for AOS, LOS and zero
// Doppler in turn. It must come after the filter, which needs absolute orbits for the durations.
long to_relative(Call &c, long n, Outputs &out) {
    for (int e = 0; e < 3; ++e) {
        long **orbit = out.arr[4 * e], **cycle = out.arr[4 * e + 3];
        long *c1 = nullptr, *c2 = nullptr;
        // The allocator hands out three arrays at a time; only the first is needed for the cycles,
        // so the other two are freed at once.
        if (KV_Allocate_segments(n, cycle, &c1, &c2) < 0) return c.fail(ids::kSegmentsMemory);
        std::free(c1);
        std::free(c2);
        for (long k = 0; k < n; ++k) {
            // The marker is no orbit number and must not reach the conversion, so the cycle takes
            // the marker as well.
            if (e == 2 && (*orbit)[k] == -1) {
                (*cycle)[k] = -1;
                continue;
            }
            long rel = 0, cyc = 0, phase = 0, ierr[1];
            if (ko_orbit_rel_from_abs(c.orbit_id, &(*orbit)[k], &rel, &cyc, &phase, ierr) < 0)
                return c.fail(ids::kAbsToRel);
            (*orbit)[k] = rel;
            (*cycle)[k] = cyc;
        }
    }
    return 0;
}

// Runs the stages in order and returns 1, or -1 with the code stored. The orbit range must come
// before the swath file, whose period belongs to the start orbit. Period and swath come before the
// groups, and the groups before the zones. Output arrays already allocated on a failure are left
// for the caller to release.
long run_station_vis(Call &c, long *start_orbit, long *start_cycle, long *stop_orbit,
                     long *stop_cycle, long *swath_flag, const char *swath_file,
                     const char *station_id, const char *db, long *mask_mode, double *aos_el,
                     double *los_el, double *min_duration, Outputs &out) {
    Work &w = c.w;
    // calloc gives null or zeroed records, and the destructor of Work frees them on each way out.
    for (auto **p : {&w.file, &w.aos, &w.los}) {
        *p = static_cast<kd_station_rec *>(std::calloc(1, sizeof(kd_station_rec)));
        if (!*p) return c.fail(ids::kMemory);
    }
    // Sets c.rec within the condition, and the stages below read it without a further null check.
    if (!c.orbit_id || ko_orbit_init_status(c.orbit_id) != 1 ||
        !(c.rec = KO_Orbit_id_record(c.orbit_id)))
        return c.fail(ids::kOrbitId);
    long sat = c.rec->header.sat_id;
    kl_err_struct kerr;
    if (KL_Check_Geo_sat_id(&sat, &kerr) == 0) return c.fail(ids::kGeostationary);
    // The null tests come first in the chain because the check at its end dereferences these
    // pointers.
    if (!start_orbit || !start_cycle || !stop_orbit || !stop_cycle || !swath_flag || !swath_file ||
        !station_id || !db || !mask_mode || !aos_el || !los_el || !min_duration ||
        KV_Sta_inputs_check(*mask_mode, *aos_el, *los_el, c.orbit_type, *start_cycle, *stop_cycle,
                            *start_orbit, *stop_orbit, *min_duration, &c.err) < 0)
        return c.fail(ids::kInput);
    if (classify(c) < 0) return -1;
    if (*swath_flag < 0) return c.fail(ids::kSwathFlag);
    if (orbit_range(c, *start_orbit, *start_cycle, *stop_orbit, *stop_cycle) < 0) return -1;
    if (read_swath(c, *swath_flag, swath_file, *start_orbit, *stop_orbit) < 0) return -1;
    if (make_groups(c, *swath_flag) < 0) return -1;

    long ierr[1];
    if (kd_read_station(db, station_id, w.file, ierr) < 0) return c.fail(ids::kReadMask, db);
    c.mode = *mask_mode;
    c.aos_el = *aos_el;
    c.los_el = *los_el;
    // In mode 3 the satellite's entry replaces mode and elevations. The elevations go back to the
    // caller, but the mode does not. This must precede build_zones, which knows only the resolved
    // mode.
    if (c.mode == 3) {
        if (satellite_entry(c, &c.aos_el, &c.los_el, db) < 0) return -1;
        *aos_el = c.aos_el;
        *los_el = c.los_el;
    }
    if (build_zones(c) < 0) return -1;

    LoopRun aos_run, los_run;
    const bool two = c.mode != KV_MASK_ONLY && c.los_el != c.aos_el;
    bool validity = false;
    if (run_loop(c, *swath_flag, c.mode == KV_MASK_ONLY ? w.mask_zone : w.aos_zone, aos_run,
                 &validity) < 0)
        return -1;
    if (two && run_loop(c, *swath_flag, w.los_zone, los_run, &validity) < 0) return -1;
    if (validity) c.warn(ids::kMlstValidity);
    const std::vector<RawPass> passes = pair_passes(aos_run, two ? &los_run : nullptr);

    const long n = static_cast<long>(passes.size());
    // Allocates orbit, seconds and microseconds for AOS, LOS and zero Doppler. The cycle arrays
    // are made later by to_relative, so for other orbit types the caller's cycle pointers stay
    // null.
    for (int e = 0; e < 3; ++e)
        if (KV_Allocate_segments(n, out.arr[4 * e], out.arr[4 * e + 1], out.arr[4 * e + 2]) < 0)
            return c.fail(ids::kSegmentsMemory);
    if (refine_passes(c, passes, out) < 0) return -1;
    const long kept = filter_passes(c, *min_duration, n, out);
    if (kept < 0) return -1;
    // Brings the nine arrays from n entries down to those that passed the filter. n must still
    // hold the allocated length here.
    for (int e = 0; e < 3; ++e)
        if (KV_Reallocate_segments(&n, &kept, out.arr[4 * e], out.arr[4 * e + 1],
                                   out.arr[4 * e + 2]) < 0)
            return c.fail(ids::kSegmentsMemory);
    *out.n = kept;
    if (c.orbit_type == 1 && to_relative(c, kept, out) < 0) return -1;
    return 1;
}

} // namespace
} // namespace kelvo::kv

using namespace kelvo::kv;

// Prepares error context and outputs, then leaves the work to run_station_vis. On success the
// arrays belong to the caller; on failure they are freed, the pointers are null and the count is
// 0.
extern "C" long kv_station_vis_time(ko_orbit_id *orbit_id, long *orbit_type, long *start_orbit,
                                    long *start_cycle, long *stop_orbit, long *stop_cycle,
                                    long *swath_flag, char *swath_file, char *station_id,
                                    char *station_db_file, long *mask_mode, double *aos_elevation,
                                    double *los_elevation, double *min_duration,
                                    long *number_passes, long **aos_orbit, long **aos_seconds,
                                    long **aos_microseconds, long **aos_cycle, long **los_orbit,
                                    long **los_seconds, long **los_microseconds, long **los_cycle,
                                    long **zdop_orbit, long **zdop_seconds,
                                    long **zdop_microseconds, long **zdop_cycle, long ierr[2]) {
    // Without the error vector there is nowhere to report, so nothing else is touched.
    if (!ierr) return -1;
    Call c;
    c.orbit_id = orbit_id;
    KV_Init_err_data(ids::kId, &c.err, ierr, ids::kWords, &c.ctx);
    // The vector is cleared before the deprecation warning, the first code to be stored.
    ierr[0] = ierr[1] = 0;
    c.warn(ids::kDeprecated);
    // Takes the count when number_passes is null, so that out.n can be written without a test
    // until the check below rejects the call.
    long dummy_n = 0;
    Outputs out{number_passes ? number_passes : &dummy_n,
                {aos_orbit, aos_seconds, aos_microseconds, aos_cycle, los_orbit, los_seconds,
                 los_microseconds, los_cycle, zdop_orbit, zdop_seconds, zdop_microseconds,
                 zdop_cycle, nullptr}};
    *out.n = 0;
    // Pointers are cleared before the inputs are checked, so even a rejected call leaves null in
    // each array pointer that was given.
    for (long **p : out.arr)
        if (p) *p = nullptr;
    bool outputs_ok = number_passes && orbit_type;
    for (int i = 0; i < 12; ++i)
        outputs_ok = outputs_ok && out.arr[i];
    if (!outputs_ok) return c.fail(ids::kInput);
    c.orbit_type = *orbit_type;
    if (run_station_vis(c, start_orbit, start_cycle, stop_orbit, stop_cycle, swath_flag, swath_file,
                        station_id, station_db_file, mask_mode, aos_elevation, los_elevation,
                        min_duration, out) < 0) {
        out.release();
        return -1;
    }
    // Success gives 1 rather than 0, because the deprecation warning has been stored by then.
    return 1;
}

// The same computation for a caller that holds a run ID: the orbit ID is taken from the run and
// everything else is passed on unchanged.
extern "C" long kv_station_vis_time_run(
    long *run_id, long *orbit_type, long *start_orbit, long *start_cycle, long *stop_orbit,
    long *stop_cycle, long *swath_flag, char *swath_file, char *station_id, char *station_db_file,
    long *mask_mode, double *aos_elevation, double *los_elevation, double *min_duration,
    long *number_passes, long **aos_orbit, long **aos_seconds, long **aos_microseconds,
    long **aos_cycle, long **los_orbit, long **los_seconds, long **los_microseconds,
    long **los_cycle, long **zdop_orbit, long **zdop_seconds, long **zdop_microseconds,
    long **zdop_cycle, long ierr[2]) {
    // A null or uninitialised run ends here with -1, before ierr is written.
    if (!run_id || kl_run_init_status(run_id) != 1) return -1;
    ko_orbit_id orbit_id{nullptr};
    KO_Run_orbit_id(run_id, &orbit_id);
    return kv_station_vis_time(&orbit_id, orbit_type, start_orbit, start_cycle, stop_orbit,
                               stop_cycle, swath_flag, swath_file, station_id, station_db_file,
                               mask_mode, aos_elevation, los_elevation, min_duration, number_passes,
                               aos_orbit, aos_seconds, aos_microseconds, aos_cycle, los_orbit,
                               los_seconds, los_microseconds, los_cycle, zdop_orbit, zdop_seconds,
                               zdop_microseconds, zdop_cycle, ierr);
}
