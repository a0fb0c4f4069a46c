/* Message texts of the orbit scenario orbit ids. */
#include "error/ko_err_tables.h"
#include "global_osf/global_osf_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

// Joined to the texts as adjacent literals. The time correlation row spells out its own prefix
// because it says WARNING.
#define KO_LG "KELVO_ORBIT >>> ERROR in KO_Load_global_osf: "
namespace lg = load_global_osf;
// Rows follow the order of the enum, codes 0 to 5. The sign marks error or warning, and kText goes
// with the one text that has a %s to fill.
constexpr MsgEntry load_texts[] = {
    {-1, kNone, KO_LG "Empty filename but no file was read before", lg::kEmptyFileName},
    {-1, kText, KO_LG "Could not read the OSF file: %s", lg::kReadFile},
    {-1, kNone, KO_LG "Memory allocation error", lg::kMemory},
    {-1, kNone, KO_LG "Could not calculate the accurate ANX data", lg::kAnxData},
    {+1, kNone,
     "KELVO_ORBIT >>> WARNING in KO_Load_global_osf: Time correlations of time id and OSF are "
     "not compatible.",
     lg::kTimeCorr},
    {-1, kNone, KO_LG "Error recomputing times of orbital records", lg::kRecompute},
};
// Catches a code added without its text, or the reverse, but not rows in the wrong order.
static_assert(std::size(load_texts) == lg::kCount);
#undef KO_LG

constexpr MsgEntry orbit_info_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Orbit_info: Absolute orbit out of OSF ranges",
     orbit_info_osf::kOutOfRange},
};
static_assert(std::size(orbit_info_texts) == orbit_info_osf::kCount);

} // namespace

// The row with ID -1 and a null table closes the list.
const err::FuncTexts ko_texts_global_osf[] = {
    texts(load_global_osf::kId, load_texts),
    texts(orbit_info_osf::kId, orbit_info_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
