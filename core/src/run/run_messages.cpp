/* Message texts of the run functions of the KELVO_LIB module. */
#include "error/kl_err_tables.h"

namespace kelvo::kl {

using err::MsgEntry;
using err::texts;

const err::FuncTexts kl_texts_run[] = {
    {-1, nullptr, 0},
};

} // namespace kelvo::kl
