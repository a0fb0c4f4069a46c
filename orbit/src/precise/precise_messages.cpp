/* Message texts of the precise-propagation configuration. */
#include "error/ko_err_tables.h"
#include "precise/precise_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// Supplies the texts for the codes stored by the precise configuration check and for the
// configuration call, and lists both tables under their function ids. Every row here has severity
// -1, as neither table holds a warning.
#define KO_E_CP "KELVO_ORBIT >>> ERROR in KO_Check_Precise_propag_inputs: "
constexpr MsgEntry check_precise_texts[] = {
    {-1, kNone, KO_E_CP "Incorrect user flag.", check_precise_inputs::kUserFlag},
    {-1, kNone, KO_E_CP "Model path cannot be empty", check_precise_inputs::kModelPath},
    {-1, kNone, KO_E_CP "Incorrect contribution flag.", check_precise_inputs::kForceFlag},
    {-1, kNone, KO_E_CP "Time step cannot be zero or negative.", check_precise_inputs::kStep},
    {-1, kNone, KO_E_CP "Gravity file cannot be empty.", check_precise_inputs::kGravityFile},
    {-1, kNone, KO_E_CP "Gravity degree and order must be positive.",
     check_precise_inputs::kDegreeOrder},
    {-1, kNone, KO_E_CP "Incorrect SGA flag.", check_precise_inputs::kSgaFlag},
    {-1, kNone, KO_E_CP "SGA params cannot be negative.", check_precise_inputs::kSgaParams},
    {-1, kNone, KO_E_CP "SGA files cannot be empty when sga_flag==KD_SGA_READ_VALUES_FROM_FILE",
     check_precise_inputs::kSgaFiles},
    {-1, kNone, KO_E_CP "S/C mass cannot be negative.", check_precise_inputs::kMass},
    {-1, kNone, KO_E_CP "S/C areas cannot be negative.", check_precise_inputs::kAreas},
    {-1, kNone, KO_E_CP "S/C coefficients cannot be negative.",
     check_precise_inputs::kCoefficients},
};
#undef KO_E_CP
// Codes 0 to 11 need twelve rows; a new code without a text fails here at compile time.
static_assert(std::size(check_precise_texts) == check_precise_inputs::kCount);

// The code list has just this one placeholder, and its row keeps the table from being empty, which
// a C++ array cannot be.
constexpr MsgEntry propag_config_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in ko_propag_config: Error code 0", propag_config::kUnused0},
};
static_assert(std::size(propag_config_texts) == propag_config::kCount);

} // namespace

// A new table must be added before the row with id -1, which closes the list.
const err::FuncTexts ko_texts_precise[] = {
    texts(check_precise_inputs::kId, check_precise_texts),
    texts(propag_config::kId, propag_config_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
