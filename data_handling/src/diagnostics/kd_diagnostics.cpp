/* Diagnostics of the state-vector lists of orbit data: gaps, time going backwards,
 * state vectors too close together, orbit-number breaks and irregular steps. */
#include "kd_diagnostics.h"
#include "kd_guards.h"

#include "kd_detect.h"
#include "kelvo_data_handling.h"
#include "diagnostics_ids.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace {

namespace compute_diagnostics = kelvo::kd::compute_diagnostics;
namespace get_records_for_diagnostics = kelvo::kd::get_records_for_diagnostics;
namespace orbit_file_diagnostics = kelvo::kd::orbit_file_diagnostics;

// Length of the caller's ierr array, used alike for refusals, stored errors and caught exceptions.
constexpr long kWords = 1;

/* Steps shorter than this make an orbit-file list dense (restituted). A step of
 * exactly 1800 s is sparse: differences of times held in days are compared with a
 * margin of 1 us, below the resolution of the files' time texts. */
constexpr double kDenseStep = 1800.0 - 1e-6;

/* One event list while it is being filled. */
struct Events {
    // For gaps this is the time before the gap and time2 the time after it; the other lists hold
    // the time of the later state vector of the pair.
    std::vector<double> time;
    std::vector<double> time2; /* gaps only */
    // Position of the later state vector of the pair. It is filled together with the times, so its
    // size is the number of events.
    std::vector<long> index;
};

/* A malloc'd copy of v, NULL when empty; false when memory runs out. */
template <typename T> bool to_array(const std::vector<T> &v, T **out) {
    *out = nullptr;
    // An empty list is a success with a null array, so the chain of copies in
    // KD_Compute_Diagnostics goes on.
    if (v.empty()) return true;
    *out = static_cast<T *>(std::malloc(v.size() * sizeof(T)));
    if (*out == nullptr) return false;
    // A byte copy is enough for the element types used here, double and long.
    std::memcpy(*out, v.data(), v.size() * sizeof(T));
    return true;
}

// 0 selects TAI, 1 UTC and anything else UT1; KD_Compute_Diagnostics has limited ref to 0 to 2
// before calling.
double time_of(const kd_osv_rec &osv, long ref) {
    return ref == 0 ? osv.tai : ref == 1 ? osv.utc : osv.ut1;
}

// The freeing function leaves the counts alone, so they are zeroed here: a count must not outlive
// its array.
void clear_lists(kd_diagnostics_rec *rec) {
    KD_Free_diagnostics_rec(rec);
    rec->num_gaps = rec->num_back = rec->num_close = rec->num_orbit = rec->num_step = 0;
}

} // namespace

extern "C" {

// Frees the arrays inside the record, not the record itself. Each pointer must be null or
// allocated, which the zeroing at the start of KD_Compute_Diagnostics ensures.
void KD_Free_diagnostics_rec(kd_diagnostics_rec *rec) {
    kd_free_array(&rec->gap_start);
    kd_free_array(&rec->gap_stop);
    kd_free_array(&rec->gap_index);
    kd_free_array(&rec->back_time);
    kd_free_array(&rec->back_index);
    kd_free_array(&rec->close_time);
    kd_free_array(&rec->close_index);
    kd_free_array(&rec->orbit_time);
    kd_free_array(&rec->orbit_index);
    kd_free_array(&rec->step_time);
    kd_free_array(&rec->step_index);
}

// Compares each state vector with the one before it in a single pass. One pair can enter several
// lists, for example a long gap that also skips orbits. Times are in days and the limits of config
// in seconds. Events are gathered in vectors and copied to the record only at the end.
long KD_Compute_Diagnostics(long *set_index, const kd_osv_rec *osv, long *n,
                            const kd_diagnostics_config *config, kd_diagnostics_rec *rec,
                            kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(compute_diagnostics::kId, err, nullptr, 0, &ctx);
    // Done before any return, so that a record from a failed call can still be freed. Arrays
    // already held by the record would be lost, so it must come in unused or freed.
    std::memset(rec, 0, sizeof *rec);
    const long count = *n;
    if (count < 1 || osv == nullptr)
        return KD_Store_function_error(&ctx, compute_diagnostics::kEmpty, nullptr);
    rec->set_index = *set_index;

    const long ref = config->time_ref;
    if (ref < 0 || ref > 2)
        return KD_Store_function_error(&ctx, compute_diagnostics::kTimeRef, nullptr);

    /* Lists start at one per cent of the list and double when full. */
    const std::size_t capacity = count / 100 > 1 ? static_cast<std::size_t>(count / 100) : 1;
    Events gaps, back, close, orbit, step;
    try {
        // A list of 250 state vectors starts with room for 2 events, one of 150 with room for 1.
        for (Events *e : {&gaps, &back, &close, &orbit, &step}) {
            e->time.reserve(capacity);
            e->index.reserve(capacity);
        }
        gaps.time2.reserve(capacity);

        rec->num_osv = count;
        rec->start = time_of(osv[0], ref);
        rec->stop = time_of(osv[count - 1], ref);
        // In days, in the chosen time system.
        rec->span = rec->stop - rec->start;
        rec->time_ref = ref;

        const double nominal = config->nominal_step;
        const double tolerance = config->step_tolerance;
        for (long i = 1; i < count; ++i) {
            const double t0 = time_of(osv[i - 1], ref);
            const double t1 = time_of(osv[i], ref);
            const double dt = (t1 - t0) * 86400.0;
            // A step equal to max_gap is no gap. The stored index is that of the first state
            // vector after the gap.
            if (dt > config->max_gap) {
                gaps.time.push_back(t0);
                gaps.time2.push_back(t1);
                gaps.index.push_back(i);
            }
            // The absolute value makes a small step backwards count as too close rather than as
            // time going back.
            if (std::fabs(dt) < config->min_step) {
                close.time.push_back(t1);
                close.index.push_back(i);
            }
            // Complements the test above: with min_step at 1 s, a step of -0.5 s is close, -1 s is
            // back and +1 s is neither. With min_step at 0, two equal times land in this list.
            if (-dt >= config->min_step) {
                back.time.push_back(t1);
                back.index.push_back(i);
            }
            const long o0 = osv[i - 1].abs_orbit;
            const long o1 = osv[i].abs_orbit;
            // Staying in the same orbit or moving to the next is regular: 100 to 100 or 101
            // passes, 100 to 99 or 102 is reported.
            if (o1 < o0 || o1 - o0 > 1) {
                orbit.time.push_back(t1);
                orbit.index.push_back(i);
            }
            if (std::fabs(dt - nominal) > tolerance) {
                /* A single deviating step followed by a regular one is a shifted
                 * state vector, reported with the step after it. */
                bool irregular = true;
                // The last pair has no step after it, so its deviation is reported as it stands.
                if (i <= count - 2) {
                    // With a nominal step of 10 s and a tolerance of 1 s, times 0, 10, 23, 30, 40
                    // have the steps 10, 13, 7, 10. The 13 is reported at index 2 because 7
                    // deviates too; the 7 is not reported because a regular step follows.
                    const double next = (time_of(osv[i + 1], ref) - t1) * 86400.0;
                    irregular = std::fabs(next - nominal) > tolerance;
                }
                if (irregular) {
                    step.time.push_back(t1);
                    step.index.push_back(i);
                }
            }
        }
    } catch (const std::bad_alloc &) {
        // No array has been handed to the record yet. The counts are reset, while the start, stop
        // and span already written stay.
        clear_lists(rec);
        return KD_Store_function_error(&ctx, compute_diagnostics::kMemory, nullptr);
    }

    // The chain stops at the first copy that fails. Later pointers are still null from the memset,
    // so clear_lists can free whatever was made.
    const bool ok =
        to_array(gaps.time, &rec->gap_start) && to_array(gaps.time2, &rec->gap_stop) &&
        to_array(gaps.index, &rec->gap_index) && to_array(back.time, &rec->back_time) &&
        to_array(back.index, &rec->back_index) && to_array(close.time, &rec->close_time) &&
        to_array(close.index, &rec->close_index) && to_array(orbit.time, &rec->orbit_time) &&
        to_array(orbit.index, &rec->orbit_index) && to_array(step.time, &rec->step_time) &&
        to_array(step.index, &rec->step_index);
    if (!ok) {
        clear_lists(rec);
        return KD_Store_function_error(&ctx, compute_diagnostics::kMemory, nullptr);
    }
    // Counts are set only after every copy succeeded, so a count above zero always has its array.
    rec->num_gaps = static_cast<long>(gaps.index.size());
    rec->num_back = static_cast<long>(back.index.size());
    rec->num_close = static_cast<long>(close.index.size());
    rec->num_orbit = static_cast<long>(orbit.index.size());
    rec->num_step = static_cast<long>(step.index.size());
    return 0;
}

// Finds the kind of data from the file when a name is given, and otherwise from the type of the
// item. Only a failed detection sets *failed and returns 1. A null or unsupported item returns 0
// with *type at -1, which KD_get_records_for_diagnostics then refuses.
long KD_Input_file_type_of_data(const char *file_name, const kd_input_data *item, long *type,
                                long *failed) {
    *failed = 0;
    *type = -1;
    if (file_name != nullptr) {
        // The detection takes non-const names, so it gets a writable copy including the
        // terminator.
        std::vector<char> name(file_name, file_name + std::strlen(file_name) + 1);
        char *names[1] = {name.data()};
        const long one = 1;
        long detected = -1;
        kd_err_struct err;
        if (KD_Detect_input_files(&one, names, &detected, &err) != 0) {
            *failed = 1;
            return 1;
        }
        *type = detected;
        return 0;
    }
    if (item == nullptr) return 0;
    switch (item->type) {
    case KD_ORBIT_FILE_TYPE: {
        const kd_orbit_file &o = item->data.orbit_file;
        // The first two state vectors decide: 60 s apart means restituted, 1800 s predicted. A
        // list with fewer than two is predicted.
        const bool dense = o.num_osv >= 2 && o.osv != nullptr &&
                           (o.osv[1].tai - o.osv[0].tai) * 86400.0 < kDenseStep;
        *type = dense ? KD_INPUT_RESTITUTED : KD_INPUT_PREDICTED;
        break;
    }
    case KD_DORIS_TYPE:
        *type = KD_INPUT_DORIS;
        break;
    case KD_SP3_TYPE:
        *type = KD_INPUT_SP3;
        break;
    case KD_OEM_TYPE:
        *type = KD_INPUT_OEM;
        break;
    default:
        break;
    }
    return 0;
}

void KD_Free_diagnostics_inputs(long n_lists, long **counts, kd_osv_rec ***lists) {
    // The entries are freed before the array that holds them. Entries never filled are null, so
    // this also serves a set of lists that was only partly copied.
    if (*lists != nullptr) {
        for (long i = 0; i < n_lists; ++i)
            kd_free_array(&(*lists)[i]);
    }
    kd_free_array(lists);
    kd_free_array(counts);
}

// Turns a file or an item into separate copies of its state-vector lists, which the caller
// releases with KD_Free_diagnostics_inputs. Both type and failed come from
// KD_Input_file_type_of_data. After a failed detection a file is tried as DORIS, and *type is
// changed to match when that works.
long KD_get_records_for_diagnostics(const char *file_name, const kd_input_data *item, long failed,
                                    long *type, long *n_lists, long **counts, kd_osv_rec ***lists,
                                    kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(get_records_for_diagnostics::kId, err, nullptr, 0, &ctx);
    *n_lists = 0;
    *counts = nullptr;
    *lists = nullptr;

    /* Data read here is held in an item of its own and released at the end. */
    kd_input_data own;
    std::memset(&own, 0, sizeof own);
    // No kind of data has the type -1 in KD_Free_input_data, so nothing is freed until a branch
    // below sets a type. Each branch sets it before reading, so a read that breaks off is released
    // too.
    own.type = -1;
    // With a file, source points to own before own is filled; it is first read after the branches
    // below.
    const kd_input_data *source = file_name != nullptr ? &own : item;
    struct Release {
        kd_input_data *item;
        ~Release() { KD_Free_input_data(item); }
    } release{&own};

    long ierr[2] = {0, 0};
    std::vector<char> name;
    try {
        if (file_name != nullptr) name.assign(file_name, file_name + std::strlen(file_name) + 1);
    } catch (const std::bad_alloc &) {
        return KD_Store_function_error(&ctx, get_records_for_diagnostics::kMemory, nullptr);
    }

    if (failed != 0 || *type == KD_INPUT_DORIS) {
        if (file_name != nullptr) {
            long time_mode = 0, interp = 1;
            double start = 0.0, stop = 0.0;
            own.type = KD_DORIS_TYPE;
            // Only a negative result is a failure, so a reader that returns a warning is accepted.
            if (kd_read_doris(file_name, &time_mode, &start, &stop, &interp, &own.data.doris,
                              ierr) < 0) {
                // After a failed detection, DORIS was only an attempt, so the error speaks of the
                // file type and not of a broken DORIS file.
                return KD_Store_function_error(&ctx,
                                               failed != 0 ? get_records_for_diagnostics::kType
                                                           : get_records_for_diagnostics::kDoris,
                                               nullptr);
            }
        } else if (failed != 0 || item == nullptr || item->type != KD_DORIS_TYPE) {
            return KD_Store_function_error(&ctx, get_records_for_diagnostics::kType, nullptr);
        }
        *type = KD_INPUT_DORIS;
    } else if (*type == KD_INPUT_PREDICTED || *type == KD_INPUT_RESTITUTED) {
        if (file_name != nullptr) {
            long interp = 1, window = 0, ref = 0, full = 1;
            double start = 0.0, stop = 0.0;
            own.type = KD_ORBIT_FILE_TYPE;
            if (kd_read_orbit_file(file_name, &interp, &window, &ref, &start, &stop, &full,
                                   &own.data.orbit_file, ierr) < 0) {
                return KD_Store_function_error(&ctx, get_records_for_diagnostics::kOrbit, nullptr);
            }
        } else if (item == nullptr || item->type != KD_ORBIT_FILE_TYPE) {
            return KD_Store_function_error(&ctx, get_records_for_diagnostics::kType, nullptr);
        }
    } else if (*type == KD_INPUT_OEM) {
        if (file_name != nullptr) {
            kd_osv_read_config config;
            // The configuration is handed over with every byte zero; nothing is selected here.
            std::memset(&config, 0, sizeof config);
            own.type = KD_OEM_TYPE;
            if (kd_read_oem(name.data(), &config, &own.data.oem, ierr) < 0) {
                return KD_Store_function_error(&ctx, get_records_for_diagnostics::kOem, nullptr);
            }
        } else if (item == nullptr || item->type != KD_OEM_TYPE) {
            return KD_Store_function_error(&ctx, get_records_for_diagnostics::kType, nullptr);
        }
    } else if (*type == KD_INPUT_SP3) {
        if (file_name != nullptr) {
            kd_osv_read_config config;
            std::memset(&config, 0, sizeof config);
            own.type = KD_SP3_TYPE;
            if (kd_read_sp3(name.data(), &config, &own.data.sp3, ierr) < 0) {
                return KD_Store_function_error(&ctx, get_records_for_diagnostics::kSp3, nullptr);
            }
        } else if (item == nullptr || item->type != KD_SP3_TYPE) {
            return KD_Store_function_error(&ctx, get_records_for_diagnostics::kType, nullptr);
        }
    } else {
        // Kinds that detection knows but that are not handled here, such as TLE or the bulletins,
        // end here, as does a type of -1.
        return KD_Store_function_error(&ctx, get_records_for_diagnostics::kType, nullptr);
    }

    /* The lists to copy: (count, first record) pairs. */
    std::vector<std::pair<long, const kd_osv_rec *>> parts;
    try {
        switch (*type) {
        case KD_INPUT_DORIS:
            parts.emplace_back(source->data.doris.num_osv, source->data.doris.osv);
            break;
        case KD_INPUT_OEM:
            parts.emplace_back(source->data.oem.num_osv, source->data.oem.osv);
            break;
        case KD_INPUT_SP3:
            // An SP3 file gives one list per satellite, and none when the satellite array is null.
            // The other kinds give a single list, even an empty one.
            for (int s = 0; s < source->data.sp3.num_sats && source->data.sp3.sats; ++s) {
                parts.emplace_back(source->data.sp3.sats[s].num_osv, source->data.sp3.sats[s].osv);
            }
            break;
        default:
            parts.emplace_back(source->data.orbit_file.num_osv, source->data.orbit_file.osv);
            break;
        }
    } catch (const std::bad_alloc &) {
        return KD_Store_function_error(&ctx, get_records_for_diagnostics::kMemory, nullptr);
    }

    const std::size_t n = parts.size();
    // Asking for at least one element means that null can only be a failure. The zeroed entries
    // are what makes the clean-up of a partly filled set possible.
    long *c = static_cast<long *>(std::calloc(n > 0 ? n : 1, sizeof(long)));
    kd_osv_rec **l = static_cast<kd_osv_rec **>(std::calloc(n > 0 ? n : 1, sizeof(kd_osv_rec *)));
    if (c == nullptr || l == nullptr) {
        std::free(c);
        std::free(l);
        return KD_Store_function_error(&ctx, get_records_for_diagnostics::kMemory, nullptr);
    }
    *counts = c;
    *lists = l;
    *n_lists = static_cast<long>(n);
    for (std::size_t i = 0; i < n; ++i) {
        // A null list or a count below one becomes a count of 0 with a null pointer. It is no
        // error here; KD_Compute_Diagnostics reports it as empty.
        const long k = parts[i].second != nullptr && parts[i].first > 0 ? parts[i].first : 0;
        c[i] = k;
        if (k == 0) continue;
        l[i] = static_cast<kd_osv_rec *>(std::malloc(k * sizeof(kd_osv_rec)));
        if (l[i] == nullptr) {
            // The outputs already point to the new arrays, so freeing through them takes back the
            // lists copied so far.
            KD_Free_diagnostics_inputs(*n_lists, counts, lists);
            *n_lists = 0;
            return KD_Store_function_error(&ctx, get_records_for_diagnostics::kMemory, nullptr);
        }
        // The pairs still point into own or the caller's item. Since own is released on return,
        // the records have to be copied.
        std::memcpy(l[i], parts[i].second, k * sizeof(kd_osv_rec));
    }
    return 0;
}

// Needs num_rec as it was when the array was made, so it is zeroed last. The input_file_type is
// not touched.
void kd_free_orbit_file_diagnostics(kd_diagnostics_report *report) {
    if (!report) return;
    if (report->rec != nullptr) {
        for (long i = 0; i < report->num_rec; ++i)
            KD_Free_diagnostics_rec(&report->rec[i]);
    }
    kd_free_array(&report->rec);
    report->num_rec = 0;
}

// Chains the steps: find the kind of data, fetch its lists, then compute one record for each list.
// The report is complete or, on an error, empty.
static long orbit_file_diagnostics_unguarded(const char *file_name, kd_input_data *item,
                                             kd_diagnostics_config *config,
                                             kd_diagnostics_report *report, long *ierr) {
    kd_err_struct err;
    kd_err_data ctx;
    KD_Init_err_data(orbit_file_diagnostics::kId, &err, ierr, kWords, &ctx);
    // Reset before anything can fail, so the report can be freed after each outcome. What it held
    // before is not freed.
    report->input_file_type = -1;
    report->num_rec = 0;
    report->rec = nullptr;
    long status = 0;

    long type = -1;
    long failed = 0;
    KD_Input_file_type_of_data(file_name, item, &type, &failed);
    // A failed detection is a warning only. It stays in status and is returned if the file can be
    // read as DORIS; a later error returns its own status instead.
    if (failed != 0)
        status = KD_Store_function_error(&ctx, orbit_file_diagnostics::kDetectionFailed, nullptr);

    // Errors of the called functions go into a structure of their own, so err and ierr receive
    // only the codes of this function.
    kd_err_struct callee;
    long n_lists = 0;
    long *counts = nullptr;
    kd_osv_rec **lists = nullptr;
    if (KD_get_records_for_diagnostics(file_name, item, failed, &type, &n_lists, &counts, &lists,
                                       &callee) != 0) {
        return KD_Store_function_error(&ctx, orbit_file_diagnostics::kRecords, nullptr);
    }

    report->input_file_type = type;
    // Zeroed records matter: if one list fails, the records after it are freed without ever having
    // been computed.
    report->rec = static_cast<kd_diagnostics_rec *>(
        std::calloc(n_lists > 0 ? n_lists : 1, sizeof(kd_diagnostics_rec)));
    if (report->rec == nullptr) {
        KD_Free_diagnostics_inputs(n_lists, &counts, &lists);
        report->input_file_type = -1;
        return KD_Store_function_error(&ctx, orbit_file_diagnostics::kMemory, nullptr);
    }
    // Set before the loop, so the clean-up below reaches each record of the array.
    report->num_rec = n_lists;

    for (long i = 0; i < n_lists; ++i) {
        long set_index = i;
        // One bad list fails the whole report: an SP3 satellite without state vectors discards the
        // results of the others. A null config ends here as well, as soon as there is a list to
        // work on.
        if (config == nullptr || KD_Compute_Diagnostics(&set_index, lists[i], &counts[i], config,
                                                        &report->rec[i], &callee) != 0) {
            KD_Free_diagnostics_inputs(n_lists, &counts, &lists);
            kd_free_orbit_file_diagnostics(report);
            report->input_file_type = -1;
            return KD_Store_function_error(&ctx, orbit_file_diagnostics::kCompute, nullptr);
        }
    }
    // The records hold arrays of their own, so the copied lists can go.
    KD_Free_diagnostics_inputs(n_lists, &counts, &lists);
    return status;
}

long kd_orbit_file_diagnostics(const char *file_name, kd_input_data *item,
                               kd_diagnostics_config *config, kd_diagnostics_report *report,
                               long *ierr) {
    // Refused before the guarded part, because the inner function writes to the report right after
    // setting up its errors.
    if (!report)
        return kelvo::kd::refuse_argument(orbit_file_diagnostics::kId,
                                          orbit_file_diagnostics::kCompute, ierr, kWords);
    return kelvo::kd::no_throw(
        orbit_file_diagnostics::kId, orbit_file_diagnostics::kMemory, ierr, kWords,
        [&] { return orbit_file_diagnostics_unguarded(file_name, item, config, report, ierr); },
        [&] { kd_free_orbit_file_diagnostics(report); });
}

} // extern "C"
