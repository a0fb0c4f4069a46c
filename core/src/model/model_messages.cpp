/* Message texts of the model-id functions of the KELVO_LIB module. */
#include "error/kl_err_tables.h"
#include "model/model_ids.h"

#include <iterator>

namespace kelvo::kl {

using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

// Pairs the error codes of kl_model_init and kl_model_close with their texts and gathers both sets
// in kl_texts_model under the function ids. KL_E joins the common prefix to each text as adjacent
// string literals.
#define KL_E(fn) "KELVO_LIB >>> ERROR in " fn ": "

constexpr MsgEntry init_texts[] = {
    {-1, kNone, KL_E("kl_model_init") "Model ID is already initialised", model_init::kAlreadyInit},
    {-1, kNone, KL_E("kl_model_init") "Memory allocation error", model_init::kMemory},
    {-1, kText, KL_E("kl_model_init") "Wrong enumeration value for %s model",
     model_init::kWrongChoice},
};
// Stops the build when a code is added without a text; it compares the counts only, not which code
// each row carries.
static_assert(std::size(init_texts) == model_init::kCount);

constexpr MsgEntry close_texts[] = {
    {-1, kNone,
     KL_E("kl_model_close") "The Model Id is not initialized or it could be in use by another "
                            "Id.",
     model_close::kNotClosable},
};
static_assert(std::size(close_texts) == model_close::kCount);

#undef KL_E

} // namespace

const err::FuncTexts kl_texts_model[] = {
    texts(model_init::kId, init_texts),
    texts(model_close::kId, close_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kl
