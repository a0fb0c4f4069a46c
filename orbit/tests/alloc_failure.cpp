// Memory exhaustion on demand in the orbit test binary: the core tests'
// replacement of the global operator new (see core/tests/alloc_failure.h).
#include "../../core/tests/alloc_failure.cpp"
