/* Message texts of the orbital-change arithmetic. */
#include "error/ko_err_tables.h"
#include "osf/osf_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

constexpr MsgEntry compute_anx_time_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Compute_ANX_time: Error changing time reference",
     compute_anx_time::kTimeRefChange},
};
// The array size must equal kCount, so a code added to the enum without a text here, or a text
// without its code, stops the build.
static_assert(std::size(compute_anx_time_texts) == compute_anx_time::kCount);

} // namespace

// The entry with ID -1 and no texts stays last.
const err::FuncTexts ko_texts_osf[] = {
    texts(compute_anx_time::kId, compute_anx_time_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
