/*
 * Orbit ids from orbit files: the checks, the loading by orbit mode, then the
 * validity, publication, sub-id and last checks shared with the other
 * initialisations.
 */
#include "init_file/init_file_steps.h"
#include "kd_detect.h"
#include "kelvo_orbit_init_file.h"
#include "kl_sat.h"
#include "kl_time_conv.h"
#include "kl_time_init.h"
#include "ko_propag.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <vector>

namespace kelvo::ko::init_file {

namespace oi = orbit_init_file;

namespace {

/* The warnings among the codes of ko_orbit_init_file; every other code is an
 * error. */
constexpr long kWarnings[] = {
    oi::kAnxWarnings,      oi::kDorisWarnings, oi::kReadListWarnings, oi::kTimeCorrDiffer,
    oi::kTimeCorrOverride, oi::kDiscontinuity, oi::kGeoTle,           oi::kDorisSatId,
    oi::kDorisNoOrbit,     oi::kGaps,          oi::kBackOrRepeat,     oi::kOrbitNumbers,
    oi::kMeoSpacing,
};

} // namespace

// The code is kept for store_codes, and the return value tells the step whether to go on: 0 for a
// warning, -1 for an error. A step can therefore end with `return codes.add(...)`. Once kMax codes
// are held a further one is not recorded, but its return value still follows kWarnings.
long Codes::add(long c) {
    if (count < kMax) code[count++] = c;
    for (long w : kWarnings)
        if (w == c) return 0;
    return -1;
}

// The checks stop at the first failure and store one code of their own, which run_init translates
// into a public one. The record is allocated in here, before the mode is checked, so a failure may
// leave init.rec set; the destructor of Call releases it.
long KO_Check_inputs(Init &init, const ko_orbit_id *orbit_id, ko_err_struct *err) {
    namespace ci = check_inputs;
    ko_err_data ctx;
    KO_Init_err_data(ci::kId, err, nullptr, 0, &ctx);
    kl_err_struct kerr;
    if (KL_Check_sat_id(&init.sat_id, &kerr) != 0)
        return KO_Store_function_error(&ctx, ci::kWrongSatId, nullptr);
    ko_err_struct local;
    if (KO_Check_time_ref(&init.time_ref, &local) != 0)
        return KO_Store_function_error(&ctx, ci::kWrongInputFlag, nullptr);
    if (!kl_time_ref_init_status(init.time_id))
        return KO_Store_function_error(&ctx, ci::kTimeIdNotInit, nullptr);
    // A handle that already holds an id is refused before anything is allocated, so an orbit id in
    // use is never overwritten.
    if (orbit_id->id) return KO_Store_function_error(&ctx, ci::kOrbitIdInit, nullptr);
    // init.rec is reset on failure because KO_Free_init_record takes a non-null pointer as a
    // record to release.
    if (KO_Orbit_id_alloc(&init.rec) != 0) {
        init.rec = nullptr;
        return KO_Store_function_error(&ctx, ci::kMemory, nullptr);
    }
    init.rec->num_rec = 0;
    // This is a range check only. A mode inside the range that has no loader passes here and is
    // refused by load().
    if (init.mode < 0 || init.mode > KO_ORBIT_INIT_OSF_OEM_MODE)
        return KO_Store_function_error(&ctx, ci::kWrongInputFlag, nullptr);
    return 0;
}

// Replaces the automatic mode in init by the one detected from the files; an explicit mode is left
// alone. It has to run before check_geo and load, since both branch on init.mode.
long KO_Check_orbit_file_mode(Init &init, ko_err_struct *err) {
    if (init.mode != KO_ORBIT_INIT_AUTO) return 0;
    ko_err_data ctx;
    KO_Init_err_data(check_orbit_file_mode::kId, err, nullptr, 0, &ctx);
    long type = -1;
    kd_err_struct kerr;
    if (KD_Detect_input_files(&init.n_files, init.files, &type, &kerr) != 0)
        return KO_Store_function_error(&ctx, check_orbit_file_mode::kDetectFiles, nullptr);
    // Only these four detected types need translating. Any other type is taken as the mode number
    // itself, and if load() does not know that number it raises kWrongInputFlag.
    switch (type) {
    case KD_INPUT_OSF_PREDICTED:
        init.mode = KO_ORBIT_INIT_OSF_POF_MODE;
        break;
    case KD_INPUT_OSF_RESTITUTED:
        init.mode = KO_ORBIT_INIT_OSF_ROF_MODE;
        break;
    case KD_INPUT_OSF_DORIS:
        init.mode = KO_ORBIT_INIT_OSF_DORIS_MODE;
        break;
    case KD_INPUT_OSF_OEM:
        init.mode = KO_ORBIT_INIT_OSF_OEM_MODE;
        break;
    default:
        init.mode = type;
        break;
    }
    return 0;
}

// Keeps the request (window, reference and file names) in the record. When memory runs out it
// returns -1 with the partial name list freed and file_names and num_files untouched, although the
// window fields are already written.
long KO_Store_init_window(const Init &init, ko_orbit_id_rec *rec) {
    rec->orbit_info_option = 0;
    rec->time_init_mode = init.time_init_mode;
    rec->window_ref = init.time_ref;
    if (init.time_init_mode == KO_SEL_TIME) {
        rec->window_start = init.time0;
        rec->window_stop = init.time1;
    } else if (init.time_init_mode == KO_SEL_ORBIT) {
        // Orbit numbers share the double fields used for times, so a reader must look at
        // time_init_mode before interpreting the window.
        rec->window_start = static_cast<double>(init.orbit0);
        rec->window_stop = static_cast<double>(init.orbit1);
    } else {
        rec->window_start = KO_NO_WINDOW_START;
        rec->window_stop = KO_NO_WINDOW_STOP;
    }
    /* The slots are of fixed size: a longer name is cut, always terminated. */
    const std::size_t n = static_cast<std::size_t>(init.n_files);
    auto **names = static_cast<char **>(std::calloc(n, sizeof(char *)));
    if (!names) return -1;
    for (std::size_t i = 0; i < n; ++i) {
        names[i] = static_cast<char *>(std::calloc(KO_FILE_NAME_SIZE, 1));
        if (!names[i]) {
            for (std::size_t k = 0; k < i; ++k)
                std::free(names[k]);
            std::free(names);
            return -1;
        }
        // At most KO_FILE_NAME_SIZE - 1 bytes are copied and no terminator among them; the zeros
        // from calloc supply it.
        std::memcpy(names[i], init.files[i], strnlen(init.files[i], KO_FILE_NAME_SIZE - 1));
    }
    rec->file_names = names;
    rec->num_files = init.n_files;
    return 0;
}

// A null record is a no-op, which is how complete() passes ownership on: it clears init.rec after
// publishing. The data and lists go first because they are reached through the record.
void KO_Free_init_record(Init &init) {
    if (!init.rec) return;
    KO_Free_orbit_data(init.rec);
    KO_Free_orbit_lists(init.rec);
    std::free(init.rec);
    init.rec = nullptr;
}

} // namespace kelvo::ko::init_file

namespace {

using namespace kelvo::ko;
using namespace kelvo::ko::init_file;
namespace oi = orbit_init_file;

/* Public codes of the input checks, by the checks' own codes. */
constexpr long kCheckInputsCode[check_inputs::kCount] = {
    oi::kWrongSatId, oi::kWrongInputFlag, oi::kTimeIdNotInit, oi::kOrbitIdInit, oi::kMemory};

/* A published orbit id that the call gives up: closed as ko_orbit_close
 * closes it (its messages dropped), the handle left none. */
void drop_orbit_id(ko_orbit_id *orbit_id) {
    if (orbit_id->id && ko_orbit_init_status(orbit_id)) {
        long cerr[1];
        ko_orbit_close(orbit_id, cerr);
    }
    orbit_id->id = nullptr;
}

/* Stores the codes a step raised; -1 at the first error among them. */
long store_codes(ko_err_data *ctx, const Codes &codes, long *status) {
    // Codes are stored in the order raised. A warning sets status to 1 and the loop goes on; an
    // error ends it, so the codes behind it are not stored.
    for (std::size_t i = 0; i < codes.count; ++i) {
        const long st = KO_Store_function_error(ctx, codes.code[i], nullptr);
        if (st < 0) return -1;
        if (st > 0) *status = 1;
    }
    return 0;
}

/* The discarded list is emptied and the unpublished record released on every
 * return. */
struct Call {
    Init init;
    // It also runs while a bad_alloc unwinds, before the handler in ko_orbit_init_file is entered.
    ~Call() {
        KD_List_clear(&init.discarded);
        KO_Free_init_record(init);
    }
};

bool any_of(long mode, std::initializer_list<long> modes) {
    for (long m : modes)
        if (m == mode) return true;
    return false;
}

/* Geostationary satellites: element sets and OEM data only; SGP4 with a warning. */
long check_geo(const Init &init, Codes &codes) {
    kl_err_struct kerr;
    long sat = init.sat_id;
    // A non-zero result here means that the satellite is not geostationary, which is no failure:
    // the mode is then unrestricted. The local error structure is dropped for that reason.
    if (KL_Check_Geo_sat_id(&sat, &kerr) != 0) return 0;
    // kGeoTle is among the warnings, so add() returns 0 and loading continues, whereas
    // kGeoSatellite below yields -1 and ends the call.
    if (init.mode == KO_ORBIT_INIT_SGP4_MODE) return codes.add(oi::kGeoTle);
    if (any_of(init.mode, {11, 32, 41, 46})) return 0;
    return codes.add(oi::kGeoSatellite);
}

/* Step 5: the orbit data into the record by orbit mode. */
long load(Init &init, ko_orbit_id *orbit_id, double *val_time0, double *val_time1, Codes &codes) {
    const long m = init.mode;
    if (m == KO_ORBIT_INIT_OSF_MODE || m == KO_ORBIT_INIT_OSF_OSV_MODE)
        return KO_Load_osf_file(init, codes);
    if (any_of(m, {11, 40, 41})) return KO_Load_tle_file(init, codes);
    // Modes without a loader stop here, before any state vector file is read.
    if (!any_of(m, {4, 5, 6, 7, 9, 28, 32, 42, 43, 44, 45, 46}))
        return codes.add(oi::kWrongInputFlag);
    if (KO_Load_osv_files(init, codes) < 0) return -1;
    // The DORIS step fills the orbit id and the validity itself, so run_init does not call
    // complete() after it.
    if (init.mode == KO_ORBIT_INIT_POF_DORIS_MODE)
        return KO_Init_doris_mode(init, orbit_id, val_time0, val_time1, codes);
    // These modes also need the list of ascending nodes derived from the loaded state vectors; the
    // remaining ones are finished once the files are read.
    if (any_of(init.mode, {5, 6, 28, 32})) return KO_Init_osv_anx_list(init, codes);
    return 0;
}

/* Steps 6 to 10, once the record holds the orbit data. */
long complete(Init &init, ko_orbit_id *orbit_id, double *val_time0, double *val_time1,
              ko_err_data *ctx, long *status) {
    // Up to publication a failure leaves the record in init.rec for Call to free. After it the
    // record belongs to the orbit id, and each failure must go through drop_orbit_id instead.
    if (KO_Set_orbit_validity(init.mode, init.time_id, init.time_ref, init.rec, val_time0,
                              val_time1) != 0)
        return KO_Store_function_error(ctx, oi::kTimeConversion, nullptr);
    if (KO_Orbit_id_publish(init.rec, init.sat_id, init.mode, init.time_id, init.model_id,
                            orbit_id) != 0)
        return KO_Store_function_error(ctx, oi::kMemory, nullptr);
    // Without this reset the destructor of Call would free the record that the published orbit id
    // still uses.
    init.rec = nullptr; /* the caller's orbit id from here on */
    auto fail = [&](long code) {
        drop_orbit_id(orbit_id);
        return KO_Store_function_error(ctx, code, nullptr);
    };
    // A negative model skips this step; 0 selects interpolation and a positive value propagation,
    // which also decides the error code.
    if (init.model >= 0 && KO_Init_propag_or_interpol(init.model, orbit_id) != 0)
        return fail(init.model == 0 ? oi::kInterpolInit : oi::kPropagInit);
    Codes codes;
    const long finish = KO_Finish_orbit_init(init, orbit_id, codes);
    // The codes are stored before finish is tested, so the messages of a failed last step still
    // reach the caller.
    if (store_codes(ctx, codes, status) < 0 || finish < 0) {
        drop_orbit_id(orbit_id);
        return -1;
    }
    if (KO_Store_init_window(init, KO_Orbit_id_record(orbit_id)) != 0) return fail(oi::kMemory);
    return 0;
}

/* The validity (UT1 days) in time_ref; both or neither converted. */
bool validity_from_ut1(kl_time_id *time_id, long time_ref, double *start, double *stop) {
    if (time_ref == 2) return true;
    kl_err_struct local;
    const int ref = static_cast<int>(time_ref);
    // Both results go to temporaries first: if the second conversion fails, start and stop keep
    // their UT1 values.
    double a = 0.0, b = 0.0;
    if (KL_Get_time_in_ref(time_id, 2, ref, *start, &a, &local) != 0 ||
        KL_Get_time_in_ref(time_id, 2, ref, *stop, &b, &local) != 0)
        return false;
    *start = a;
    *stop = b;
    return true;
}

long run_init(long *sat_id, kl_model_id *model_id, kl_time_id *time_id, long *orbit_mode,
              long *n_files, char **input_orbit_files, long *time_init_mode, long *time_ref,
              double *time0, double *time1, long *orbit0, long *orbit1, double *val_time0,
              double *val_time1, ko_orbit_id *orbit_id, ko_err_data *ctx) {
    // model_id is not tested because null is accepted and replaced by an empty model below. The
    // window pointers are tested next, according to the mode.
    if (!sat_id || !time_id || !orbit_mode || !n_files || !time_init_mode || !time_ref ||
        !val_time0 || !val_time1 || !orbit_id)
        return KO_Store_function_error(ctx, oi::kWrongInputFlag, nullptr);
    /* A window is read only in the mode that names it. */
    const long tim = *time_init_mode;
    if (tim < KO_SEL_FILE || tim > KO_SEL_ORBIT || (tim == KO_SEL_TIME && (!time0 || !time1)) ||
        (tim == KO_SEL_ORBIT && (!orbit0 || !orbit1)))
        return KO_Store_function_error(ctx, oi::kWrongInputFlag, nullptr);
    if (*n_files < 1 || !input_orbit_files)
        return KO_Store_function_error(ctx, oi::kWrongInputFlag, nullptr);
    for (long i = 0; i < *n_files; ++i)
        if (!input_orbit_files[i])
            return KO_Store_function_error(ctx, oi::kWrongInputFlag, nullptr);

    // The steps work on a copy of the pointer array, while the strings stay the caller's. names
    // and no_model are declared before call, so they outlive the record cleanup.
    std::vector<char *> names(input_orbit_files, input_orbit_files + *n_files);
    kl_model_id no_model{nullptr};
    Call call;
    Init &init = call.init;
    // The list must be initialised before the first return below, since the destructor of Call
    // clears it.
    KD_List_init(&init.discarded, static_cast<int32_t>(sizeof(kl_overlap_osv)));
    init.sat_id = *sat_id;
    init.model_id = model_id ? model_id : &no_model;
    init.time_id = time_id;
    init.mode = *orbit_mode;
    init.n_files = *n_files;
    init.files = names.data();
    init.time_init_mode = tim;
    init.time_ref = *time_ref;
    if (tim == KO_SEL_TIME) {
        init.time0 = *time0;
        init.time1 = *time1;
    } else if (tim == KO_SEL_ORBIT) {
        init.orbit0 = *orbit0;
        init.orbit1 = *orbit1;
    }

    ko_err_struct step;
    if (KO_Check_inputs(init, orbit_id, &step) != 0) {
        // The position in kCheckInputsCode is the check's own code, so that array must keep the
        // order of the check_inputs codes. If none is found stored, the wrong flag code is
        // reported.
        for (long c = 0; c < check_inputs::kCount; ++c)
            if (KO_Err_stored(check_inputs::kId, c, &step) == 1)
                return KO_Store_function_error(ctx, kCheckInputsCode[c], nullptr);
        return KO_Store_function_error(ctx, oi::kWrongInputFlag, nullptr);
    }
    if (KO_Check_orbit_file_mode(init, &step) != 0)
        return KO_Store_function_error(ctx, oi::kDetectFiles, nullptr);

    long status = 0;
    Codes codes;
    const long geo = check_geo(init, codes);
    if (store_codes(ctx, codes, &status) < 0 || geo < 0) return -1;
    // Emptied so that a geostationary warning already stored is not stored a second time with the
    // loading codes.
    codes = Codes{};
    const long loaded = load(init, orbit_id, val_time0, val_time1, codes);
    if (store_codes(ctx, codes, &status) < 0 || loaded < 0) return -1;
    if (init.mode == KO_ORBIT_INIT_POF_DORIS_MODE) {
        /* The DORIS step builds the orbit id and its validity in UT1; the
         * caller gets the validity in its own reference, as in every mode. */
        if (!validity_from_ut1(init.time_id, init.time_ref, val_time0, val_time1)) {
            drop_orbit_id(orbit_id);
            return KO_Store_function_error(ctx, oi::kTimeConversion, nullptr);
        }
        return status;
    }
    if (complete(init, orbit_id, val_time0, val_time1, ctx, &status) < 0) return -1;
    return status;
}

} // namespace

// Returns 0 on success, 1 when only warnings were stored and a negative value on error. Running
// out of memory is turned into kMemory here, so that bad_alloc does not cross the C interface.
extern "C" long ko_orbit_init_file(long *sat_id, kl_model_id *model_id, kl_time_id *time_id,
                                   long *orbit_mode, long *n_files, char **input_orbit_files,
                                   long *time_init_mode, long *time_ref, double *time0,
                                   double *time1, long *orbit0, long *orbit1, double *val_time0,
                                   double *val_time1, ko_orbit_id *orbit_id, long ierr[2]) {
    ko_err_struct err;
    ko_err_data ctx;
    KO_Init_err_data(oi::kId, &err, ierr, 2, &ctx);
    /* Only an orbit id that this call made may be given up here. */
    const bool handle_was_none = orbit_id && !orbit_id->id;
    try {
        return run_init(sat_id, model_id, time_id, orbit_mode, n_files, input_orbit_files,
                        time_init_mode, time_ref, time0, time1, orbit0, orbit1, val_time0,
                        val_time1, orbit_id, &ctx);
    } catch (const std::bad_alloc &) {
        // A handle that was already set on entry belongs to the caller and is left as it is.
        if (handle_was_none) drop_orbit_id(orbit_id);
        return KO_Store_function_error(&ctx, oi::kMemory, nullptr);
    }
}
