/* Message texts of the orbit numbering. */
#include "error/ko_err_tables.h"
#include "number/number_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// Relies on adjacent literals being joined, so f must be a string literal: KO_E("f") "x" yields
// "KELVO_ORBIT >>> ERROR in f: x".
#define KO_E(f) "KELVO_ORBIT >>> ERROR in " f ": "

// changes_of returns 0 or 1, which is stored directly as the error code, so kNotInit and
// kWrongMode must keep those values in all three families. Here kWrongMode also reports a
// governing change whose cycle length or repeat cycle is below 1.
constexpr MsgEntry rel_from_abs_texts[] = {
    {-1, kNone, KO_E("ko_orbit_rel_from_abs") "Orbit Id. is not initialised.",
     orbit_rel_from_abs::kNotInit},
    {-1, kNone,
     KO_E("ko_orbit_rel_from_abs") "The relative orbit could not be computed with the current "
                                   "orbit initialization.",
     orbit_rel_from_abs::kWrongMode},
    {-1, kNone, KO_E("ko_orbit_rel_from_abs") "Wrong input orbit number",
     orbit_rel_from_abs::kWrongOrbit},
};
static_assert(std::size(rel_from_abs_texts) == orbit_rel_from_abs::kCount);

// kWrongInput also covers null arguments and a computed absolute orbit above INT32_MAX.
constexpr MsgEntry abs_from_rel_texts[] = {
    {-1, kNone, KO_E("ko_orbit_abs_from_rel") "Orbit Id. is not initialised.",
     orbit_abs_from_rel::kNotInit},
    {-1, kNone,
     KO_E("ko_orbit_abs_from_rel") "The orbit numbers could not be computed with the current "
                                   "orbit initialization.",
     orbit_abs_from_rel::kWrongMode},
    {-1, kNone, KO_E("ko_orbit_abs_from_rel") "Wrong input relative orbit and/or cycle.",
     orbit_abs_from_rel::kWrongInput},
};
static_assert(std::size(abs_from_rel_texts) == orbit_abs_from_rel::kCount);

// kWrongPhase covers a gap too: with changes in phases 1 and 3, asking for phase 2 gets this text.
constexpr MsgEntry abs_from_phase_texts[] = {
    {-1, kNone, KO_E("ko_orbit_abs_from_phase") "Orbit Id. is not initialised.",
     orbit_abs_from_phase::kNotInit},
    {-1, kNone,
     KO_E("ko_orbit_abs_from_phase") "The orbit numbers could not be computed with the current "
                                     "orbit initialization.",
     orbit_abs_from_phase::kWrongMode},
    {-1, kNone, KO_E("ko_orbit_abs_from_phase") "Wrong input phase number.",
     orbit_abs_from_phase::kWrongPhase},
};
static_assert(std::size(abs_from_phase_texts) == orbit_abs_from_phase::kCount);

#undef KO_E

} // namespace

// Each id is paired with its own table; a swapped pair would still compile, as the asserts compare
// only sizes.
const err::FuncTexts ko_texts_number[] = {
    texts(orbit_rel_from_abs::kId, rel_from_abs_texts),
    texts(orbit_abs_from_rel::kId, abs_from_rel_texts),
    texts(orbit_abs_from_phase::kId, abs_from_phase_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
