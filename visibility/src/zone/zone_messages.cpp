/* Message texts of the zone preparation. */
#include "error/kv_err_tables.h"
#include "zone/zone_ids.h"

#include <iterator>

namespace kelvo::kv {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// A macro because only string literals join at compile time; undefined again after the table.
#define E "KELVO_VISIBILITY >>> ERROR in KV_Zone_rec_conversion: "
constexpr MsgEntry conversion_texts[] = {
    {-1, kNone, E "Cannot process a zone with zero points", zone_rec_conversion::kNoPoints},
    {-1, kNone, E "Error allocating memory", zone_rec_conversion::kMemory},
};
// Compares counts only: a code added without its text stops the build, but a wrong order passes.
static_assert(std::size(conversion_texts) == zone_rec_conversion::kCount);
#undef E

} // namespace

const err::FuncTexts kv_texts_zone[] = {
    texts(zone_rec_conversion::kId, conversion_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kv
