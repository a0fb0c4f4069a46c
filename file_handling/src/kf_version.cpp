// Version and compatibility of the module.
#include <cstdio>
#include <cstring>

#include "kf_private.h"

namespace {

constexpr const char kVersion[] = "KF_VERS_4.23";
constexpr const char kLibraryName[] = "kelvo_file_handling";
// Rows of 100 characters; the module's list holds its own entry only.
constexpr char kCompat[][100] = {"KF_KF_COMPAT_4.23"};
static_assert(sizeof kVersion == KF_VERSION_STRING_SIZE, "version string and its buffer");

} // namespace

extern "C" {

void kf_copy_version_string(char *version) {
    if (version == nullptr) return;
    std::memcpy(version, kVersion, sizeof kVersion);
}

void kf_print_version(void) {
    std::printf("\nCurrent Roraz Kelvo KLS libraries:\n");
    std::printf("------------------------------------ \n");
    // The release number starts after the eighth character ("KF_VERS_").
    std::printf("%s version = %s\n", kLibraryName, kVersion + 8);
}

long kf_version_strings_equal(const char *a, const char *b) {
    if (a == nullptr || b == nullptr) return 0;
    return std::strcmp(a, b) == 0 ? 1 : 0;
}

const char *kf_find_compat_string(void) {
    for (const auto &row : kCompat)
        if (std::strstr(row, "KF_KF_COMPAT") != nullptr) return row;
    return nullptr;
}

} // extern "C"
