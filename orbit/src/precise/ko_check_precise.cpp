/* The check of a precise-propagation configuration. */
#include "ko_precise_config.h"
#include "precise/precise_ids.h"

#include <cmath>

namespace {

namespace ids = kelvo::ko::check_precise_inputs;

// Validates a precise-propagation configuration and reports only the first broken rule. The
// exported function runs the ordered rules of first_failure and turns a code into a stored error
// and -1, or returns 0 when no rule is broken. Code 0 is a real failure, which is why -1 stands
// for no failure.
bool flag_ok(long flag) {
    return flag == 0 || flag == 1;
}

/* A non-negative finite number. */
bool not_negative(double v) {
    // The finite test also turns away NaN and infinity.
    return std::isfinite(v) && v >= 0.0;
}

/* The first rule that the configuration breaks, or -1. */
long first_failure(const ko_precise_config &c) {
    if (!flag_ok(c.user_flag)) return ids::kUserFlag;
    if (c.model_dir[0] == '\0') return ids::kModelPath;
    // The force, step, gravity and activity settings are checked only when the user flag selects
    // them.
    if (c.user_flag == 1) {
        for (long f : {c.gravity_flag, c.third_body_flag, c.drag_flag, c.radiation_flag})
            if (!flag_ok(f)) return ids::kForceFlag;
        if (!(std::isfinite(c.step) && c.step > 0.0)) return ids::kStep;
        if (c.gravity_file[0] == '\0') return ids::kGravityFile;
        if (c.degree < 0 || c.order < 0) return ids::kDegreeOrder;
        if (!flag_ok(c.sga_flag)) return ids::kSgaFlag;
        // Either the files or the fixed values are checked, never both.
        if (c.sga_flag != 0) {
            if (c.ap_file[0] == '\0' || c.f107_file[0] == '\0') return ids::kSgaFiles;
        } else if (!not_negative(c.fixed_ap) || !not_negative(c.fixed_f107) ||
                   !not_negative(c.fixed_f107_mean)) {
            return ids::kSgaParams;
        }
    }
    if (!(std::isfinite(c.mass) && c.mass > 0.0)) return ids::kMass;
    if (!not_negative(c.drag_area) || !not_negative(c.radiation_area)) return ids::kAreas;
    if (!not_negative(c.drag_coef) || !not_negative(c.radiation_coef)) return ids::kCoefficients;
    return -1;
}

} // namespace

extern "C" long KO_Check_Precise_propag_inputs(const ko_precise_config *config,
                                               ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    // A null configuration is reported as a wrong user flag.
    const long code = config ? first_failure(*config) : ids::kUserFlag;
    if (code < 0) return 0;
    KO_Store_function_error(&ctx, code, nullptr);
    return -1;
}
