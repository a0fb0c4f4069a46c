// The report record, the verbose switch and the libxml2 message hook.
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "kf_private.h"

namespace {

// Read without a lock from every thread; atomic so that those reads are well defined.
std::atomic<int> g_verbose{0};

void error_vappend(kf_error *err, const char *format, va_list args) {
    if (format == nullptr) return;
    const long room = 511 - err->length;
    if (room <= 0) return;
    char detail[512];
    const int n = std::vsnprintf(detail, sizeof detail, format, args);
    // Appended only when the whole text stays under 512 characters.
    if (n < 0 || n > room) return;
    std::memcpy(err->text + err->length, detail, static_cast<size_t>(n) + 1);
    err->length += n;
}

} // namespace

void kf_error_clear(kf_error *err) {
    err->code = 0;
    err->text[0] = '\0';
    err->length = 0;
}

void kf_error_text(kf_error *err, long code) {
    const bool known = kf_status_known(code);
    err->code = known ? code : static_cast<long>(KF_ERR_UNKNOWN_CODE);
    const char *text = kf_status_text(code);
    const size_t n = std::strlen(text);
    std::memcpy(err->text, text, n + 1);
    err->length = static_cast<long>(n);
}

void kf_error_append(kf_error *err, const char *format, ...) {
    va_list args;
    va_start(args, format);
    error_vappend(err, format, args);
    va_end(args);
}

long kf_error_set(long *status, long code, bool detect, const char *format, ...) {
    kf_error err;
    kf_error_clear(&err);
    if (detect)
        kf_error_text(&err, code);
    else
        err.code = code;
    va_list args;
    va_start(args, format);
    error_vappend(&err, format, args);
    va_end(args);
    if (kf_is_verbose()) std::fprintf(stderr, "%s\n", err.text);
    if (status != nullptr) *status = code;
    return code;
}

long kf_pass(long *status, long code, const char *function) {
    return kf_error_set(status, code, false, "\n\tFunction: %s", function);
}

bool kf_is_verbose() {
    return g_verbose.load(std::memory_order_relaxed) != 0;
}

extern "C" {

void kf_verbose(void) {
    g_verbose.store(1, std::memory_order_relaxed);
}

void kf_silent(void) {
    g_verbose.store(0, std::memory_order_relaxed);
}

void kf_generic_error_printer(void *ctx, const char *format, ...) {
    (void)ctx;
    if (!kf_is_verbose() || format == nullptr) return;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // Bounded: a long libxml2 message is cut, never written past the buffer.
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return;
    std::fprintf(stderr, "%s", buffer);
}

} // extern "C"
