// Status codes and their texts (Part 2.101), the report record, the verbose switch
// and the libxml2 message hook.
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "kf_private.h"

namespace {

// Rows -38 to 0, indexed by -code (transcribed from the table of Part 2.101).
constexpr const char *kErrorTexts[] = {
    "KF: Everything is OK",
    "KF: Unknown error code",
    "KF: Generic error",
    "KF: Argument passed is NULL or out of range",
    "KF: Error while parsing a file",
    "KF: Error when trying to get the root element",
    "KF: Error when asking for memory",
    "KF: No XML document has been parsed or created",
    "KF: No element requested",
    "KF: Current node is not an element",
    "KF: The root node is NULL",
    "KF: No element found",
    "KF: Unable to convert to long type",
    "KF: Unable to convert to double type",
    "KF: The value returned is out of range",
    "KF: The element requested does not have attributes",
    "KF: The element requested is not a terminal node",
    "KF: Path length exceeds the maximum allowed",
    "KF: Path node name exceeds the maximum allowed",
    "KF: The maximum number of files has been reached. It is not possible to open more files",
    "KF: The current node is NULL",
    "KF: File descriptor out of range",
    "KF: Error when creating a new XML document",
    "KF: Root element already exists",
    "KF: Unable to create an element node",
    "KF: Unable to add a sibling node",
    "KF: Unable to remove an element node",
    "KF: Printing format provided is not valid",
    "KF: Unable to read an item. Invalid file format",
    "KF: Unable to save XML document into disk",
    "KF: The given path is not for an array",
    "KF: The element has no value",
    "KF: The header file contains unwanted tags",
    "KF: The file is not EKF or HDR type and must not contain any Header",
    "KF: The element is not a Header element and cannot be added",
    "KF: The filename is too long",
    "KF: The requested value has not been found",
    "KF: Could not lock other running threads",
    "KF: Could not unlock other blocked threads",
};
constexpr long kLowestError = -38;
static_assert(sizeof(kErrorTexts) / sizeof(kErrorTexts[0]) == 39, "rows -38 to 0");

// Warning rows 1 to 4, indexed by code - 1.
constexpr const char *kWarningTexts[] = {
    "KF: The path goes up too much. Root already reached",
    "KF: Element or value length exceeds the maximum allowed",
    "KF: Generic warning",
    "KF: Header already exists",
};
constexpr long kHighestWarning = 4;

// A plain flag in the specification; atomic here so that concurrent readers are
// well defined.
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

const char *kf_status_text(long code) {
    if (code >= kLowestError && code <= 0) return kErrorTexts[-code];
    if (code >= 1 && code <= kHighestWarning) return kWarningTexts[code - 1];
    return kErrorTexts[1];
}

void kf_error_clear(kf_error *err) {
    err->code = 0;
    err->text[0] = '\0';
    err->length = 0;
}

void kf_error_text(kf_error *err, long code) {
    const bool known = (code >= kLowestError && code <= kHighestWarning);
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
