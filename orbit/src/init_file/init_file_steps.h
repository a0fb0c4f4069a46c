/*
 * The steps of the orbit initialisation from orbit files. Each loader hands
 * back the codes of ko_orbit_init_file that it raised, in order, and the
 * caller stores them; a step's own messages stay in an error structure of its
 * own (they reach the caller in verbose mode only).
 */
#ifndef KO_INIT_FILE_STEPS_H
#define KO_INIT_FILE_STEPS_H

#include "init_file/init_file_ids.h"
#include "kd_list.h"
#include "ko_orbit_id.h"

#include <cstddef>

namespace kelvo::ko::init_file {

/* Codes of ko_orbit_init_file raised by one step, in the order raised. */
struct Codes {
    static constexpr std::size_t kMax = 12;
    long code[kMax] = {};
    std::size_t count = 0;
    /* Appends a code; returns -1 for an error code (the step then stops). */
    long add(long c);
};

/* Parameters of a state-vector list by orbit mode. */
struct FileModeParams {
    long kind;        /* file kind of the loader */
    double tolerance; /* m, of the discontinuity check; 0 where none is made */
    long model;       /* sub-id model code; 0 interpolation, -1 none */
    long first;       /* index of the first file loaded */
    long count;       /* number of files loaded */
    long new_mode;    /* orbit mode after the loading */
};

/* Everything one call works on. The record belongs to the call until it is
 * published as the caller's orbit id. */
struct Init {
    long sat_id = 0;
    kl_model_id *model_id = nullptr;
    kl_time_id *time_id = nullptr;
    long mode = 0;      /* the orbit mode as it stands */
    long list_mode = 0; /* the mode a list was loaded for (43 to 46 are renumbered) */
    long n_files = 0;
    char **files = nullptr; /* the call's copy of the name pointers */
    long time_init_mode = 0;
    long time_ref = 0;
    double time0 = 0.0, time1 = 0.0; /* as given, caller's reference */
    long orbit0 = 0, orbit1 = 0;
    long load_ref = 0;                         /* reference of the loading (GPS read as TAI) */
    double load_time0 = 0.0, load_time1 = 0.0; /* window in load_ref */
    ko_orbit_id_rec *rec = nullptr;
    kd_list discarded{}; /* kl_overlap_osv elements */
    long doris_sum = 0;  /* DORIS files loaded that state no orbit numbers */
    FileModeParams params{};
    long model = 0; /* sub-id model code of the mode; -1 none */
};

/* Satellite, time reference, time id, empty orbit id handle, then a new
 * record in init.rec, then the orbit mode range. -1 after its code. KO 125. */
long KO_Check_inputs(Init &init, const ko_orbit_id *orbit_id, ko_err_struct *err);
/* Orbit mode 0: the kind detected from the files' content (lists led by an
 * orbit scenario become 43 to 46; no kind found leaves -1). KO 126. */
long KO_Check_orbit_file_mode(Init &init, ko_err_struct *err);
/* Window of time-initialisation mode 1 in the loading reference, checked. KO 127. */
long KO_Check_times(Init &init, ko_err_struct *err);
FileModeParams KO_Get_file_mode_params(long mode, long n_files);

long KO_Load_osf_file(Init &init, Codes &codes);
long KO_Load_osv_files(Init &init, Codes &codes);
/* Every state vector of the record, and every one that overlapping files
 * replaced, to the Roraz-fixed frame. KO 128. */
long KO_Change_to_EF(Init &init, ko_err_struct *err);
long KO_Init_osv_anx_list(Init &init, Codes &codes);
long KO_Load_tle_file(Init &init, Codes &codes);
long KO_Init_doris_mode(Init &init, ko_orbit_id *orbit_id, double *val_time0, double *val_time1,
                        Codes &codes);
long KO_Finish_orbit_init(Init &init, ko_orbit_id *orbit_id, Codes &codes);
/* Window, time-initialisation mode and bounded copies of the file names; 0,
 * or -1 with no name left copied. */
long KO_Store_init_window(const Init &init, ko_orbit_id_rec *rec);
/* Releases a record that was never published. */
void KO_Free_init_record(Init &init);

} // namespace kelvo::ko::init_file

#endif
