/*
 * The error machinery shared by the core, orbit and data-handling modules.
 * Each module owns a Module descriptor (its tables, words and behaviours) and
 * wraps these functions in its own names.
 */
#include "kelvo_err_engine.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>

namespace kelvo::err {
namespace {

// On a platform with a 64-bit long this is bit 63, the sign bit, so a vector word that holds an
// error reads as a negative number.
constexpr unsigned long kTopBit = 1UL << (sizeof(long) * 8 - 1);
constexpr unsigned long kWarnBit = 1UL << 30;
// The scans of vector_err and get_code stop below this bound, which keeps kWarnBit and kTopBit
// from being read back as codes.
constexpr int kCodeBits = 30; /* bits 0 to 29 of each word carry codes */

// The string goes to fprintf as the format itself, so it must be a literal with exactly one %s;
// m.upper is the single argument behind it.
void complain(const Module &m, const char *fmt_with_prefix) {
    /* fmt_with_prefix holds one "%s" for the module prefix (KL, KO, KD) or its lower case. */
    std::fprintf(stderr, fmt_with_prefix, m.upper);
}

// This line goes to standard output, while the detailed complaints go to standard error. It marks
// a failure of the reporting itself, not of the function that reports.
void handling_failure() {
    std::fputs("!!! Error in a error handling function\n", stdout);
}

/* A complaint of a retrieval function, under the module's own name for it or
 * the public one ("kl_get_code"). */
void complain_as(const Module &m, const char *own, const char *op, const char *text) {
    if (own)
        std::fprintf(stderr, "ERROR in %s: %s\n", own, text);
    else
        std::fprintf(stderr, "ERROR in %s_%s: %s\n", m.lower, op, text);
}

// Returns what fprintf returned: negative on failure, otherwise the characters written with the
// newline counted, so "abc" gives 4. A NULL text prints an empty line.
int write_line(const char *text) {
    return std::fprintf(stderr, "%s\n", text ? text : "");
}

bool valid_id(const Module &m, long id) {
    return id >= 0 && id < m.n_records;
}

// Indexes the records with id unchecked, so callers must have passed valid_id first. A record with
// count 0 refuses every code.
bool valid_code(const Module &m, long id, long code) {
    return code >= 0 && code < m.records[id].count;
}

// Runs inside call_once, so one thread at a time fills the cache. Texts supplied by the family
// tables are entered first, the gaps are then filled with generated texts, and the public records
// are expanded last.
void build_cache(const Module &m) {
    Cache &c = *m.cache;
    /* Start clean: an earlier attempt may have run out of memory half-way. */
    c.entries.clear();
    // Clearing matters on a second attempt: the public records are appended, so leftovers of a
    // failed build would appear twice.
    c.fallbacks.clear();
    c.fallback_texts.clear();
    c.publics.clear();
    c.entries.assign(static_cast<std::size_t>(m.n_records), nullptr);
    for (const FuncTexts *const *block = m.text_blocks; block && *block; ++block) {
        // Each family table ends with a row whose ID is negative; without that row the loop would
        // run past the table.
        for (const FuncTexts *t = *block; t->id >= 0; ++t) {
            // entry() indexes a table up to the record's count, so a table of another size is
            // passed over here and its function gets generated texts instead. If two tables of the
            // right size give the same ID, the later one wins.
            if (t->id < m.n_records && t->count == m.records[t->id].count)
                c.entries[static_cast<std::size_t>(t->id)] = t->entries;
        }
    }
    /* Records without texts of their own (functions outside the system, or not
     * written yet) get texts in the common message form. */
    c.fallbacks.resize(static_cast<std::size_t>(m.n_records));
    // Counts exactly the strings the next loop appends. A short std::string may keep its
    // characters inside the object, so moving the strings to a larger buffer would leave the
    // stored c_str pointers dangling.
    std::size_t n_texts = 0;
    for (int id = 0; id < m.n_records; ++id)
        if (!c.entries[static_cast<std::size_t>(id)]) n_texts += m.records[id].count;
    c.fallback_texts.reserve(n_texts); /* no reallocation: entries point into it */
    for (int id = 0; id < m.n_records; ++id) {
        if (c.entries[static_cast<std::size_t>(id)] || m.records[id].count == 0) continue;
        auto &v = c.fallbacks[static_cast<std::size_t>(id)];
        for (int code = 0; code < m.records[id].count; ++code) {
            // For the word KELVO_LIB and a record named KL_Car_Geo, code 0 becomes "KELVO_LIB >>>
            // ERROR in KL_Car_Geo: Error code 0". Generated entries count as errors and take no
            // parameter.
            c.fallback_texts.push_back(std::string(m.word) + " >>> ERROR in " + m.records[id].name +
                                       ": Error code " + std::to_string(code));
            v.push_back(MsgEntry{-1, kNone, c.fallback_texts.back().c_str()});
        }
        // The address is taken after the last push_back, because the vector may move its entries
        // while it grows.
        c.entries[static_cast<std::size_t>(id)] = v.data();
    }
    c.publics.reserve(static_cast<std::size_t>(m.n_publics));
    for (int i = 0; i < m.n_publics; ++i) {
        const PublicSpec &p = m.publics[i];
        // A public record whose internal ID is out of range counts as having no messages, which
        // avoids indexing the records with it; expand then relies on the record's own code count.
        const int msg_count = valid_id(m, p.internal_id) ? m.records[p.internal_id].count : 0;
        c.publics.push_back(expand(p, msg_count, m.shared_bit_lower));
    }
}

/* The tables, built on first use. Out of memory while building them, the
 * caller sees tables without texts (no message, no public record) rather than an
 * exception; the next call tries again. */
const Cache &cache(const Module &m) {
    try {
        // When build_cache throws, call_once leaves the flag unset, and that is what makes the
        // retry possible. Concurrent first callers wait here until the build is done; afterwards
        // the tables are only read, so no further lock is needed.
        std::call_once(m.cache->once, build_cache, std::cref(m));
    } catch (const std::bad_alloc &) {
        static const Cache none;
        return none;
    }
    return *m.cache;
}

/* One conversion of a message text: where it starts and ends, the flags,
 * width and precision between, and the conversion letter. */
struct Conversion {
    // begin and end point into the message text being parsed, so a Conversion must not outlive
    // that text.
    const char *begin;
    const char *end;
    // Length modifiers such as l are left out, so that format_value can add the one that fits the
    // value it really passes.
    std::string flags;
    char letter;
};

// c must point at the percent sign. "%-8.3lf" gives flags "-8.3", letter f, and an end just behind
// the f. False means the text ended before a conversion letter; begin, end and letter are then not
// set.
bool parse_conversion(const char *c, Conversion &out) {
    const char *s = c + 1;
    // The test of *s is needed because strchr also finds the terminating NUL of its list; without
    // it the scan would run past the end of the text.
    while (*s && std::strchr("-+ #0", *s))
        ++s;
    while (std::isdigit(static_cast<unsigned char>(*s)))
        ++s;
    if (*s == '.') {
        ++s;
        while (std::isdigit(static_cast<unsigned char>(*s)))
            ++s;
    }
    out.flags.assign(c + 1, s);
    while (*s && std::strchr("hlLqjzt", *s))
        ++s;
    if (!*s) return false;
    out.begin = c;
    out.letter = *s;
    out.end = s + 1;
    return true;
}

// The first snprintf only measures, the second writes. The buffer has one character more for the
// terminating NUL, which the resize then drops. A formatting error and an empty result both give
// an empty string.
template <typename T> std::string sprint(const std::string &fmt, T value) {
    int n = std::snprintf(nullptr, 0, fmt.c_str(), value);
    if (n <= 0) return std::string();
    std::string buf(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(&buf[0], buf.size(), fmt.c_str(), value);
    buf.resize(static_cast<std::size_t>(n));
    return buf;
}

// Rebuilds the conversion from its parsed parts so that it matches the stored type. Where the
// letter does not suit the kind, the value is printed in a plain default form and the flags, width
// and precision are dropped.
std::string format_value(const Conversion &cv, int kind, const kelvo_err_param &p,
                         long max_param_chars) {
    switch (kind) {
    case kLong:
        // "%5d" with the value 42 is rebuilt as "%5ld" and gives three blanks and 42. The letter
        // cannot be NUL here, since parse_conversion succeeded, so strchr cannot match by
        // accident.
        if (std::strchr("di", cv.letter)) return sprint("%" + cv.flags + "l" + cv.letter, p.l);
        /* The unsigned conversions take an unsigned long: same bits, matching type. */
        if (std::strchr("ouxX", cv.letter))
            return sprint("%" + cv.flags + "l" + cv.letter, static_cast<unsigned long>(p.l));
        return sprint("%ld", p.l);
    case kReal:
        if (std::strchr("fFeEgGaA", cv.letter)) return sprint("%" + cv.flags + cv.letter, p.d);
        return sprint("%f", p.d);
    default: {
        // A NULL text prints as empty. The bound shortens the parameter before it is formatted, so
        // a width in the flags may still pad the result beyond it.
        std::string s = p.s ? p.s : "";
        if (max_param_chars >= 0 && static_cast<long>(s.size()) > max_param_chars)
            s.resize(static_cast<std::size_t>(max_param_chars));
        if (cv.letter == 's') return sprint("%" + cv.flags + "s", s.c_str());
        return s;
    }
    }
}

} // namespace

PublicRecord expand(const PublicSpec &spec, int msg_count, bool lower_wins) {
    PublicRecord r;
    r.internal_id = spec.internal_id;
    r.public_index = spec.public_index;
    r.code_count = spec.code_count;
    r.words = spec.words;
    r.code_to_bit.fill(-1);
    r.bit_to_code.fill(-1);
    // The empty record leaves before the general mapping, because its maps hold 0 where unused
    // positions of other records hold -1.
    if (spec.code_count == 0 && spec.words == 0) {
        r.code_to_bit.fill(0);
        r.bit_to_code.fill(0);
        return r;
    }
    // With a code count of 3 and 5 messages, codes 0 to 4 are mapped, so messages beyond the
    // public count also have a bit unless a move takes it away.
    const int mapped = spec.code_count > msg_count ? spec.code_count : msg_count;
    for (int c = 0; c < mapped && c < KELVO_MAX_COD; ++c)
        r.code_to_bit[static_cast<std::size_t>(c)] = static_cast<signed char>(c);
    // Moves come after the identity so that they override it. With codes 0 to 3 and the move {2,
    // 5}, code 2 goes to bit 5 and bit 2 belongs to no code. A bit of -1 takes the code out of the
    // vector.
    for (int i = 0; i < spec.n_moves; ++i)
        r.code_to_bit[static_cast<std::size_t>(spec.moves[i].code)] =
            static_cast<signed char>(spec.moves[i].bit);
    // Codes are visited in ascending order, which decides shared bits. If codes 1 and 4 both map
    // to bit 4, the bit reads back as 4 by default and as 1 with lower_wins.
    for (int c = 0; c < KELVO_MAX_COD; ++c) {
        int b = r.code_to_bit[static_cast<std::size_t>(c)];
        if (b < 0) continue;
        signed char &back = r.bit_to_code[static_cast<std::size_t>(b)];
        if (!lower_wins || back < 0) back = static_cast<signed char>(c);
    }
    return r;
}

// Returns NULL for an ID or code out of range, and also when the tables could not be built, so
// callers must handle a valid code without an entry.
const MsgEntry *entry(const Module &m, long id, long code) {
    if (!valid_id(m, id) || !valid_code(m, id, code)) return nullptr;
    const Cache &c = cache(m);
    if (static_cast<std::size_t>(id) >= c.entries.size()) return nullptr;
    const MsgEntry *e = c.entries[static_cast<std::size_t>(id)];
    // Indexing by code needs no further check: build_cache admits only tables with as many entries
    // as the record has codes.
    return e ? &e[code] : nullptr;
}

int severity(const Module &m, long id, long code) {
    const MsgEntry *e = entry(m, id, code);
    if (e) return e->severity;
    /* A valid code without its text: the tables could not be built; an error,
     * never a success. */
    return valid_id(m, id) && valid_code(m, id, code) ? -1 : 0;
}

// A linear search in table order, so the first record with the ID is returned. The pointer leads
// into the module's cache and is not the caller's to free.
const PublicRecord *public_by_id(const Module &m, long id) {
    for (const PublicRecord &r : cache(m).publics)
        if (r.internal_id == id) return &r;
    return nullptr;
}

const PublicRecord *public_by_index(const Module &m, long index) {
    for (const PublicRecord &r : cache(m).publics)
        if (r.public_index == index) return &r;
    return nullptr;
}

long is_public(const Module &m, long id) {
    return public_by_id(m, id) ? 1 : 0;
}

std::string format_message(const char *text, int kind, const kelvo_err_param &p,
                           long max_param_chars) {
    if (!text) return std::string();
    // A text without a parameter is returned exactly as written; its percent signs are not
    // interpreted, not even a doubled one.
    if (kind == kNone) return text;
    std::string out;
    bool formatted = false;
    // With a real parameter 3.14159, "at %5.2lf km" copies "at ", formats the value as " 3.14" and
    // then copies " km". A doubled percent sign gives a single one and does not use up the
    // parameter.
    for (const char *c = text; *c;) {
        if (*c != '%') {
            out += *c++;
            continue;
        }
        if (c[1] == '%') {
            out += '%';
            c += 2;
            continue;
        }
        Conversion cv;
        // An unfinished conversion can only stand at the end of the text, so the rest is copied as
        // it is and the loop ends.
        if (!parse_conversion(c, cv)) {
            out += c;
            break;
        }
        if (formatted) {
            /* A second conversion has no value behind it: keep it as written. */
            out.append(cv.begin, cv.end);
        } else {
            out += format_value(cv, kind, p, max_param_chars);
            formatted = true;
        }
        c = cv.end;
    }
    return out;
}

// The codes and parameters keep their old contents; with count 0 no reader looks at them.
void reset(kelvo_err_struct *e) {
    e->func_id = -1;
    e->count = 0;
    e->overflow = 0;
}

// The context stores the two pointers and copies nothing, so the structure and the vector must
// live as long as the context is used. words must not exceed the length of the vector.
void init_err_data(const Module &, long id, kelvo_err_struct *e, long *vec, long words,
                   kelvo_err_data *ctx) {
    ctx->func_id = id;
    ctx->err = e;
    ctx->vec = vec;
    reset(e);
    // err_vector only adds bits, so the words must start at 0 or flags of an earlier call would
    // show up as new ones.
    if (vec)
        for (long i = 0; i < words; ++i)
            vec[i] = 0;
}

// The first entry fixes the structure's function ID and later entries must carry the same one. A
// refused ID or code returns -1 and stores no entry.
long put(const Module &m, long id, long code, const void *param, kelvo_err_struct *e) {
    if (e->count == 0) {
        if (!valid_id(m, id)) {
            complain(m, "ERROR in %s_Put_Err: function ID does not exist\n");
            return -1;
        }
        e->func_id = static_cast<int32_t>(id);
    } else if (id != e->func_id) {
        complain(m, "ERROR in %s_Put_Err: error structure and function ID do not match\n");
        return -1;
    }
    if (!valid_code(m, id, code)) {
        complain(m, "ERROR in %s_Put_Err: error code ID does not exist\n");
        return -1;
    }
    // The 257th entry is dropped but counts as handled: the result is 0 and nothing is printed in
    // verbose mode. The overflow flag limits the complaint to one until the structure is reset.
    if (e->count >= KELVO_MAX_COD) {
        if (!e->overflow) complain(m, "ERROR in %s_Put_Err: too many errors/warnings returned\n");
        e->overflow = 1;
        return 0;
    }
    const MsgEntry *me = entry(m, id, code);
    const int kind = me ? static_cast<int>(me->kind) : static_cast<int>(kNone);
    /* A repeat of a code stored once keeps the first entry; its own parameter
     * is still what a verbose caller sees printed. */
    bool repeat = false;
    if (m.store_once)
        for (int i = 0; i < e->count && !repeat; ++i)
            repeat = e->codes[i] == code;
    kelvo_err_param own;
    // slot names either the next free parameter or a local one, so the code below can fill and
    // print it the same way in both cases. It still refers to the same element after count has
    // been raised.
    kelvo_err_param &slot = repeat ? own : e->params[e->count];
    // Zeroing the whole slot gives a defined value, 0 or a NULL text, when the caller passes no
    // parameter or the code takes none.
    std::memset(&slot, 0, sizeof slot);
    if (param) {
        // The message's kind decides how param is read, so the caller must point to exactly that
        // type: a long, a double or a const char pointer. The address of an int would be read too
        // wide for kind 1 where long is wider.
        switch (kind) {
        case kLong:
            slot.l = *static_cast<const long *>(param);
            break;
        case kReal:
            slot.d = *static_cast<const double *>(param);
            break;
        case kText:
            // param is the address of the caller's text pointer. Only the pointer is kept, so the
            // text must stay alive until the last message has been built from this structure.
            slot.s = *static_cast<const char *const *>(param);
            break;
        default:
            break;
        }
    }
    if (!repeat) {
        e->codes[e->count] = static_cast<int32_t>(code);
        ++e->count;
    }

    // Printing follows storing, so a result of -1 from here on leaves the entry in the structure.
    // The relaxed load is enough because the switch protects no other data.
    if (m.verbose->load(std::memory_order_relaxed) == 1 && me) {
        bool failed = false;
        try {
            std::string text = format_message(me->text, kind, slot);
            int r = write_line(text.c_str());
            failed = m.verbose_checks_write && r < 0;
        } catch (const std::bad_alloc &) {
            failed = true;
        }
        // Running out of memory while formatting is reported in every module; a failed write only
        // where verbose_checks_write is set.
        if (failed) {
            complain(m, "ERROR in %s_Put_Err: error message can not be sent to STDERR\n");
            return -1;
        }
    }
    return 0;
}

namespace {

/* The search of check and find_param; op names the operation in complaints. */
long lookup(const Module &m, const char *op, long id, long code, const kelvo_err_struct *e,
            int32_t *found, kelvo_err_param *param) {
    if (!valid_id(m, id)) {
        std::fprintf(stderr, "ERROR in %s_%s: function ID does not exist\n", m.upper, op);
        return -1;
    }
    // An empty structure passes for any valid ID and simply answers "not found", whatever ID it
    // carries.
    if (e->count > 0 && e->func_id != id) {
        std::fprintf(stderr, "ERROR in %s_%s: error structure and function ID do not match\n",
                     m.upper, op);
        return -1;
    }
    if (!valid_code(m, id, code)) {
        std::fprintf(stderr, "ERROR in %s_%s: error code ID does not exist\n", m.upper, op);
        return -1;
    }
    *found = 0;
    for (int i = 0; i < e->count && i < KELVO_MAX_COD; ++i)
        if (e->codes[i] == code) {
            *found = 1;
            if (param) *param = e->params[i];
            break;
        }
    return 0;
}

} // namespace

long check(const Module &m, long id, long code, const kelvo_err_struct *e, int32_t *found) {
    return lookup(m, "Check_Err", id, code, e, found, nullptr);
}

long find_param(const Module &m, long id, long code, const kelvo_err_struct *e, int32_t *found,
                kelvo_err_param *param) {
    return lookup(m, "Find_Err_Param", id, code, e, found, param);
}

long add(const Module &m, const kelvo_err_struct *src, kelvo_err_struct *dst) {
    if (dst->count == 0) {
        // A structure fresh from reset carries ID -1, so adding it to an empty destination is
        // refused here.
        if (!valid_id(m, src->func_id)) {
            complain(m, "ERROR in %s_Add_Err: function ID does not exist\n");
            return -1;
        }
        dst->func_id = src->func_id;
    } else if (dst->func_id != src->func_id) {
        complain(m, "ERROR in %s_Add_Err: error structure and function ID do not match\n");
        return -1;
    }
    const int n = src->count < KELVO_MAX_COD ? src->count : KELVO_MAX_COD;
    for (int i = 0; i < n; ++i) {
        if (dst->count >= KELVO_MAX_COD) {
            if (!dst->overflow)
                complain(m, "ERROR in %s_Add_Err: too many errors/warnings returned\n");
            dst->overflow = 1;
            return 0;
        }
        // The inner loop looks at dst as it grows, so a code that occurs twice in src is also
        // stored once.
        bool held = false;
        if (m.store_once)
            for (int j = 0; j < dst->count && !held; ++j)
                held = dst->codes[j] == src->codes[i];
        if (held) continue;
        dst->codes[dst->count] = src->codes[i];
        dst->params[dst->count] = src->params[i];
        ++dst->count;
    }
    return 0;
}

long stored(const Module &m, long id, long code, const kelvo_err_struct *e) {
    int32_t found = 0;
    if (check(m, id, code, e, &found) != 0) {
        handling_failure();
        return 0;
    }
    return found == 1 ? 1 : 0;
}

long store_function_error(const Module &m, kelvo_err_data *ctx, long code, const void *param) {
    // A failed put does not end the call: the vector is still updated and the severity still
    // returned, so the reporting function gets its status even if its entry could not be stored.
    if (put(m, ctx->func_id, code, param, ctx->err) == -1) handling_failure();
    // Asking is_public first keeps err_vector from complaining about a function that has a vector
    // but no public record.
    if (ctx->vec && is_public(m, ctx->func_id)) {
        // The vector is encoded from the whole structure after each store. Bits are only ORed in,
        // so encoding earlier entries again changes nothing.
        if (err_vector(m, ctx->func_id, ctx->err, ctx->vec) == -1) handling_failure();
    }
    return severity(m, ctx->func_id, code);
}

long print_err_msg(const Module &m, const char *text) {
    int r = write_line(text);
    return m.print_returns_count ? r : 0;
}

long err_msg(const Module &m, const kelvo_err_struct *e, long *n, char msg[][KELVO_MAX_STR]) {
    // Clears all 256 slots whatever the count, so the caller's array must have KELVO_MAX_COD slots
    // even for a single message.
    for (int i = 0; i < KELVO_MAX_COD; ++i)
        std::memset(msg[i], 0, KELVO_MAX_STR);
    const int count = e->count < KELVO_MAX_COD ? e->count : KELVO_MAX_COD;
    for (int i = 0; i < count; ++i) {
        const MsgEntry *me = entry(m, e->func_id, e->codes[i]);
        // An entry without a text leaves its slot empty, so slot i still belongs to entry i.
        if (!me || !me->text) continue;
        // For a message text of 40 characters the parameter may take 511 - 40 = 471. The
        // conversion's own characters are counted in the 40, which leaves a little spare room.
        long room = static_cast<long>(KELVO_MAX_STR - 1) - static_cast<long>(std::strlen(me->text));
        if (room < 0) room = 0;
        std::string text;
        try {
            text = format_message(me->text, me->kind, e->params[i], room);
        } catch (const std::bad_alloc &) {
            text = me->text;
        }
        // Padding from a width can still make the text longer than the slot; strncpy then cuts it
        // and the next line ends the string.
        std::strncpy(msg[i], text.c_str(), KELVO_MAX_STR - 1);
        msg[i][KELVO_MAX_STR - 1] = '\0';
    }
    *n = e->count;
    return 0;
}

long err_vector(const Module &m, long id, const kelvo_err_struct *e, long *vec) {
    if (e->func_id != id) {
        std::fputs(m.vector_mismatch, stderr);
        return -1;
    }
    const PublicRecord *r = public_by_id(m, id);
    if (!r) {
        complain(m,
                 "ERROR in %s_Err_Vector: function id does not have and equivalent KLS function\n");
        return -1;
    }
    for (int i = 0; i < e->count && i < KELVO_MAX_COD; ++i) {
        const int code = e->codes[i];
        if (code < 0 || code >= KELVO_MAX_COD) continue;
        const int b = r->code_to_bit[static_cast<std::size_t>(code)];
        // Bit position 37 is word 37 / 32 = 1, bit 37 % 32 = 5. A code mapped to -1, or to a word
        // the record does not have, stays in the structure but is left out of the vector.
        if (b < 0 || b / 32 >= r->words) continue;
        unsigned long w = static_cast<unsigned long>(vec[b / 32]);
        const int sev = severity(m, id, code);
        // The marks are set per word, so a word with both warnings and errors carries both.
        if (sev == 1) w |= kWarnBit;
        if (sev == -1) w |= kTopBit;
        w |= 1UL << (b % 32);
        vec[b / 32] = static_cast<long>(w);
    }
    return 0;
}

long vector_err(const Module &m, long index, const long *vec, kelvo_err_struct *e) {
    // Resetting first means that an unknown public index leaves an empty structure behind, not the
    // caller's old entries.
    reset(e);
    const PublicRecord *r = public_by_index(m, index);
    if (!r) {
        complain(m,
                 "ERROR in %s_Err_Vector: function id does not have and equivalent KLS function\n");
        return -1;
    }
    e->func_id = r->internal_id;
    for (int k = 0; k < r->words; ++k) {
        const unsigned long w = static_cast<unsigned long>(vec[k]);
        for (int l = 0; l < kCodeBits; ++l) {
            if (!((w >> l) & 1UL)) continue;
            // The inverse of err_vector's split: word 1, bit 5 gives position 32 * 1 + 5 = 37.
            // Entries come out in the order of their bits, not in the order in which they were
            // stored.
            const int code = r->bit_to_code[static_cast<std::size_t>(32 * k + l)];
            if (code < 0) continue;
            if (e->count >= KELVO_MAX_COD) {
                complain(
                    m, "ERROR in %s_Vector_Err: Maximun error codes for err structure reached.\n");
                return -1;
            }
            e->codes[e->count] = code;
            // The vector carries no parameters, so a message built from this entry shows 0 or an
            // empty text in place of the value.
            std::memset(&e->params[e->count], 0, sizeof(kelvo_err_param));
            ++e->count;
        }
    }
    return 0;
}

// Reports bit positions and does not go through bit_to_code, so a moved code appears under its
// bit: code 2 moved to bit 5 is listed as 5. codes must have room for KELVO_MAX_COD values.
long get_code(const Module &m, long index, const long *vec, long *n, long *codes) {
    const PublicRecord *r = public_by_index(m, index);
    if (!r) {
        std::fputs(m.get_code_no_record, stderr);
        return -1;
    }
    long count = 0;
    for (int k = 0; k < r->words; ++k) {
        const unsigned long w = static_cast<unsigned long>(vec[k]);
        for (int l = 0; l < kCodeBits; ++l) {
            if (!((w >> l) & 1UL)) continue;
            if (count >= KELVO_MAX_COD) {
                complain_as(m, m.get_code_name, "get_code",
                            "Maximun error codes for err vec structure reached.");
                *n = count;
                return -1;
            }
            codes[count++] = 32 * k + l;
        }
    }
    *n = count;
    return 0;
}

long get_msg(const Module &m, long index, const long *vec, long *n, char msg[][KELVO_MAX_STR]) {
    kelvo_err_struct local;
    // On this failure the return comes before err_msg, so neither *n nor the caller's slots have
    // been touched.
    if (vector_err(m, index, vec, &local) == -1) {
        complain_as(m, m.get_msg_name, "get_msg", "Could not create and err structure");
        return -1;
    }
    if (err_msg(m, &local, n, msg) == -1 && m.get_msg_checks_build) {
        complain_as(m, m.get_msg_name, "get_msg", "Unable to create msg vector from err structure");
        return -1;
    }
    return 0;
}

long print_msg(const Module &m, const long *n, char msg[][KELVO_MAX_STR]) {
    // Checked before the loop, so an excessive count prints no message at all. A count of 0 or
    // less passes and prints nothing.
    if (*n > KELVO_MAX_COD) {
        complain_as(m, m.print_msg_name, "print_msg", "number of messages higher than allowed");
        return -1;
    }
    for (long i = 0; i < *n; ++i) {
        // The precision of 511 is KELVO_MAX_STR - 1 and keeps the read inside the slot even if the
        // caller's text has no terminating NUL.
        int r = std::fprintf(stderr, "%.511s\n", msg[i]);
        if (r < 0 && m.print_msg_checks_write) {
            complain_as(m, m.print_msg_name, "print_msg", "error printing message");
            return -1;
        }
    }
    return 0;
}

long check_error_code(const Module &m, long index, long bit, const long *vec, int32_t *found) {
    long list[KELVO_MAX_COD];
    long n = 0;
    *found = 0;
    // bit is compared with positions from get_code, not with internal codes. If get_code fails,
    // the answer is "not found" and the result is still 0.
    if (get_code(m, index, vec, &n, list) == 0) {
        for (long i = 0; i < n; ++i)
            if (list[i] == bit) *found = 1;
    }
    return 0;
}

long check_extended_error_code(const Module &m, long index, const long *vec, long *status) {
    kelvo_err_struct local;
    if (vector_err(m, index, vec, &local) == -1) {
        std::fprintf(stderr,
                     "ERROR in %s_Check_Extended_Error_Code: Could not create and err structure\n",
                     m.upper);
        return -1;
    }
    *status = 0;
    for (int i = 0; i < local.count; ++i) {
        const int sev = severity(m, local.func_id, local.codes[i]);
        // An error outranks a warning in either order: warning, error, warning takes the status
        // through 1, -1, -1.
        if (sev == -1) *status = -1;
        if (sev == 1 && *status != -1) *status = 1;
    }
    return 0;
}

// Reads the module's own tables and not the cache, because build_cache silently replaces a table
// of the wrong size and would hide the mismatch.
std::vector<std::string> table_problems(const Module &m) {
    std::vector<std::string> problems;
    std::vector<int> seen(static_cast<std::size_t>(m.n_records), 0);
    for (const FuncTexts *const *block = m.text_blocks; block && *block; ++block) {
        for (const FuncTexts *t = *block; t->id >= 0; ++t) {
            const std::string where = std::string(m.upper) + " ID " + std::to_string(t->id);
            if (t->id >= m.n_records) {
                problems.push_back(where + ": no such record");
                continue;
            }
            if (seen[static_cast<std::size_t>(t->id)]++)
                problems.push_back(where + ": texts given twice");
            const MsgRecord &r = m.records[t->id];
            if (t->count != r.count)
                problems.push_back(where + ": " + std::to_string(t->count) + " texts for " +
                                   std::to_string(r.count) + " codes");
            // Runs to the block's own count, not the record's, so a block of the wrong size can
            // still be checked row by row.
            for (int c = 0; c < t->count; ++c) {
                const MsgEntry &e = t->entries[c];
                const std::string at = where + " code " + std::to_string(c);
                if (e.severity != 1 && e.severity != -1) problems.push_back(at + ": severity");
                if (e.kind > kText) problems.push_back(at + ": kind");
                if (e.code != -1 && e.code != c)
                    problems.push_back(at + ": row named as code " + std::to_string(e.code));
                const std::string prefix = std::string(m.word) + " >>> " +
                                           (e.severity == 1 ? "WARNING" : "ERROR") + " in " +
                                           r.name + ": ";
                if (!e.text || std::strncmp(e.text, prefix.c_str(), prefix.size()) != 0)
                    problems.push_back(at + ": text does not start with \"" + prefix + "\"");
            }
        }
    }
    return problems;
}

long check_bit(long word, long bit) {
    // Shifting by the width of the type or more is undefined in C++, so such positions read as 0.
    if (bit < 0 || bit >= static_cast<long>(sizeof(long) * 8)) return 0;
    // The cast to unsigned makes the shift bring in zeros for a negative word as well. Word 5 is
    // binary 101, so bit 2 gives 1 and bit 1 gives 0.
    return static_cast<long>((static_cast<unsigned long>(word) >> bit) & 1UL);
}

long write_bit(long *word, long bit, long value) {
    // An out-of-range position leaves the word unchanged and returns 0, the same result as for a
    // bit that was clear.
    if (bit < 0 || bit >= static_cast<long>(sizeof(long) * 8)) return 0;
    const long prev = check_bit(*word, bit);
    unsigned long w = static_cast<unsigned long>(*word);
    // Only the value 1 sets the bit; 0 and every other value clear it.
    if (value == 1)
        w |= 1UL << bit;
    else
        w &= ~(1UL << bit);
    *word = static_cast<long>(w);
    return prev;
}

} // namespace kelvo::err
