/* Message texts of the orbit id from one state vector. */
#include "cart_init/cart_init_ids.h"
#include "error/ko_err_tables.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

/* The nine codes that the two doors share, texts under the door's name. */
namespace ci = orbit_cart_init;
// clang-format off
#define KO_CART_INIT_TEXTS(P)                                                                      \
    {-1, kNone, P "Wrong Satellite Id.", ci::kWrongSatId},                                         \
    {-1, kNone, P "Geostationary satellite currently not supported for this function.",            \
     ci::kGeoSatellite},                                                                           \
    {-1, kNone, P "Wrong input flag.", ci::kWrongTimeRef},                                         \
    {-1, kNone, P "Input Time Id. is not initialized.", ci::kTimeIdNotInit},                       \
    {-1, kNone, P "Orbit Id is already initialized.", ci::kOrbitIdInit},                           \
    {-1, kNone, P "Time conversion error.", ci::kTimeConversion},                                  \
    {-1, kNone, P "Time out of limits.", ci::kTimeRange},                                          \
    {-1, kNone, P "Memory allocation error.", ci::kMemory},                                        \
    {-1, kNone, P "Propagation cannot be initialised", ci::kPropagation}
// clang-format on

constexpr MsgEntry cart_init_texts[] = {
    KO_CART_INIT_TEXTS("KELVO_ORBIT >>> ERROR in ko_orbit_cart_init: "),
};
// Only the number of rows is compared, nine here for codes 0 to 8: a code added before kCount
// without a text stops the build, but two rows with the same code would still pass.
static_assert(std::size(cart_init_texts) == ci::kCount);

// A macro and not a constant, since the prefix joins each text by literal concatenation, which
// needs string literals on both sides.
#define KO_CP "KELVO_ORBIT >>> ERROR in ko_orbit_cart_init_precise: "
namespace cp = orbit_cart_init_precise;
// The shared rows bring codes 0 to 8 and the last row adds kBadConfig, which takes the value of
// the shared kCount, 9.
constexpr MsgEntry cart_init_precise_texts[] = {
    KO_CART_INIT_TEXTS(KO_CP),
    {-1, kNone, KO_CP "Wrong precise propagation configuration.", cp::kBadConfig},
};
// Ten rows; a tenth shared code would move kBadConfig to 10 and this count to 11 by itself.
static_assert(std::size(cart_init_precise_texts) == cp::kCount);
#undef KO_CP
#undef KO_CART_INIT_TEXTS

#define KO_CO "KELVO_ORBIT >>> ERROR in KO_Orbit_cart_init_common_output: "
namespace co = cart_common_output;
// These codes have their own numbering: kMemory is 1 here but 7 in the shared list, so rows must
// take their codes from co.
constexpr MsgEntry common_output_texts[] = {
    {-1, kNone, KO_CO "Time conversion error.", co::kTimeConversion},
    {-1, kNone, KO_CO "Memory allocation error.", co::kMemory},
    {-1, kNone, KO_CO "Propagation cannot be initialised", co::kPropagation},
};
static_assert(std::size(common_output_texts) == co::kCount);
#undef KO_CO

} // namespace

// One row per function ID (8, 9 and 153); the row with ID -1 and no texts ends the list, so new
// functions go before it.
const err::FuncTexts ko_texts_cart_init[] = {
    texts(orbit_cart_init::kId, cart_init_texts),
    texts(orbit_cart_init_precise::kId, cart_init_precise_texts),
    texts(cart_common_output::kId, common_output_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
