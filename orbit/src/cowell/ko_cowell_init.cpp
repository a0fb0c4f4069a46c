/*
 * Set-up of the Cowell force-model context from the driver's input record,
 * the choice between index tables and fixed activity, and the Cowell code's
 * failure report.
 */
#include "ko_cowell.h"

#include <cstdio>
#include <cstring>

namespace {

/* Diagnostics of the Cowell code: off, so its functions fail silently. */
constexpr int _cowell_debug = 0;

constexpr const char *kInitName = "KO_cow_propag_init";

bool valid_body(int32_t index) {
    return index >= 0 && index < KO_COW_NUM_BODIES;
}

/* A borrowed table is copied into activity records of KO_INDEX_TABLE_SIZE
 * values, so a longer one is refused here rather than read past. */
bool valid_count(int32_t count) {
    return count >= 0 && count <= KO_INDEX_TABLE_SIZE;
}

} // namespace

extern "C" {

long KO_cow_fail(const char *function, const char *text) {
    if (_cowell_debug) std::printf("[COWELL ERROR] Function <%s>: %s\n", function, text);
    return -1;
}

int KO_cow_fixed_activity(const char *ap_path) {
    return ap_path && std::strcmp(ap_path, KO_COW_NO_FILE) == 0;
}

long KO_cow_propag_init(const ko_cowell_input *input, ko_cowell_context *context) {
    double gm[KO_COW_NUM_BODIES], radius[KO_COW_NUM_BODIES], flattening[KO_COW_NUM_BODIES],
        j2[KO_COW_NUM_BODIES], distance[KO_COW_NUM_BODIES], flux, au;
    if (!input || !context) return KO_cow_fail(kInitName, "Invalid input");
    if (KO_cow_constants(gm, radius, flattening, j2, distance, &flux, &au) != 0)
        return KO_cow_fail(kInitName, "Error while initialising Cowell's constants");
    const int32_t c = context->central_body;
    if (!valid_body(c)) return KO_cow_fail(kInitName, "Central body not known");
    if (context->body_count < 0 || context->body_count > KO_COW_MAX_BODIES)
        return KO_cow_fail(kInitName, "Too many perturbing bodies");
    for (int32_t i = 0; i < context->body_count; ++i)
        if (!valid_body(context->body_index[i]))
            return KO_cow_fail(kInitName, "Perturbing body not known");
    /* Both surface forces divide by the mass: an unset record (user flag 0
     * leaves the spacecraft data as given) would give NaN states. */
    if ((context->drag_flag == 1 || context->radiation_flag == 1) && !(context->mass > 0.0))
        return KO_cow_fail(kInitName, "Spacecraft mass must be positive");
    context->central_gm = gm[c];
    context->central_radius = radius[c];
    context->central_flattening = flattening[c];
    context->central_j2 = j2[c];
    context->central_distance = distance[c];
    for (int32_t i = 0; i < context->body_count; ++i)
        context->body_gm[i] = gm[context->body_index[i]];
    context->gravity = input->gravity;
    if (!KO_cow_fixed_activity(context->ap_path)) {
        if (!valid_count(input->f107_count) || !valid_count(input->ap_count))
            return KO_cow_fail(kInitName, "Index table too long");
        context->f107 = {input->f107_begin, input->f107_default, input->f107_values,
                         input->f107_count};
        context->ap = {input->ap_begin, input->ap_default, input->ap_values, input->ap_count};
    }
    return 0;
}

} // extern "C"
