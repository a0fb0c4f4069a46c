/* Memory exhaustion inside an internal function of the core library, reported
 * through its error structure instead of as an exception: no C++ exception may
 * leave a function of the C interface. C++ only. */
#ifndef KL_MEMORY_GUARD_H
#define KL_MEMORY_GUARD_H

#include "kl_err.h"

#include <new>

namespace kelvo::kl {

/* Runs body() and returns its status; when a container inside it cannot grow,
 * sets the error structure up afresh for the function ID, stores its memory code
 * and returns -1. */
template <class Body>
long memory_guard(long id, long memory_code, kl_err_struct *err, Body &&body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc &) {
        kl_err_data ctx;
        KL_Init_err_data(id, err, nullptr, 0, &ctx);
        KL_Store_function_error(&ctx, memory_code, nullptr);
        return -1;
    }
}

} // namespace kelvo::kl

#endif
