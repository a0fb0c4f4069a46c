/* Satellite ids, the catalogue accessors, default satellites and period bounds. */
#include "sat_ids.h"
#include "kl_sat.h"
#include "kl_sat_catalogue.h"

#include "kd_sat.h"

#include <pthread.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace check_geo_sat_id = kelvo::kl::check_geo_sat_id;
namespace check_sat_id = kelvo::kl::check_sat_id;
namespace check_time_ref = kelvo::kl::check_time_ref;
namespace get_max_period = kelvo::kl::get_max_period;
namespace get_min_period = kelvo::kl::get_min_period;
namespace default_sat_init = kelvo::kl::default_sat_init;
namespace sat_id_to_array = kelvo::kl::sat_id_to_array;

namespace {

using kelvo::kl::sat::norad;
using kelvo::kl::sat::rows;

// With this constant in metres and seconds, the semi-major axes must be in metres and the periods
// come out in seconds.
constexpr double kMu = 398600440000000.0;  /* m^3/s^2 */
constexpr double kRorazRadius = 6378136.0; /* m */

/* What each default slot keeps besides its catalogue row. */
struct DefaultSlot {
    char name[30];
    // Three characters and the terminator.
    char sp3[4];
    // Nonzero from the claim in KL_Default_sat_init until KL_Default_sat_close or a failed file
    // read; only then do KL_Sat_id_to_array and KL_Check_sat_id accept the id.
    int32_t in_use;
};
DefaultSlot slots[KL_SAT_NUM_DEFAULT] = {};
// Held while a free slot is searched and claimed, and again while a failed read gives it back; the
// file itself is read without it.
pthread_mutex_t slot_mutex = PTHREAD_MUTEX_INITIALIZER;

/* Copies at most size - 1 characters and always terminates. */
void copy_text(char *dst, std::size_t size, const char *src) {
    // A null source gives an empty string. With size 4, "ABCDE" is stored as "ABC"; size must be
    // at least 1, as the terminator is written in any case.
    std::size_t n = 0;
    if (src)
        for (; n + 1 < size && src[n] != '\0'; ++n)
            dst[n] = src[n];
    dst[n] = '\0';
}

/* Catalogue index of a non-default id, -1 when refused. */
long catalogue_index(long id) {
    // Starts after the default slots, so ids 0 to 9 are refused here, and stops before the
    // medium-orbit row, which stands for many ids and is tested by range below.
    for (long i = KL_SAT_NUM_DEFAULT; i < kelvo::kl::sat::kMeoIndex; ++i)
        if (kelvo::kl::sat::kSatIds[i] == id) return i;
    // All medium-orbit ids share one row, so a change made through one of them shows for the
    // others too.
    if (KL_Check_MEO_sat_id(&id)) return kelvo::kl::sat::kMeoIndex;
    return -1;
}

/* Index of any id (default slots in use or not); -1 when refused. */
long any_index(long id) {
    // Default ids equal their index. Callers that must refuse an unused slot go through
    // KL_Sat_id_to_array instead.
    return (id >= 0 && id <= 9) ? id : catalogue_index(id);
}

/* Orbital period (s) of a semi-major axis a (m), two-body. */
double period_of(double a) {
    // T = 2 pi / sqrt(mu / a^3): a = 7150000 m gives about 6017 s.
    return 2.0 * M_PI / std::sqrt(kMu / (a * a * a));
}

/* The minimum and maximum period share their codes: the index look-up refused, then
 * the semi-major axis below the Roraz radius (the same positions in both records). */
static_assert(long{get_min_period::kComputingSatArrayIndex} ==
                  long{get_max_period::kComputingSatArrayIndex} &&
              long{get_min_period::kMinimumSemiMajorAxis} ==
                  long{get_max_period::kMaximumSemiMajorAxis});

// Common body of KL_Get_min_period and KL_Get_max_period; func_id decides under which function the
// errors are stored. A refused id leaves *period unwritten, while an axis that is too small still
// yields a period along with the stored code.
long get_period(long func_id, long *sat_id, double *period, kl_err_struct *err, bool maximum) {
    kl_err_data ctx;
    KL_Init_err_data(func_id, err, nullptr, 0, &ctx);
    // The look-up reports into its own record, so the caller's record gets the code of the period
    // function.
    kl_err_struct local;
    long index = -1;
    if (KL_Sat_id_to_array(sat_id, &index, &local) != 0 || index < 0)
        return KL_Store_function_error(&ctx, get_min_period::kComputingSatArrayIndex, nullptr);
    long status = 0;
    const kl_sat_nominal &nom = rows[index].nominal;
    double a = maximum ? nom.max_semi_major_axis : nom.min_semi_major_axis;
    if (a < kRorazRadius) {
        // The status is kept and the calculation goes on with a substitute axis. A default slot
        // initialised without a file has zero axes and always comes this way.
        status = KL_Store_function_error(&ctx, get_min_period::kMinimumSemiMajorAxis, nullptr);
        if (maximum) {
            // The substitute maximum is the largest one in the live table, 42165000 m with the
            // initial rows, so configured default satellites can raise it.
            a = 0.0;
            for (const auto &r : rows)
                if (r.nominal.max_semi_major_axis > a) a = r.nominal.max_semi_major_axis;
        } else {
            // The substitute minimum is the radius itself, which gives about 5069 s.
            a = kRorazRadius;
        }
    }
    *period = period_of(a);
    return status;
}

} // namespace

extern "C" {

long KL_Check_MEO_sat_id(long *sat_id) {
    // Accepts the first hundred ids of each block of 400, starting at 400: 850 % 400 = 50 passes,
    // 500 % 400 = 100 does not.
    return (*sat_id >= 400 && *sat_id % 400 < 100) ? 1 : 0;
}

long KL_Default_sat_index(long *sat_id) {
    return (*sat_id >= 0 && *sat_id <= 9) ? *sat_id : -1;
}

// Turns an id into its row index. An unused default slot is an error but still sets *index,
// whereas a refused id leaves *index as it was; KL_Get_sat_norad_data relies on this difference.
long KL_Sat_id_to_array(long *sat_id, long *index, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(sat_id_to_array::kId, err, nullptr, 0, &ctx);
    const long id = *sat_id;
    if (id >= 0 && id <= 9) {
        *index = id;
        if (!slots[id].in_use)
            return KL_Store_function_error(&ctx, sat_id_to_array::kDefaultSatelliteNotInitialised,
                                           nullptr);
        return 0;
    }
    const long i = catalogue_index(id);
    if (i < 0) return KL_Store_function_error(&ctx, sat_id_to_array::kSatelliteId, nullptr);
    *index = i;
    return 0;
}

// Applies the same rule as KL_Sat_id_to_array without giving an index; a null pointer, an unused
// default slot and an unknown id all store the same code.
long KL_Check_sat_id(long *sat_id, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(check_sat_id::kId, err, nullptr, 0, &ctx);
    if (!sat_id) return KL_Store_function_error(&ctx, check_sat_id::kSatelliteId, nullptr);
    const long id = *sat_id;
    const bool ok = (id >= 0 && id <= 9) ? slots[id].in_use != 0 : catalogue_index(id) >= 0;
    if (!ok) return KL_Store_function_error(&ctx, check_sat_id::kSatelliteId, nullptr);
    return 0;
}

long KL_Check_Geo_sat_id(long *sat_id, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(check_geo_sat_id::kId, err, nullptr, 0, &ctx);
    // Ids 300 and 301 are the two geostationary rows of the catalogue; null and all other ids give
    // -1.
    return (sat_id && (*sat_id == 300 || *sat_id == 301)) ? 0 : -1;
}

// The caller's buffer must hold 30 characters. An unused default slot is not refused: its stored
// name, possibly empty, is returned.
char *KL_Get_mission_name(long *sat_id, char *name) {
    const long i = any_index(*sat_id);
    copy_text(name, 30, i < 0 ? "UNDEFINED" : rows[i].mission);
    return name;
}

void KL_Get_sat_norad_data(long *sat_id, long *number, char *name, char *designator) {
    kl_err_struct local;
    long i = -1;
    // Code 0 is kSatelliteId, the refused id. An unused default slot fails with code 1 and keeps
    // the index already set, so its own row is read.
    if (KL_Sat_id_to_array(sat_id, &i, &local) == -1 && local.codes[0] == 0)
        i = KL_SAT_NUM; /* the row of a refused id */
    *number = norad[i].number;
    // The buffers must be as large as the row's fields: 25 characters for the name and 9 for the
    // designator.
    copy_text(name, sizeof norad[i].name, norad[i].name);
    copy_text(designator, sizeof norad[i].designator, norad[i].designator);
}

void KL_Get_sat_sp3_code(long sat_id, char *code) {
    long i = any_index(sat_id);
    if (i < 0) i = 0;
    copy_text(code, 4, rows[i].sp3);
}

// Changes the live row, so KL_Get_sat_sp3_code sees the new code at once; anything after the third
// character is dropped.
long KL_Set_sat_sp3_code(long sat_id, const char *code) {
    kl_err_struct local;
    long i = -1;
    if (KL_Sat_id_to_array(&sat_id, &i, &local) != 0)
        return -1; /* refused id, or a default slot not in use */
    copy_text(rows[i].sp3, sizeof rows[i].sp3, code);
    return 0;
}

// Serves catalogue ids only and gives -1 for default slots, whose data come from the file read by
// KL_Default_sat_init.
long KL_Set_sat_norad_data(long *sat_id, long *number, const char *name, const char *designator) {
    const long i = catalogue_index(*sat_id);
    if (*sat_id >= 0 && *sat_id <= 9) return -1;
    if (i < 0) return -1;
    norad[i].number = *number;
    copy_text(norad[i].name, sizeof norad[i].name, name);
    copy_text(norad[i].designator, sizeof norad[i].designator, designator);
    return 0;
}

// Empties a default slot and returns its index, or -1 for an id outside 0 to 9. A slot that is not
// in use is accepted as well.
long KL_Default_sat_close(long *sat_id) {
    const long i = KL_Default_sat_index(sat_id);
    if (i < 0) return -1;
    slots[i].name[0] = '\0';
    slots[i].sp3[0] = '\0';
    rows[i].mission[0] = '\0';
    rows[i].nominal = kl_sat_nominal{};
    norad[i].number = 0;
    norad[i].name[0] = '\0';
    norad[i].designator[0] = '\0';
    // From here on look-ups refuse the id, and KL_Default_sat_init may hand it out again.
    slots[i].in_use = 0;
    return i;
}

// Claims a free slot under the mutex, gives its index out as the id, then fills the slot's rows
// from the file. Errors are collected in a local record tied to the caller's ierr.
long KL_Default_sat_init(long *sat_id, const char *file_name, long *ierr) {
    kl_err_struct err;
    kl_err_data ctx;
    KL_Init_err_data(default_sat_init::kId, &err, ierr, 1, &ctx);
    /* Without a place for the id no satellite can be given. */
    if (!sat_id)
        return KL_Store_function_error(&ctx, default_sat_init::kNoMoreSatellitesInitialized,
                                       nullptr);

    if (pthread_mutex_lock(&slot_mutex) != 0)
        return KL_Store_function_error(&ctx, default_sat_init::kLock, nullptr);
    long slot = -1;
    for (long i = 0; i < KL_SAT_NUM_DEFAULT; ++i)
        if (!slots[i].in_use) {
            // The lowest free slot wins: with 0 to 5 in use and 3 closed, the next id is 3.
            slot = i;
            break;
        }
    // Claimed before the mutex is released, so two threads in this function cannot pick the same
    // slot.
    if (slot >= 0) slots[slot].in_use = 1;
    if (pthread_mutex_unlock(&slot_mutex) != 0) {
        std::printf("!!! Error closing the threads. All threads will be closed\n");
        return -1;
    }
    // Tested after the unlock, so that a full table does not leave the mutex locked.
    if (slot < 0)
        return KL_Store_function_error(&ctx, default_sat_init::kNoMoreSatellitesInitialized,
                                       nullptr);
    *sat_id = slot;

    kelvo::kl::sat::Row &row = rows[slot];
    DefaultSlot &s = slots[slot];
    // Without a file the satellite is valid but has no name and a zero nominal orbit; its
    // tolerances stay as they are.
    if (file_name == nullptr || file_name[0] == '\0') {
        s.name[0] = '\0';
        s.sp3[0] = '\0';
        row.mission[0] = '\0';
        row.nominal = kl_sat_nominal{};
        return 0;
    }

    kd_sat_init_data data;
    kd_err_struct kd_err;
    if (KD_Read_sat_init_file(file_name, &data, &kd_err) != 0) {
        /* A failed configuration gives its slot back: the id is not usable. */
        if (pthread_mutex_lock(&slot_mutex) == 0) {
            // Nothing has been copied from the file yet, so clearing the flag is enough to undo
            // the claim.
            s.in_use = 0;
            if (pthread_mutex_unlock(&slot_mutex) != 0)
                std::printf("!!! Error closing the threads. All threads will be closed\n");
        }
        *sat_id = -1;
        return KL_Store_function_error(&ctx, default_sat_init::kReadingSatelliteConfigurationFile,
                                       nullptr);
    }

    copy_text(s.name, sizeof s.name, data.sat_name);
    copy_text(row.mission, sizeof row.mission, data.sat_name);
    copy_text(s.sp3, sizeof s.sp3, data.sp3_id);
    // Sets the code in the catalogue row, the one the getter reads. The setter refuses unused
    // slots and works here because the flag was set at the claim.
    KL_Set_sat_sp3_code(slot, data.sp3_id);
    norad[slot].number = data.sat_number;
    copy_text(norad[slot].name, sizeof norad[slot].name, data.norad_name);
    copy_text(norad[slot].designator, sizeof norad[slot].designator, data.int_designator);
    // Fills the tolerance by position: axis, eccentricity, inclination, each as minimum then
    // maximum. All are plain numbers, so a swapped pair would still compile.
    const auto limits = [](const kd_sat_limits &l) {
        return kl_sat_tolerance{l.min_semi_major_axis, l.max_semi_major_axis, l.min_eccentricity,
                                l.max_eccentricity,    l.min_inclination,     l.max_inclination};
    };
    row.loose = limits(data.loose);
    row.tight = limits(data.tight);
    const kd_sat_nominal &n = data.nominal;
    // Positional too: three axes, three inclinations, then eccentricity and argument of perigee.
    row.nominal = kl_sat_nominal{
        n.min_semi_major_axis, n.nom_semi_major_axis, n.max_semi_major_axis, n.min_inclination,
        n.nom_inclination,     n.max_inclination,     n.nom_eccentricity,    n.nom_arg_perigee};
    return 0;
}

long KL_Get_max_period(long *sat_id, double *period, kl_err_struct *err) {
    return get_period(get_max_period::kId, sat_id, period, err, true);
}

long KL_Get_min_period(long *sat_id, double *period, kl_err_struct *err) {
    return get_period(get_min_period::kId, sat_id, period, err, false);
}

long KL_Check_time_ref(long *time_ref, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(check_time_ref::kId, err, nullptr, 0, &ctx);
    // Accepts -1 to 3, one value more than KL_Valid_time_ref, which refuses -1.
    if (*time_ref < -1 || *time_ref > 3)
        return KL_Store_function_error(&ctx, check_time_ref::kTimeReferenceId, nullptr);
    return 0;
}

// Answers 1 or 0 as a truth value, unlike KL_Check_time_ref, where 0 means accepted.
long KL_Valid_time_ref(long time_ref) {
    return (time_ref >= 0 && time_ref <= 3) ? 1 : 0;
}

long KL_Valid_cuc_octets(long coarse, long fine) {
    // At least one coarse octet is required, but the fine part may be missing: (4, 0) gives 1, (0,
    // 4) gives 0.
    return (coarse >= 1 && coarse <= 7 && fine >= 0 && fine <= 10) ? 1 : 0;
}

// Takes a table index, not a satellite id. The pointer leads into the live row, so a later
// configuration of that slot shows through it, and the caller must not free it.
const kl_sat_tolerance *KL_Get_sat_loose_tolerance(long index) {
    return (index >= 0 && index < KL_SAT_NUM) ? &rows[index].loose : nullptr;
}

const kl_sat_tolerance *KL_Get_sat_tight_tolerance(long index) {
    return (index >= 0 && index < KL_SAT_NUM) ? &rows[index].tight : nullptr;
}

// For a default slot without a configuration the orbit is all zeros, not a null pointer.
const kl_sat_nominal *KL_Get_sat_nominal_orbit(long index) {
    return (index >= 0 && index < KL_SAT_NUM) ? &rows[index].nominal : nullptr;
}

} // extern "C"
