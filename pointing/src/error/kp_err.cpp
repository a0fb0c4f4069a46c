/* The KELVO_POINTING error module: its descriptor over the shared error engine,
 * and the functions in which it is built differently from the other modules. */
#include "kp_err.h"
#include "error/kp_err_tables.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace kelvo::kp {
namespace {

/* The module's verbose flag. The engine is handed a flag that stays 0: the
 * pointing module prints its verbose lines itself (KP_Put_Err), through its
 * own formatting routine. */
std::atomic<int> verb_flag{0};
std::atomic<int> engine_quiet{0};
err::Cache cache;

const err::FuncTexts *const text_blocks[] = {
    kp_texts_raytrace, // ray tracing driver and refracted altitude search
    kp_texts_plane,    // ray plane and geodetic series
    kp_texts_atmos,    // standard atmosphere and refractivity
    kp_texts_ray_step, // ray-path integration
    kp_texts_straight, // light travel time and straight-ray intersections
    kp_texts_services, // Roraz-fixed frames at two epochs
    nullptr,
};

void handling_failure() {
    std::fputs("!!! Error in a error handling function\n", stdout);
}

/* Width reserved for a parameter in a verbose line: 10 characters for an
 * integer, 20 for a real, the text's own length for a text. */
std::size_t param_width(int kind, const kelvo_err_param &p) {
    switch (kind) {
    case err::kLong:
        return 10;
    case err::kReal:
        return 20;
    case err::kText:
        return p.s ? std::strlen(p.s) : 0;
    default:
        return 0;
    }
}

} // namespace

const err::Module module = {
    "KP",
    "kp",
    "KELVO_POINTING",
    KP_Err_msg_vec,
    kp_n_records,
    Err_matrix_vec,
    kp_n_publics,
    text_blocks,
    &engine_quiet,
    /* print_returns_count */ false,
    /* verbose_checks_write */ false,
    /* print_msg_checks_write */ false,
    /* get_msg_checks_build */ true,
    "ERROR in kp_get_code: function id does not have and equivalent KLS function\n",
    "ERROR in KP_Err_Vector: err structure does not corrspond with function id\n",
    &cache,
};

} // namespace kelvo::kp

using kelvo::kp::module;

extern "C" {

void KP_Init_err_data(long id, kelvo_err_struct *e, long *v, long w, kelvo_err_data *c) {
    kelvo::err::init_err_data(module, id, e, v, w, c);
}

void KP_Reset_Err(kelvo_err_struct *e) {
    kelvo::err::reset(e);
}

long KP_Put_Err(long id, long code, const void *param, kelvo_err_struct *e) {
    const int before = e->count;
    if (kelvo::err::put(module, id, code, param, e) != 0) return -1;
    if (kelvo::kp::verb_flag.load(std::memory_order_relaxed) != 1 || e->count == before) return 0;
    const kelvo::err::MsgEntry *me = kelvo::err::entry(module, id, code);
    if (!me || !me->text) return 0;
    const kelvo_err_param &stored = e->params[e->count - 1];
    const std::size_t size = std::strlen(me->text) + kelvo::kp::param_width(me->kind, stored) + 1;
    char *buffer = static_cast<char *>(std::malloc(size));
    if (!buffer) {
        std::fputs("ERROR in KP_Put_Err: error message can not be sent to STDERR\n", stderr);
        return -1;
    }
    /* The stored copy of the parameter: a text is the borrowed pointer itself. */
    const void *p = nullptr;
    switch (me->kind) {
    case kelvo::err::kLong:
        p = &stored.l;
        break;
    case kelvo::err::kReal:
        p = &stored.d;
        break;
    case kelvo::err::kText:
        p = &stored.s;
        break;
    default:
        break;
    }
    KP_Add_param_to_err_msg(id, code, size, p, buffer);
    std::fprintf(stderr, "%s\n", buffer);
    std::free(buffer);
    return 0;
}

long KP_Store_function_error(kelvo_err_data *c, long code, const void *param) {
    if (KP_Put_Err(c->func_id, code, param, c->err) == -1) kelvo::kp::handling_failure();
    if (c->vec && KP_Check_if_public_function(c->func_id)) {
        if (KP_Err_Vector(c->func_id, c->err, c->vec) == -1) kelvo::kp::handling_failure();
    }
    return kelvo::err::severity(module, c->func_id, code);
}

long KP_Check_Err(long id, long code, const kelvo_err_struct *e, int32_t *found) {
    return kelvo::err::check(module, id, code, e, found);
}

long KP_Err_stored(long id, long code, const kelvo_err_struct *e) {
    return kelvo::err::stored(module, id, code, e);
}

long KP_Err_Msg(const kelvo_err_struct *e, long *n, char msg[][KELVO_MAX_STR]) {
    return kelvo::err::err_msg(module, e, n, msg);
}

long KP_Err_Vector(long id, const kelvo_err_struct *e, long *v) {
    return kelvo::err::err_vector(module, id, e, v);
}

long KP_Vector_Err(long index, const long *v, kelvo_err_struct *e) {
    return kelvo::err::vector_err(module, index, v, e);
}

long KP_Find_low_function_index(long id) {
    for (int i = 0; i < kelvo::kp::kp_n_publics; ++i)
        if (kelvo::kp::Err_matrix_vec[i].internal_id == id) return i;
    return KP_NO_PUBLIC_RECORD;
}

long KP_Find_high_function_index(long index) {
    for (int i = 0; i < kelvo::kp::kp_n_publics; ++i)
        if (kelvo::kp::Err_matrix_vec[i].public_index == index) return i;
    return KP_NO_PUBLIC_RECORD;
}

long KP_Check_if_public_function(long id) {
    return KP_Find_low_function_index(id) < KP_NO_PUBLIC_RECORD ? 1 : 0;
}

void KP_Add_param_to_err_msg(long id, long code, size_t size, const void *param, char *buffer) {
    if (!buffer || size == 0) return;
    buffer[0] = '\0';
    const kelvo::err::MsgEntry *me = kelvo::err::entry(module, id, code);
    if (!me || !me->text) return;
    kelvo_err_param p;
    std::memset(&p, 0, sizeof p);
    if (param) {
        switch (me->kind) {
        case kelvo::err::kLong:
            p.l = *static_cast<const long *>(param);
            break;
        case kelvo::err::kReal:
            p.d = *static_cast<const double *>(param);
            break;
        case kelvo::err::kText:
            p.s = *static_cast<const char *const *>(param);
            break;
        default:
            break;
        }
    }
    /* A text parameter takes what the buffer leaves after the format, at most
     * the 511 characters of a message slot. */
    long room = static_cast<long>(size) - 1 - static_cast<long>(std::strlen(me->text));
    if (room < 0) room = 0;
    if (room > KELVO_MAX_STR - 1) room = KELVO_MAX_STR - 1;
    std::string text;
    try {
        text = kelvo::err::format_message(me->text, me->kind, p, room);
    } catch (const std::bad_alloc &) {
        text = me->text;
    }
    std::strncpy(buffer, text.c_str(), size - 1);
    buffer[size - 1] = '\0';
}

long KP_Check_Error_Code(long index, long bit, long *v, int32_t *found) {
    long list[KELVO_MAX_COD];
    long n = 0;
    if (kp_get_code(&index, v, &n, list) != 0) return -1;
    *found = 0;
    for (long i = 0; i < n; ++i)
        if (list[i] == bit) *found = 1;
    return 0;
}

long KP_Check_Bit(long word, long bit) {
    return kelvo::err::check_bit(word, bit);
}

long KP_Write_Bit(long *word, long bit, long value) {
    return kelvo::err::write_bit(word, bit, value);
}

long kp_verbose(void) {
    kelvo::kp::verb_flag.store(1);
    return 0;
}

long kp_silent(void) {
    kelvo::kp::verb_flag.store(0);
    return 0;
}

long kp_print_msg(long *n, char msg[][KP_MAX_STR]) {
    return kelvo::err::print_msg(module, n, msg);
}

long kp_get_msg(long *index, long *v, long *n, char msg[][KP_MAX_STR]) {
    return kelvo::err::get_msg(module, *index, v, n, msg);
}

long kp_get_code(long *index, long *v, long *n, long *codes) {
    return kelvo::err::get_code(module, *index, v, n, codes);
}

} // extern "C"
