/*
 * The error machinery of the core, orbit and data-handling modules: one
 * implementation, parameterised by a module descriptor that carries the
 * module's tables, its words and the few behaviours in which the modules differ.
 * C++ only; each module wraps it in its own extern "C" functions.
 *
 * How a family names its errors (every family follows it):
 * - Beside the family's `<family>_messages.cpp` stands one internal header
 *   `<family>_ids.h` with a namespace per function ID:
 *       namespace car_geo {            // KL_Car_Geo
 *       inline constexpr long kId = 9;
 *       enum Code : long { kNoConvergence = 0, kWrongOrder = 1, kCount };
 *       }
 *   No other file redeclares these numbers; code and texts both use the names.
 *   A function that reports exactly another's codes says so instead of
 *   repeating them: `namespace poly4_range { inline constexpr long kId = 33;
 *   using namespace poly4; }`.
 * - Call sites read as what failed:
 *       KL_Init_err_data(car_geo::kId, err, nullptr, 0, &ctx);
 *       return KL_Store_function_error(&ctx, car_geo::kNoConvergence, nullptr);
 * - Each text row carries its code name last, and the block's size is checked
 *   against the enum at compile time:
 *       constexpr MsgEntry car_geo_texts[] = {
 *           {-1, kNone, KL_E("KL_Car_Geo") "...", car_geo::kNoConvergence}, ...};
 *       static_assert(std::size(car_geo_texts) == car_geo::kCount);
 *   `table_problems` (a test of each module) checks that every row's code is its
 *   position, so a name and its text cannot drift apart.
 * - Where a caller hands a callee's codes on under its own, it names both
 *   sides (a table of {callee::kX, own::kY} pairs, or a static_assert that the
 *   two lists agree where the caller passes the callee's code through).
 */
#ifndef KELVO_ERR_ENGINE_H
#define KELVO_ERR_ENGINE_H

#include "kelvo_err_types.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kelvo::err {

enum Kind : unsigned char { kNone = 0, kLong = 1, kReal = 2, kText = 3 };

/* One code of a message record: severity -1 error / +1 warning, parameter kind
 * and the whole message text, prefix included. */
struct MsgEntry {
    signed char severity;
    unsigned char kind;
    const char *text;
    long code = -1; /* the row's code name; -1 in rows written before names */
};

/* A message-table record: the function's name and its number of codes. */
struct MsgRecord {
    const char *name;
    unsigned char count;
    bool starred; /* no function of the system reports under this ID */
};

/* The texts of one function, kept in the family file of that function. */
struct FuncTexts {
    int id;
    const MsgEntry *entries;
    int count;
};

template <std::size_t N> constexpr FuncTexts texts(int id, const MsgEntry (&e)[N]) {
    return FuncTexts{id, e, static_cast<int>(N)};
}

/* A code moved away from its own bit position (-1: never reaches the vector). */
struct BitMove {
    int code;
    int bit;
};

/* A public-function record: internal ID, public index, code and word counts and
 * the moves that make its code-to-bit map differ from the identity. */
struct PublicSpec {
    int internal_id;
    int public_index;
    int code_count;
    int words;
    const BitMove *moves;
    int n_moves;
};

/* The record with its maps spelled out. */
struct PublicRecord {
    int internal_id = 0;
    int public_index = 0;
    int code_count = 0;
    int words = 0;
    std::array<signed char, KELVO_MAX_COD> code_to_bit{};
    std::array<signed char, KELVO_MAX_COD> bit_to_code{};
};

/* Spells out the maps: identity for the function's codes (the larger of the
 * record's code count and its message record's) except the moves; the
 * bit-to-code map is the inverse, the last code written to a bit winning (the
 * lowest one with lower_wins). The empty record of the core table (all counts
 * 0) keeps both maps all 0. */
PublicRecord expand(const PublicSpec &spec, int msg_count, bool lower_wins = false);

struct Cache;

struct Module {
    const char *upper; /* "KL" */
    const char *lower; /* "kl" */
    const char *word;  /* "KELVO_LIB" */
    const MsgRecord *records;
    int n_records;
    const PublicSpec *publics;
    int n_publics;
    const FuncTexts *const *text_blocks; /* family tables, NULL-terminated */
    std::atomic<int> *verbose;
    /* Behaviours in which the modules differ. */
    bool print_returns_count;       /* KO: KO_Print_Err_Msg returns what the write returned */
    bool verbose_checks_write;      /* KL, KD: a failed verbose write is reported */
    bool print_msg_checks_write;    /* KL, KD: kl_print_msg reports a failed write */
    bool get_msg_checks_build;      /* KL, KD: kl_get_msg reports a failed message building */
    const char *get_code_no_record; /* text when a public index has no record */
    const char *vector_mismatch;    /* text when structure and ID differ */
    Cache *cache;
    /* Behaviours of the later modules; the defaults are those of KL, KO and KD. */
    bool store_once = false;       /* KV: a code already held is not stored again */
    bool shared_bit_lower = false; /* KV: a bit two codes share reads back as the lower */
    /* Names in the complaints of p_get_code, p_get_msg and p_print_msg; NULL
     * gives the public names ("kl_get_code", ...). */
    const char *get_code_name = nullptr;
    const char *get_msg_name = nullptr;
    const char *print_msg_name = nullptr;
};

/* A module's tables in their expanded form, built once on first use. */
struct Cache {
    std::once_flag once;
    std::vector<const MsgEntry *> entries;        /* per internal ID */
    std::vector<std::vector<MsgEntry>> fallbacks; /* records with no texts of their own */
    std::vector<std::string> fallback_texts;
    std::vector<PublicRecord> publics;
};

const MsgEntry *entry(const Module &m, long id, long code);
const PublicRecord *public_by_id(const Module &m, long id);
const PublicRecord *public_by_index(const Module &m, long index);

/* Formats a message text with its parameter without ever handing printf a
 * value of another type than the conversion expects. max_param_chars bounds
 * a text parameter (negative: no bound). */
std::string format_message(const char *text, int kind, const kelvo_err_param &p,
                           long max_param_chars = -1);

/* The functions of the design, on a module. */
void reset(kelvo_err_struct *e);
void init_err_data(const Module &m, long id, kelvo_err_struct *e, long *vec, long words,
                   kelvo_err_data *ctx);
long put(const Module &m, long id, long code, const void *param, kelvo_err_struct *e);
long check(const Module &m, long id, long code, const kelvo_err_struct *e, int32_t *found);
/* As check; the parameter of the first entry with the code is copied to
 * *param when found (complaints name P_Find_Err_Param). */
long find_param(const Module &m, long id, long code, const kelvo_err_struct *e, int32_t *found,
                kelvo_err_param *param);
/* Appends the entries of src to dst, under the same function ID (an empty dst
 * takes src's); a code dst already holds is skipped when the module stores
 * codes once. Prints nothing. 0, or -1 on an ID mismatch. */
long add(const Module &m, const kelvo_err_struct *src, kelvo_err_struct *dst);
long stored(const Module &m, long id, long code, const kelvo_err_struct *e);
long store_function_error(const Module &m, kelvo_err_data *ctx, long code, const void *param);
long print_err_msg(const Module &m, const char *text);
long err_msg(const Module &m, const kelvo_err_struct *e, long *n, char msg[][KELVO_MAX_STR]);
long err_vector(const Module &m, long id, const kelvo_err_struct *e, long *vec);
long vector_err(const Module &m, long index, const long *vec, kelvo_err_struct *e);
long get_code(const Module &m, long index, const long *vec, long *n, long *codes);
long get_msg(const Module &m, long index, const long *vec, long *n, char msg[][KELVO_MAX_STR]);
long print_msg(const Module &m, const long *n, char msg[][KELVO_MAX_STR]);
long check_error_code(const Module &m, long index, long bit, const long *vec, int32_t *found);
long check_extended_error_code(const Module &m, long index, const long *vec, long *status);
long is_public(const Module &m, long id);

long check_bit(long word, long bit);
long write_bit(long *word, long bit, long value);

/* What is wrong with a module's text blocks: a block whose size differs from its
 * record, an ID out of range or given twice, a severity other than -1/+1, a kind
 * above 3, a text not in the form "WORD >>> ERROR in name: ..." matching its
 * severity. Empty when the tables are sound. */
std::vector<std::string> table_problems(const Module &m);

/* Severity of (ID, code): -1, +1, or 0 where the record has none. */
int severity(const Module &m, long id, long code);

} // namespace kelvo::err

#endif
