/*
 * The ANX list of an interpolated list of state vectors (restituted, DORIS,
 * SP3 and OEM data): the DORIS orbit-number check, the crossings, their orbit
 * numbers and the diagnostics of the list.
 */
#include "diagnostics/diagnostics_ids.h"
#include "init_file/init_file_steps.h"
#include "ko_interpol.h"

namespace kelvo::ko::init_file {

namespace oi = orbit_init_file;

namespace {

/* DORIS products of satellites 129 to 131 state no orbit numbers; those of
 * any other satellite do. d of the n files loaded state none. */
void check_doris_orbits(long sat_id, long d, long n, Codes &codes) {
    if (n < 1) return;
    if (d % n != 0) {
        codes.add(oi::kDorisNoOrbit);
        return;
    }
    const long c = d / n;
    const bool without_numbers = sat_id >= 129 && sat_id <= 131;
    if ((without_numbers && c != 1) || (!without_numbers && c == 1)) codes.add(oi::kDorisSatId);
    if (c == 1) codes.add(oi::kDorisNoOrbit);
}

/* Public warnings of the diagnostics, by the diagnostics' own codes. */
constexpr struct {
    long diagnostics, own;
} kDiagnosticWarnings[] = {
    {analyze_diagnostics::kGaps, oi::kGaps},
    {analyze_diagnostics::kBackOrRepeat, oi::kBackOrRepeat},
    {analyze_diagnostics::kOrbitNumbers, oi::kOrbitNumbers},
    {analyze_diagnostics::kMeoSpacing, oi::kMeoSpacing},
};

} // namespace

long KO_Init_osv_anx_list(Init &init, Codes &codes) {
    ko_orbit_id_rec &r = *init.rec;
    if (init.mode == KO_ORBIT_INIT_DORIS_MODE)
        check_doris_orbits(init.sat_id, init.doris_sum, init.params.count, codes);
    if (r.num_rec <= 1 || !r.osv) return codes.add(oi::kNoDataInRange);

    const double span = init.time_init_mode == KO_SEL_TIME
                            ? init.load_time1 - init.load_time0
                            : r.osv[r.num_rec - 1].ut1 - r.osv[0].ut1;
    long warned = 0;
    const long anx = KO_Fill_anx_list(init.model_id, init.time_id, init.mode, span, &r, &warned);
    if (anx == KO_ANX_MEMORY) return codes.add(oi::kMemory);
    if (anx == KO_ANX_SEARCH) return codes.add(oi::kAnxData);
    if (warned) codes.add(oi::kAnxWarnings);
    if (anx == KO_ANX_NUMBERING) return codes.add(oi::kOrbitNumber);
    KO_Interpol_fill_orbit_numbers(&r);

    ko_err_struct diag;
    const long st =
        KO_Analyze_orbit_diagnostics(&init.mode, &init.load_ref, init.sat_id, &r, &diag);
    if (st < 0) return codes.add(oi::kDiagnostics);
    if (st > 0)
        for (const auto &w : kDiagnosticWarnings)
            if (KO_Err_stored(analyze_diagnostics::kId, w.diagnostics, &diag) == 1)
                codes.add(w.own);
    return 0;
}

} // namespace kelvo::ko::init_file
