/* Message texts of the mean-Keplerian model. Codes that no function stores
 * carry the error machinery's own form. */
#include "error/ko_err_tables.h"
#include "mko/mko_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// Rows follow the order of the enum and each repeats its code. The leading number is -1 for an
// error and 1 for a warning, and has to agree with the wording of the text.
constexpr MsgEntry init_mko_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_KELVO_Init_MKO: Error code 0", init_mko::kUnused0},
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_KELVO_Init_MKO: Error computing initial keplerian elements",
     init_mko::kElements},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_KELVO_Init_MKO: Ascending node solution not valid",
     init_mko::kNodeSolution},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_KELVO_Init_MKO: Error computing initial acceleration",
     init_mko::kAcceleration},
    {1, kNone,
     "KELVO_ORBIT >>> WARNING in KO_KELVO_Init_MKO: Initialization vector too far from ascending "
     "node",
     init_mko::kFarFromNode},
    {1, kNone,
     "KELVO_ORBIT >>> WARNING in KO_KELVO_Init_MKO: Ascending node iteration not converged",
     init_mko::kNotConverged},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_KELVO_Init_MKO: Error code 6", init_mko::kUnused6},
};
// Codes 0 to 6 make kCount 7, so a code added without its text stops the build. Only the count is
// compared: two swapped rows would still compile.
static_assert(std::size(init_mko_texts) == init_mko::kCount);

constexpr MsgEntry predict_mko_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_KELVO_Predict_MKO: Error code 0",
     predict_mko::kUnused0},
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_KELVO_Predict_MKO: Error propagating initial state vector",
     predict_mko::kPropagate},
};
// Two codes, two rows; a new code goes before kCount so that this check takes it in.
static_assert(std::size(predict_mko_texts) == predict_mko::kCount);

} // namespace

// The last row, with id -1 and no texts, marks the end of the list, so new functions go above it.
const err::FuncTexts ko_texts_mko[] = {
    texts(init_mko::kId, init_mko_texts),
    texts(predict_mko::kId, predict_mko_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
