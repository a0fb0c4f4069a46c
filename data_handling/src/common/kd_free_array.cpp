/* Release of arrays and texts handed to callers (malloc'd by the readers and KF). */
#include "kelvo_data_handling.h"

#include <cstdlib>

extern "C" void kd_free_array(void *pointer_address) {
    void **p = static_cast<void **>(pointer_address);
    if (p && *p) {
        std::free(*p);
        *p = nullptr;
    }
}
