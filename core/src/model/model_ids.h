/* Function IDs and error codes of the model-id functions. */
#ifndef KL_MODEL_IDS_H
#define KL_MODEL_IDS_H

namespace kelvo::kl {

namespace model_init { // kl_model_init
inline constexpr long kId = 160;
enum Code : long { kAlreadyInit = 0, kMemory = 1, kWrongChoice = 2, kCount };
} // namespace model_init

namespace model_close { // kl_model_close
inline constexpr long kId = 161;
enum Code : long { kNotClosable = 0, kCount };
} // namespace model_close

} // namespace kelvo::kl

#endif
