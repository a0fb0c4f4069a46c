/*
 * Initialisation of time ids: from data files (with an automatic choice of the
 * time model from their contents), from data already read or a set of
 * correlations, and from one instant given in the four references. Every path
 * builds the record aside and hands it to the caller's handle only once it is
 * complete, so a refusal leaves nothing allocated and the handle untouched.
 */
#include "time_init_ids.h"
#include "kd_detect.h"
#include "kelvo_data_handling.h"
#include "kl_time_init.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace id_init = kelvo::kl::id_init;
namespace load_init_list = kelvo::kl::load_init_list;
namespace load_orbit_file_list = kelvo::kl::load_orbit_file_list;
namespace ref_init = kelvo::kl::ref_init;
namespace ref_init_check = kelvo::kl::ref_init_check;
namespace ref_init_file = kelvo::kl::ref_init_file;
namespace ref_init_file_check = kelvo::kl::ref_init_file_check;
namespace time_corr_init = kelvo::kl::time_corr_init;

namespace {

// These models take KD_BULLETIN_TYPE items and are loaded by KL_Load_iers_list. They are also the
// only ones that kl_time_id_init accepts together with a ready table of correlations.
bool bulletin_model(long m) {
    return m == 1 || m == 2 || m == 9 || m == 10 || m == 11;
}

/* A record being built; released unless handed over. */
struct Building {
    kl_time_id_rec *rec = nullptr;
    // The many early returns of the init functions rely on this to release a half-built record
    // with its tables. After finish() the pointer is null and nothing is freed.
    ~Building() { KL_Time_id_free(rec); }
    /* Marks the header and stores the record in the handle: false when the
     * header's mutex could not be created. */
    bool finish(long model, kl_time_id *handle) {
        const long none = -1;
        KL_Id_init(&none, KL_ID_TYPE_TIME, rec);
        // KL_Id_init reports through the header flag. On failure the handle has not been touched
        // and the record still belongs to this object, so the destructor releases it.
        if (rec->header.init_flag != 1) return false;
        rec->header.mode = static_cast<int32_t>(model);
        handle->id = rec;
        // Ownership has passed to the handle; without this reset the destructor would free the
        // record that the handle now points to.
        rec = nullptr;
        return true;
    }
};

// Owns the joined state vectors for the length of the load, so each return after the loader
// releases them.
struct OsvList {
    long count = 0;
    kd_osv_rec *list = nullptr;
    ~OsvList() { kd_free_array(&list); }
    /* The correlation table is searched as a function of time: the joined
     * state vectors must follow each other in TAI. Files and items are
     * joined in time order, but nothing orders the records inside one. */
    bool increasing() const {
        // Equal times fail as well: TAI 10.0, 10.5, 10.5 is refused at the third vector. The
        // negated test also refuses NaN. A list of one or none passes.
        for (long i = 1; i < count; ++i)
            if (!(list[i].tai > list[i - 1].tai)) return false;
        return true;
    }
};

/* Pole data dropped: the table's pole records and the Bulletin A formulas. */
void remove_pole(kl_time_id_rec *rec) {
    // Goes back to the value KL_Time_id_alloc sets. The function needs num_rec and the pole table
    // already in place, so it runs after loading and before the record is handed over.
    rec->hold = 1;
    std::memset(rec->pole_coef, 0, sizeof rec->pole_coef);
    std::memset(rec->ut1_utc_coef, 0, sizeof rec->ut1_utc_coef);
    for (long i = 0; i < rec->num_rec; ++i)
        rec->pole[i] = kl_pole_record{0.0, 0.0};
}

/* The time model of read-data items: -1 when it cannot be chosen. */
long model_of_items(long n, const kd_input_data *items) {
    if (n < 1 || !items) return -1;
    switch (items[0].type) {
    case KD_ORBIT_FILE_TYPE: {
        const kd_orbit_file &f = items[0].data.orbit_file;
        // The spacing of the first two vectors decides, in seconds: 60 s apart gives the
        // restituted model, 6000 s the predicted one. A file with fewer than two vectors, or
        // exactly 1800 s between them, counts as predicted.
        if (f.num_osv >= 2 && f.osv && (f.osv[1].tai - f.osv[0].tai) * 86400.0 < 1800.0)
            return KL_TIME_MODEL_ORBIT_RESTITUTED;
        return KL_TIME_MODEL_ORBIT_PREDICTED;
    }
    case KD_OSF_TYPE:
        return KL_TIME_MODEL_SCENARIO;
    case KD_DORIS_TYPE:
        return KL_TIME_MODEL_DORIS;
    case KD_BULLETIN_TYPE: {
        // Counts the items of kind 0 and kind 1. Two items of kind 1 give the Bulletin B model,
        // and one of each gives the combined model, but two of kind 1 with one of kind 0 match no
        // case and return -1. An item of another kind enters neither count and so also ends in -1.
        long a = 0, b = 0;
        for (long i = 0; i < n; ++i) {
            if (items[i].type != KD_BULLETIN_TYPE) return -1;
            if (items[i].data.bulletin.kind == 0) ++a;
            if (items[i].data.bulletin.kind == 1) ++b;
        }
        if (a == n) return KL_TIME_MODEL_BULLETIN_A_FORMULA;
        if (b == n) return KL_TIME_MODEL_BULLETIN_B;
        // The order of the pair is not looked at here. kl_time_id_init later demands kind 1 first,
        // so a pair in the other order gets this model and is then refused.
        if (n == 2 && a == 1 && b == 1) return KL_TIME_MODEL_BULLETIN_B_THEN_A;
        return -1;
    }
    default:
        return -1;
    }
}

// Meant for models 3 to 7, the range in which both callers use it. Models 4, 5 and 6 share the
// restituted kind, so the loader sees no difference between them.
long orbit_kind(long model) {
    return model == 3 ? KD_INPUT_PREDICTED : model == 7 ? KD_INPUT_DORIS : KD_INPUT_RESTITUTED;
}

// Lets kl_time_id_init compare the model with the type of the first item. A model outside 1 to 11
// gives -1.
long item_type_of(long model) {
    if (bulletin_model(model)) return KD_BULLETIN_TYPE;
    if (model >= 3 && model <= 6) return KD_ORBIT_FILE_TYPE;
    if (model == 7) return KD_DORIS_TYPE;
    if (model == 8) return KD_OSF_TYPE;
    return -1;
}

} // namespace

extern "C" {

// Stops at the first refusal and leaves its code in err, where kl_time_ref_init_file looks it up.
// The order matters: the count is tested before the names are read, and the limits are looked at
// only in the mode that uses them.
long KL_Time_ref_init_file_check_inputs(long model, const long *n_files, char **files, long mode,
                                        long ref, const double *time0, const double *time1,
                                        const long *orbit0, const long *orbit1,
                                        kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(ref_init_file_check::kId, err, nullptr, 0, &ctx);
    long status = 0;
    if (model < 1 || model > 11)
        return KL_Store_function_error(&ctx, ref_init_file_check::kTimeModelId, nullptr);
    if (!n_files || *n_files < 1)
        return KL_Store_function_error(&ctx, ref_init_file_check::kNonPositiveDataFiles, nullptr);
    if (!files) return KL_Store_function_error(&ctx, ref_init_file_check::kFileNames, nullptr);
    for (long i = 0; i < *n_files; ++i)
        if (!files[i])
            return KL_Store_function_error(&ctx, ref_init_file_check::kFileNames, nullptr);
    // An orbit range is refused for the bulletins and model 7. kl_time_id_init differs here: it
    // takes mode 2 for a bulletin and requires a time window with it.
    if (mode == 2 && (bulletin_model(model) || model == 7))
        return KL_Store_function_error(&ctx, ref_init_file_check::kTimeInitModeId, nullptr);
    // Stored without returning: model 8 goes on with mode 1 or 2, and the limits below are still
    // checked for it. The function can therefore end with a nonzero status although no check has
    // refused the input.
    if (model == 8 && (mode == 1 || mode == 2))
        status = KL_Store_function_error(&ctx, ref_init_file_check::kTimeInitModeOption, nullptr);
    if (mode < 0 || mode > 2)
        return KL_Store_function_error(&ctx, ref_init_file_check::kTimeInitModeId, nullptr);
    if (ref < 0 || ref > 3)
        return KL_Store_function_error(&ctx, ref_init_file_check::kTimeReferenceId, nullptr);
    if (mode == 1) {
        // The message carries whole days, so 7305.75 is reported as 7305. A missing or non-finite
        // time is reported as 0, since converting NaN or infinity to long is undefined.
        long t0 = time0 && std::isfinite(*time0) ? static_cast<long>(*time0) : 0;
        long t1 = time1 && std::isfinite(*time1) ? static_cast<long>(*time1) : 0;
        if (!time0 || !KL_Time_day_in_range(*time0))
            return KL_Store_function_error(&ctx, ref_init_file_check::kReferenceStartTimeOut, &t0);
        if (!time1 || !KL_Time_day_in_range(*time1))
            return KL_Store_function_error(&ctx, ref_init_file_check::kReferenceEndTimeOut, &t1);
        // The window must have a length: equal start and end times are refused.
        if (!(*time0 < *time1))
            return KL_Store_function_error(&ctx, ref_init_file_check::kReferenceTimeRange, nullptr);
    }
    if (mode == 2) {
        // A missing orbit becomes -1 and is reported as a negative one. Orbit 0 is accepted, and
        // the end must lie strictly after the start.
        long o0 = orbit0 ? *orbit0 : -1, o1 = orbit1 ? *orbit1 : -1;
        if (o0 < 0)
            return KL_Store_function_error(&ctx, ref_init_file_check::kReferenceStartOrbitNegative,
                                           &o0);
        if (o1 < 0)
            return KL_Store_function_error(&ctx, ref_init_file_check::kReferenceEndOrbitNegative,
                                           &o1);
        if (!(o0 < o1))
            return KL_Store_function_error(&ctx, ref_init_file_check::kReferenceOrbitRange,
                                           nullptr);
    }
    return status;
}

// Settles the model, checks the inputs, loads the files into a Building and hands the record over
// at the end. Codes stored in status do not stop the work, so the returned value can carry one of
// them although the handle has been filled.
long kl_time_ref_init_file(long *time_model, long *n_files, char **files, long *init_mode,
                           long *time_ref, double *time0, double *time1, long *orbit0, long *orbit1,
                           double *val_start, double *val_stop, kl_time_id *time_id, long *ierr) {
    kl_err_struct err, sub;
    kl_err_data ctx;
    KL_Init_err_data(ref_init_file::kId, &err, ierr, 1, &ctx);
    long status = 0;
    // Cleared before the first refusal, so a call that fails its checks does not leave values from
    // an earlier one.
    if (val_start) *val_start = 0.0;
    if (val_stop) *val_stop = 0.0;
    // The time and orbit limits are left out on purpose: whether they may be null depends on the
    // mode, which the input check deals with.
    if (!time_model || !init_mode || !time_ref || !val_start || !val_stop || !time_id)
        return KL_Store_function_error(&ctx, ref_init_file::kTimeModelId, nullptr);
    long model = *time_model;
    bool drop_pole = false;
    // Adding 100 to a model asks for it without pole data: 103 is loaded as model 3 and its pole
    // values are cleared at the end. The offset comes off first because everything below compares
    // plain model numbers.
    if (model >= 100) {
        model -= 100;
        drop_pole = true;
    }
    const long mode = *init_mode, ref = *time_ref;

    if (model == KL_TIME_MODEL_AUTO) {
        /* The detection opens every file: the list must be sound first. */
        if (!n_files || *n_files < 1)
            return KL_Store_function_error(&ctx, ref_init_file::kNonPositiveDataFiles, nullptr);
        for (long i = 0; files && i < *n_files; ++i)
            if (!files[i]) return KL_Store_function_error(&ctx, ref_init_file::kFileNames, nullptr);
        if (!files) return KL_Store_function_error(&ctx, ref_init_file::kFileNames, nullptr);
        kd_err_struct kderr;
        long type = 0;
        if (KD_Detect_input_files(n_files, files, &type, &kderr) < 0)
            return KL_Store_function_error(&ctx, ref_init_file::kNotFindOutInput, nullptr);
        // The detected type becomes a concrete model here, and that model, not the automatic one,
        // ends up in the record's header. Both orbit-change types carry state vectors in their
        // name, yet the plain one is treated as a scenario and the other as a predicted orbit.
        switch (type) {
        case KD_INPUT_OSF:
        case KD_INPUT_CHANGES_AND_OSV:
            model = KL_TIME_MODEL_SCENARIO;
            break;
        case KD_INPUT_PREDICTED:
        case KD_INPUT_CHANGES_AND_OSV_MANY:
            model = KL_TIME_MODEL_ORBIT_PREDICTED;
            break;
        case KD_INPUT_RESTITUTED:
            model = KL_TIME_MODEL_ORBIT_RESTITUTED;
            break;
        case KD_INPUT_DORIS:
            model = KL_TIME_MODEL_DORIS;
            break;
        case KD_INPUT_BULLETIN_B:
            model = KL_TIME_MODEL_BULLETIN_B;
            break;
        case KD_INPUT_BULLETIN_A:
            model = KL_TIME_MODEL_BULLETIN_A_FORMULA;
            break;
        case KD_INPUT_BULLETIN_B_A:
            model = KL_TIME_MODEL_BULLETIN_B_THEN_A;
            break;
        default:
            return KL_Store_function_error(&ctx, ref_init_file::kInputFileType, nullptr);
        }
    }
    // A handle in use is refused, since storing a new record in it would lose the one it holds.
    // The caller has to close it first.
    if (KL_Id_init_status(time_id) == 1)
        return KL_Store_function_error(&ctx, ref_init_file::kTimeReferenceIdAlready, nullptr);

    // A nonzero result is not yet a refusal, because the check also returns one for an option it
    // merely records. The codes in sub decide what happens.
    if (KL_Time_ref_init_file_check_inputs(model, n_files, files, mode, ref, time0, time1, orbit0,
                                           orbit1, &sub) != 0) {
        if (KL_Err_stored(ref_init_file_check::kId, ref_init_file_check::kTimeInitModeOption, &sub))
            status = KL_Store_function_error(&ctx, ref_init_file::kTimeInitModeOption, nullptr);
        /* The check's codes up to the orbit range are the initialisation's own, at the same
         * positions; the start and end time or orbit carry their value as a long. */
        static_assert(long{ref_init_file_check::kReferenceOrbitRange} ==
                      long{ref_init_file::kReferenceOrbitRange});
        // Finds the code that stopped the check and stores it under this function's own id. If
        // none of the range is present, the initialisation goes on.
        for (long c = ref_init_file_check::kTimeModelId;
             c <= ref_init_file_check::kReferenceOrbitRange; ++c)
            if (KL_Err_stored(ref_init_file_check::kId, c, &sub)) {
                const bool valued = c == ref_init_file_check::kReferenceStartTimeOut ||
                                    c == ref_init_file_check::kReferenceEndTimeOut ||
                                    c == ref_init_file_check::kReferenceStartOrbitNegative ||
                                    c == ref_init_file_check::kReferenceEndOrbitNegative;
                long param = 0;
                // Copies the value that the check stored with the code, so a start orbit of -5 is
                // still reported as -5. Codes without a value pass 0.
                for (int i = 0; i < sub.count; ++i)
                    if (sub.codes[i] == c && valued) param = sub.params[i].l;
                return KL_Store_function_error(&ctx, c, &param);
            }
    }
    // In mode 1 the check has already made sure that both pointers are set. In the other modes a
    // missing limit becomes 0.
    const double t0 = mode == 1 ? *time0 : (time0 ? *time0 : 0.0);
    const double t1 = mode == 1 ? *time1 : (time1 ? *time1 : 0.0);
    const long n = *n_files;

    // From here on each return releases the record and whatever tables it has received, until
    // finish() gives it away.
    Building b;
    if (KL_Time_id_alloc(&b.rec) != 0)
        return KL_Store_function_error(&ctx, ref_init_file::kMemory, nullptr);

    if (bulletin_model(model)) {
        // The loader's second and third outputs are the start and stop of the validity, which is
        // why index 0 is not copied out.
        double out[3] = {0.0, 0.0, 0.0};
        if (KL_Load_iers_list(model, mode, ref, t0, t1, n, files, nullptr, b.rec, out, &sub) < 0)
            return KL_Store_function_error(&ctx, ref_init_file::kLoadingIersData, nullptr);
        *val_start = out[1];
        *val_stop = out[2];
    } else if (model >= 3 && model <= 7) {
        OsvList osv;
        // The time id is still being built, so the loader is given an empty handle.
        kl_time_id none{nullptr};
        long doris_sum = 0;
        const long o0 = orbit0 ? *orbit0 : 0, o1 = orbit1 ? *orbit1 : 0;
        if (KL_Load_orbit_file_list(0, 0, &none, orbit_kind(model), mode, ref, &t0, &t1, &o0, &o1,
                                    n, files, &osv.count, &osv.list, nullptr, &doris_sum,
                                    &sub) < 0) {
            // A failure in loading any of the file kinds in this code range is reported as a time
            // range outside the files. Other failures of the loader get the general loading code.
            for (long c = load_orbit_file_list::kLoadingDorisFiles;
                 c <= load_orbit_file_list::kLoadingFroFiles; ++c)
                if (KL_Err_stored(load_orbit_file_list::kId, c, &sub))
                    return KL_Store_function_error(&ctx, ref_init_file::kTimeRangeFileOutside,
                                                   nullptr);
            return KL_Store_function_error(&ctx, ref_init_file::kLoadingOrbitFiles, nullptr);
        }
        // Tested before the correlation table is made from the vectors, because overlapping or
        // unordered records would give a table that cannot be searched by time.
        if (!osv.increasing())
            return KL_Store_function_error(&ctx, ref_init_file::kLoadingOrbitFiles, nullptr);
        // Fills the record and both validity outputs. Only a leap second that could not be
        // computed keeps a code of its own; other failures are reported as lack of memory.
        if (KL_Time_corr_init(model, osv.count, nullptr, osv.list, ref, b.rec, val_start, val_stop,
                              &sub) < 0)
            return KL_Store_function_error(
                &ctx,
                KL_Err_stored(time_corr_init::kId, time_corr_init::kNotComputeLeapSecond, &sub)
                    ? ref_init_file::kNotComputeLeapSecond
                    : ref_init_file::kMemory,
                nullptr);
    } else if (model == KL_TIME_MODEL_SCENARIO) {
        // More than one file is noted but does not stop the call: with three names only files[0]
        // is read, and the code goes into the returned status.
        if (n > 1)
            status = KL_Store_function_error(&ctx, ref_init_file::kOsfFileAdmittedInitialisation,
                                             nullptr);
        // Starts out empty so that kd_free_osf has a defined struct to work on even when the read
        // fails.
        kd_osf osf{0, nullptr};
        long v[1] = {0};
        const char *name = files[0];
        if (kd_read_osf(files[0], &osf, v) < 0) {
            kd_free_osf(&osf);
            return KL_Store_function_error(&ctx, ref_init_file::kReadingFile, &name);
        }
        const long st = KL_Time_corr_init(model, osf.num_rec, osf.osf_rec, nullptr, ref, b.rec,
                                          val_start, val_stop, &sub);
        // Released before the result is looked at, so success and failure share one release. The
        // record is used after this point and must not point into these records.
        kd_free_osf(&osf);
        if (st < 0)
            return KL_Store_function_error(
                &ctx,
                KL_Err_stored(time_corr_init::kId, time_corr_init::kNotComputeLeapSecond, &sub)
                    ? ref_init_file::kNotComputeLeapSecond
                    : ref_init_file::kMemory,
                nullptr);
    } else {
        return KL_Store_function_error(&ctx, ref_init_file::kTimeModelId, nullptr);
    }

    // Has to wait until the loader has set up the pole table, and has to come before finish(),
    // after which b.rec is null.
    if (drop_pole) remove_pole(b.rec);
    // The model stored is the one without the offset of 100, so an id asked for as 103 carries 3
    // in its header.
    if (!b.finish(model, time_id))
        return KL_Store_function_error(&ctx, ref_init_file::kMemory, nullptr);
    return status;
}

// Does the work of kl_time_ref_init_file on data already in memory. The input stays with the
// caller and is not freed here. The offset of 100 is not understood: 103 fails the range check.
long kl_time_id_init(long *time_model, kl_time_id_init_data *input, long *init_mode, long *time_ref,
                     double *time0, double *time1, long *orbit0, long *orbit1, double *val_start,
                     double *val_stop, kl_time_id *time_id, long *ierr) {
    kl_err_struct err, sub;
    kl_err_data ctx;
    KL_Init_err_data(id_init::kId, &err, ierr, 1, &ctx);
    long status = 0;
    if (val_start) *val_start = 0.0;
    if (val_stop) *val_stop = 0.0;
    if (!time_model || !init_mode || !time_ref || !val_start || !val_stop || !time_id)
        return KL_Store_function_error(&ctx, id_init::kTimeModelId, nullptr);
    if (!input) return KL_Store_function_error(&ctx, id_init::kNoDataInputStructures, nullptr);
    long model = *time_model;
    const long mode = *init_mode, ref = *time_ref;

    // Only read-data items can settle the model. A table of correlations does not tell which
    // bulletin model it came from, so the automatic choice is refused for it.
    if (model == KL_TIME_MODEL_AUTO) {
        if (input->type == KL_FILE_DATA) {
            const long n = input->data.file_data.num_items;
            const kd_input_data *items = input->data.file_data.items;
            if (n < 1 || !items)
                return KL_Store_function_error(&ctx, id_init::kNoDataInputStructures, nullptr);
            model = model_of_items(n, items);
            if (model < 0)
                return KL_Store_function_error(&ctx, id_init::kInvalidDataTypeFile, nullptr);
        } else if (input->type == KL_TIME_CORRELATIONS_DATA) {
            return KL_Store_function_error(&ctx, id_init::kInvalidDataTypeFile, nullptr);
        }
    }
    if (KL_Id_init_status(time_id) == 1)
        return KL_Store_function_error(&ctx, id_init::kTimeReferenceIdAlready, nullptr);

    if (model < 1 || model > 11)
        return KL_Store_function_error(&ctx, id_init::kTimeModelId, nullptr);
    // Recorded in status only, and the mode keeps its value, so the limits that belong to it must
    // still be valid.
    if (model == 8 && (mode == 1 || mode == 2))
        status = KL_Store_function_error(&ctx, id_init::kTimeInitModeOption, nullptr);
    if (mode < 0 || mode > 2)
        return KL_Store_function_error(&ctx, id_init::kTimeInitModeId, nullptr);
    if (ref < 0 || ref > 3)
        return KL_Store_function_error(&ctx, id_init::kTimeReferenceId, nullptr);
    /* The bulletins cut the table to [time0, time1] in every mode but 0, so a
     * bulletin model in mode 2 needs a sound time window too. */
    if (mode == 1 || (mode == 2 && bulletin_model(model))) {
        if (!time0 || !KL_Time_day_in_range(*time0))
            return KL_Store_function_error(&ctx, id_init::kReferenceStartTimeOut, nullptr);
        if (!time1 || !KL_Time_day_in_range(*time1))
            return KL_Store_function_error(&ctx, id_init::kReferenceEndTimeOut, nullptr);
        if (!(*time0 < *time1))
            return KL_Store_function_error(&ctx, id_init::kReferenceTimeRange, nullptr);
    }
    // A bulletin in mode 2 has had its time window checked above and needs no orbits, so null
    // orbit pointers are fine for it.
    if (mode == 2 && !bulletin_model(model)) {
        if (!orbit0 || *orbit0 < 0)
            return KL_Store_function_error(&ctx, id_init::kReferenceStartOrbitNegative, nullptr);
        if (!orbit1 || *orbit1 < 0)
            return KL_Store_function_error(&ctx, id_init::kReferenceEndOrbitNegative, nullptr);
        if (!(*orbit0 < *orbit1))
            return KL_Store_function_error(&ctx, id_init::kReferenceOrbitRange, nullptr);
    }
    // Limits that the mode does not use are replaced by 0, whatever the caller left in them: in
    // mode 0 neither times nor orbits are passed on, and orbits only in mode 2.
    const double t0 = time0 && mode != 0 ? *time0 : 0.0;
    const double t1 = time1 && mode != 0 ? *time1 : 0.0;
    const long o0 = orbit0 && mode == 2 ? *orbit0 : 0, o1 = orbit1 && mode == 2 ? *orbit1 : 0;

    // Refused before anything is allocated. It also means that the last branch below can only be
    // dealing with correlations.
    if (input->type != KL_FILE_DATA && input->type != KL_TIME_CORRELATIONS_DATA)
        return KL_Store_function_error(&ctx, id_init::kInputDataTypeKl, nullptr);
    Building b;
    if (KL_Time_id_alloc(&b.rec) != 0)
        return KL_Store_function_error(&ctx, id_init::kMemory, nullptr);

    if (input->type == KL_FILE_DATA) {
        const long n = input->data.file_data.num_items;
        const kd_input_data *items = input->data.file_data.items;
        if (n < 1 || !items)
            return KL_Store_function_error(&ctx, id_init::kNoDataInputStructures, nullptr);
        // The first item is compared with the model and the rest with the first item, so
        // afterwards all of them fit the model. The two tests store different codes: one for a
        // wrong model, one for a mixed list.
        if (items[0].type != item_type_of(model))
            return KL_Store_function_error(&ctx, id_init::kInputTimeModelInconsistent, nullptr);
        for (long i = 1; i < n; ++i)
            if (items[i].type != items[0].type)
                return KL_Store_function_error(&ctx, id_init::kInputDataStructureContains, nullptr);
        if (model == KL_TIME_MODEL_BULLETIN_B_THEN_A) {
            if (n != 2)
                return KL_Store_function_error(&ctx, id_init::kInputTimeModelInconsistent, nullptr);
            // Bulletin B (kind 1) must come before Bulletin A (kind 0). This is also where an
            // automatically chosen pair in the wrong order is stopped.
            if (items[0].data.bulletin.kind != 1 || items[1].data.bulletin.kind != 0)
                return KL_Store_function_error(&ctx, id_init::kInputDataStructureContains, nullptr);
        }
        if (bulletin_model(model)) {
            // Same loader as for files, with the file names null and the items given instead.
            // Again only the second and third outputs are used.
            double out[3] = {0.0, 0.0, 0.0};
            if (KL_Load_iers_list(model, mode, ref, t0, t1, n, nullptr, items, b.rec, out, &sub) <
                0)
                return KL_Store_function_error(&ctx, id_init::kLoadingIersList, nullptr);
            *val_start = out[1];
            *val_stop = out[2];
        } else if (model >= 3 && model <= 7) {
            // Merges the items into one list of vectors owned by this block, which is released
            // once the correlations have been made or the call is refused.
            OsvList osv;
            if (KL_Load_init_list(0, 0, orbit_kind(model), mode, ref, t0, t1, o0, o1, n, items,
                                  &osv.count, &osv.list, nullptr, &sub) < 0)
                return KL_Store_function_error(
                    &ctx,
                    KL_Err_stored(load_init_list::kId, load_init_list::kNoDataInputStructure, &sub)
                        ? id_init::kNoDataInputStructure
                        : id_init::kMergingInputSetFiles,
                    nullptr);
            // Merging does not sort the vectors inside an item, so the order is tested here before
            // the table is built.
            if (!osv.increasing())
                return KL_Store_function_error(&ctx, id_init::kMergingInputSetFiles, nullptr);
            if (KL_Time_corr_init(model, osv.count, nullptr, osv.list, ref, b.rec, val_start,
                                  val_stop, &sub) < 0)
                return KL_Store_function_error(&ctx, id_init::kTryingInitializeTimeId, nullptr);
        } else {
            if (n > 1)
                status =
                    KL_Store_function_error(&ctx, id_init::kOsfFileAdmittedInitialisation, nullptr);
            // A reference into the caller's item, so there is nothing to release here, unlike the
            // file path, which owns what it has read. Further items are noted in status and
            // otherwise ignored.
            const kd_osf &osf = items[0].data.osf;
            if (KL_Time_corr_init(model, osf.num_rec, osf.osf_rec, nullptr, ref, b.rec, val_start,
                                  val_stop, &sub) < 0)
                return KL_Store_function_error(&ctx, id_init::kTryingInitializeTimeId, nullptr);
        }
    } else {
        // Orbit, DORIS and scenario models are built from their own records and cannot be made
        // from a ready table.
        if (!bulletin_model(model))
            return KL_Store_function_error(&ctx, id_init::kInputTimeModelInconsistent, nullptr);
        const kl_time_id_data &d = input->data.time_data;
        // Must come before the sizes are computed: it guarantees at least two records and a table
        // pointer, so the conversion to size_t and the access to the last record below are valid.
        if (KL_Time_check_id_data(&d) != 0)
            return KL_Store_function_error(&ctx, id_init::kNoDataInputStructures, nullptr);
        const std::size_t nr = static_cast<std::size_t>(d.num_rec);
        b.rec->time_corr =
            static_cast<kl_time_correlation *>(std::malloc(nr * sizeof(kl_time_correlation)));
        // Zeroed because the input may come without pole data, in which case these zeros remain.
        // The correlations need no clearing, as they are overwritten in full.
        b.rec->pole = static_cast<kl_pole_record *>(std::calloc(nr, sizeof(kl_pole_record)));
        if (!b.rec->time_corr || !b.rec->pole)
            return KL_Store_function_error(&ctx, id_init::kMemory, nullptr);
        std::memcpy(b.rec->time_corr, d.time_corr, nr * sizeof(kl_time_correlation));
        if (d.pole) std::memcpy(b.rec->pole, d.pole, nr * sizeof(kl_pole_record));
        b.rec->num_rec = d.num_rec;
        b.rec->iers_source = d.iers_source;
        b.rec->hold = d.hold;
        b.rec->first_a_record = d.first_a_record;
        std::memcpy(b.rec->pole_coef, d.pole_coef, sizeof b.rec->pole_coef);
        std::memcpy(b.rec->ut1_utc_coef, d.ut1_utc_coef, sizeof b.rec->ut1_utc_coef);
        b.rec->leap_sign = d.leap_sign;
        b.rec->leap_utc = d.leap_utc_time;
        /* The TAI instant of the leap follows from the table; the conversions
         * need it wherever a leap second is set. */
        b.rec->leap_tai = KL_Time_leap_tai_time(b.rec);
        b.rec->lif_flag = d.lif_flag;
        b.rec->lif_ref_angle = d.lif_ref_angle;
        b.rec->lif_ref_epoch = d.lif_ref_epoch;
        // The validity runs from the first to the last record, expressed in the reference the
        // caller asked for. For the Bulletin A formula the stop is KL_TIME_MAX_DAY instead, so it
        // is not tied to the last record.
        const kl_time_correlation &f = d.time_corr[0], &l = d.time_corr[d.num_rec - 1];
        *val_start = KL_Time_corr_in_ref(&f, ref);
        *val_stop = model == KL_TIME_MODEL_BULLETIN_A_FORMULA ? static_cast<double>(KL_TIME_MAX_DAY)
                                                              : KL_Time_corr_in_ref(&l, ref);
    }
    if (!b.finish(model, time_id)) return KL_Store_function_error(&ctx, id_init::kMemory, nullptr);
    return status;
}

// The array order is TAI, UTC, UT1, GPS, and the index is added to the first code: a bad times[2]
// gives the UT1 code. Only the first bad time is reported.
long KL_Time_ref_init_check_inputs(const double times[4], kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(ref_init_check::kId, err, nullptr, 0, &ctx);
    for (long i = 0; i < 4; ++i)
        if (!KL_Time_day_in_range(times[i]))
            return KL_Store_function_error(&ctx, ref_init_check::kTaiTimeOutRange + i, nullptr);
    return 0;
}

// Builds a table of a single record, so the offsets between the references are those of the given
// instant. No leap is set. KL_Time_check_id_data wants two records, so data read back from such an
// id cannot be passed to kl_time_set_id_data.
long kl_time_ref_init(double times[4], long *orbit, double *sec_anx, double *orbit_duration,
                      kl_time_id *time_id, long *ierr) {
    kl_err_struct err, sub;
    kl_err_data ctx;
    KL_Init_err_data(ref_init::kId, &err, ierr, 1, &ctx);
    (void)orbit;
    (void)sec_anx;
    (void)orbit_duration;
    if (!time_id || !times)
        return KL_Store_function_error(&ctx, ref_init::kTaiTimeOutRange, nullptr);
    if (KL_Id_init_status(time_id) == 1)
        return KL_Store_function_error(&ctx, ref_init::kTimeReferenceIdAlready, nullptr);
    if (KL_Time_ref_init_check_inputs(times, &sub) < 0) {
        /* TAI, UTC, UT1 and GPS out of range: the check's codes at the same positions. */
        static_assert(long{ref_init_check::kGpsTimeOutRange} == long{ref_init::kGpsTimeOutRange});
        // Passes the check's code on unchanged under this function's id.
        for (long c = ref_init_check::kTaiTimeOutRange; c <= ref_init_check::kGpsTimeOutRange; ++c)
            if (KL_Err_stored(ref_init_check::kId, c, &sub))
                return KL_Store_function_error(&ctx, c, nullptr);
        return KL_Store_function_error(&ctx, ref_init::kTaiTimeOutRange, nullptr);
    }
    const double tai = times[0], utc = times[1], ut1 = times[2], gps = times[3];
    Building b;
    if (KL_Time_id_alloc(&b.rec) != 0)
        return KL_Store_function_error(&ctx, ref_init::kMemory, nullptr);
    // Both tables are given their one element before num_rec is set, so the count never exceeds
    // what is allocated.
    b.rec->time_corr =
        static_cast<kl_time_correlation *>(std::calloc(1, sizeof(kl_time_correlation)));
    b.rec->pole = static_cast<kl_pole_record *>(std::calloc(1, sizeof(kl_pole_record)));
    if (!b.rec->time_corr || !b.rec->pole)
        return KL_Store_function_error(&ctx, ref_init::kMemory, nullptr);
    b.rec->num_rec = 1;
    kl_time_correlation &c = b.rec->time_corr[0];
    c.tai = tai;
    c.ut1 = ut1;
    c.utc = utc;
    // Times in days lose a little precision when subtracted, so a difference of 36.9999999 s is
    // rounded to the whole 37 that TAI-UTC must be. TAI-GPS is rounded for the same reason, while
    // TAI-UT1 keeps its fraction because UT1 does not differ from TAI by whole seconds.
    c.tai_utc = std::round((tai - utc) * 86400.0);
    c.tai_ut1 = (tai - ut1) * 86400.0;
    c.tai_gps = std::round((tai - gps) * 86400.0);
    b.rec->iers_source = -1;
    b.rec->hold = 1;
    // The model stored is KL_TIME_MODEL_VALUES, which sets an id made from one instant apart from
    // those made from files or tables.
    if (!b.finish(KL_TIME_MODEL_VALUES, time_id))
        return KL_Store_function_error(&ctx, ref_init::kMemory, nullptr);
    return 0;
}

} // extern "C"
