/* Decoding of the extra choice mask into a derivative level and group flags. */
#include "extra/extra_ids.h"
#include "ko_extra.h"

namespace {

using namespace kelvo::ko;

constexpr long kMaxMask = 4095;

bool has(long mask, long bit) {
    return (mask & bit) != 0;
}

/* The highest geodetic derivative bit wins; the ground-track bit alone asks
 * for rates, and a mask with none of them for everything. */
long level_of(long mask) {
    if (has(mask, KO_EXTRA_GEO_2)) return 2;
    if (has(mask, KO_EXTRA_GEO_1)) return 1;
    if (has(mask, KO_EXTRA_GEO_0)) return 0;
    if (has(mask, KO_EXTRA_FIXED_1)) return 1;
    return 2;
}

} // namespace

extern "C" long KO_Orbit_EXTRA_Choice(long mask, long *level, long flags[KO_EXTRA_NUM_FLAGS],
                                      ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(extra_choice::kId, err, nullptr, 0, &ctx);
    if (mask < 0 || mask > kMaxMask)
        return KO_Store_function_error(&ctx, extra_choice::kWrongMask, nullptr);
    for (int k = 0; k < KO_EXTRA_NUM_FLAGS; ++k)
        flags[k] = 0;
    *level = level_of(mask);
    flags[KO_EXTRA_FLAG_MKE] = has(mask, KO_EXTRA_MEAN_KEPL);
    flags[KO_EXTRA_FLAG_ANX] = has(mask, KO_EXTRA_ANX_TIMING);
    flags[KO_EXTRA_FLAG_INERTIAL] = has(mask, KO_EXTRA_INERTIAL);
    flags[KO_EXTRA_FLAG_OSC] = has(mask, KO_EXTRA_OSC);
    /* Each group brings the groups it is computed from. */
    if (has(mask, KO_EXTRA_MOON)) {
        flags[KO_EXTRA_FLAG_MOON] = flags[KO_EXTRA_FLAG_SUN] = flags[KO_EXTRA_FLAG_GEO] = 1;
    } else if (has(mask, KO_EXTRA_SUN)) {
        flags[KO_EXTRA_FLAG_SUN] = flags[KO_EXTRA_FLAG_GEO] = 1;
    } else if (has(mask, KO_EXTRA_FIXED) || has(mask, KO_EXTRA_FIXED_1)) {
        flags[KO_EXTRA_FLAG_FIXED] = flags[KO_EXTRA_FLAG_GEO] = 1;
    } else if (has(mask, KO_EXTRA_GEO_0 | KO_EXTRA_GEO_1 | KO_EXTRA_GEO_2)) {
        flags[KO_EXTRA_FLAG_GEO] = 1;
    }
    if (has(mask, KO_EXTRA_GEO_AUX))
        flags[KO_EXTRA_FLAG_GEO_AUX] = flags[KO_EXTRA_FLAG_FIXED] = flags[KO_EXTRA_FLAG_GEO] = 1;
    return 0;
}
