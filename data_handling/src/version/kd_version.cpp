/* Release string and compatibility check of the data-handling library. */
#include "kd_version.h"

#include "kelvo_file_handling.h"

#include <cstdio>
#include <cstring>

namespace {

// Holds this library's release string and decides whether a given file handling release is among
// those it accepts. KD_Check_version_against loads the compatibility rows into a list, builds the
// row that the given release would need and searches the list for it.
// kd_check_version_compatibility runs the same check on the string that the file handling library
// reports. The verdict is 0 or -1, and the releases, with the accepted ones on a mismatch, go to
// standard output.
constexpr const char kVersion[] = "KD_VERS_4.23";
/* The release number follows "KD_VERS_". */
constexpr std::size_t kReleaseOffset = 8;

/* Compatibility table: the accepted releases of other modules, then this
 * module's own entry, which ends the part listing other modules. */
constexpr const char *kCompatRows[] = {
    "KD_KF_COMPAT_4.23",
    "KD_KD_COMPAT_4.23",
};

/* Per module of the check: 0 file handling, 1 data handling; the rows after them
 * name the other modules of the suite. */
struct ModuleNames {
    const char *library;
    const char *prefix;
    // Follows the prefix of the module doing the check, so "KD_" and "KF_COMPAT_" make the start
    // of a "KD_KF_COMPAT_" row.
    const char *compat_prefix;
};
// kFileHandling and kDataHandling index this table, so its first two entries must keep their
// places.
constexpr ModuleNames kModules[] = {
    {"kelvo_file_handling", "KF_", "KF_COMPAT_"}, {"kelvo_data_handling", "KD_", "KD_COMPAT_"},
    {"kelvo_lib", "KL_", "KL_COMPAT_"},           {"kelvo_orbit", "KO_", "KO_COMPAT_"},
    {"kelvo_pointing", "KP_", "KP_COMPAT_"},      {"kelvo_visibility", "KV_", "KV_COMPAT_"},
};
constexpr int kFileHandling = 0;
constexpr int kDataHandling = 1;

long row_equals(const void *element, const void *key) {
    return kf_version_strings_equal(static_cast<const char *>(element),
                                    static_cast<const char *>(key));
}

} // namespace

extern "C" {

// The caller's buffer must hold 13 bytes, the 12 characters of kVersion and the terminator. A null
// pointer is ignored.
void kd_copy_version_string(char *version) {
    if (!version) return;
    std::memcpy(version, kVersion, sizeof kVersion);
}

void kd_load_compat_list(kd_list *list) {
    for (const char *row : kCompatRows) {
        // The module's own row ends the loading, so a row for another module must stand before it
        // in kCompatRows.
        if (std::strstr(row, "KD_KD_COMPAT") != nullptr) break;
        char element[KD_COMPAT_ROW_SIZE] = {};
        std::strncpy(element, row, sizeof element - 1);
        KD_List_append(list, element);
    }
}

long kd_check_version_compatibility(void) {
    char kf_version[KF_VERSION_STRING_SIZE + 1] = {};
    kf_copy_version_string(kf_version);
    return KD_Check_version_against(kf_version);
}

long KD_Check_version_against(const char *kf_version) {
    char kd_version[KD_VERSION_STRING_SIZE] = {};
    kd_copy_version_string(kd_version);
    // A string of eight characters or fewer has no release part, and adding the offset could point
    // beyond its terminator.
    const char *kf_release =
        std::strlen(kf_version) > kReleaseOffset ? kf_version + kReleaseOffset : "";
    const char *kd_release = kd_version + kReleaseOffset;

    std::printf("\nCurrent Roraz Kelvo KLS libraries:\n");
    std::printf("------------------------------------ \n");
    std::printf("%s version = %s\n", kModules[kFileHandling].library, kf_release);
    std::printf("%s version = %s\n", kModules[kDataHandling].library, kd_release);

    kd_list list;
    KD_List_init(&list, KD_COMPAT_ROW_SIZE);
    kd_load_compat_list(&list);

    char key[KD_COMPAT_ROW_SIZE] = {};
    // Release "4.23" gives the key "KD_KF_COMPAT_4.23", which equals the first row, so the result
    // stays 0.
    std::snprintf(key, sizeof key, "%s%s%s", kModules[kDataHandling].prefix,
                  kModules[kFileHandling].compat_prefix, kf_release);
    long result = 0;
    if (KD_List_find_data(&list, key, row_equals) == nullptr) {
        std::printf("Current version of %s is not compatible with %s (It should be one of the "
                    "following versions:",
                    kModules[kDataHandling].library, kModules[kFileHandling].library);
        char lead[KD_COMPAT_ROW_SIZE]; /* "KD_KF_COMPAT_" */
        std::snprintf(lead, sizeof lead, "%s%s", kModules[kDataHandling].prefix,
                      kModules[kFileHandling].compat_prefix);
        const std::size_t lead_len = std::strlen(lead);
        bool first = true;
        for (kd_list_node *n = KD_List_first(&list); n != nullptr; n = KD_List_next(n)) {
            const char *row = static_cast<const char *>(KD_List_data(n));
            // Skipping the 13 characters of the lead leaves just the release, such as "4.23", to
            // print.
            if (std::strncmp(row, lead, lead_len) == 0)
                std::printf(first ? " %s" : ", %s", row + lead_len);
            first = false;
        }
        std::printf(") \n");
        result = -1;
    }
    // Reached on both outcomes, and only after the loop above has finished with the nodes.
    KD_List_clear(&list);
    return result;
}

} // extern "C"
