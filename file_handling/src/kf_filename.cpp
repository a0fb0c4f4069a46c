// File names: composing a name from mission, class, type, instance and
// extension, splitting it again, and the satellite-id lookups.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "kf_mission_tables.h"
#include "kf_private.h"

namespace {

constexpr size_t kMaxClass = 4;
constexpr size_t kMaxType = 10;
constexpr size_t kMaxInstance = 42;

// Looks the id up in the writer codes alone, so an id known just to the reader-only table gets the
// unknown code. kf_create_filename puts no separator between this text and the class, so an
// underscore there has to come from the code itself.
const char *mission_code(long sat_id) {
    for (const auto &row : kf_tables::writer_codes())
        if (row.sat_id == sat_id) return row.code;
    return kf_tables::unknown_code();
}

// The dot is part of the returned text. An unlisted type gives an empty string, so the name then
// simply ends with the instance id instead of failing.
const char *extension(long type) {
    switch (type) {
    case KF_EKF_FILE:
        return ".EKF";
    case KF_ROF_FILE:
        return ".ROF";
    case KF_HDR_FILE:
        return ".HDR";
    case KF_DBL_FILE:
        return ".DBL";
    default:
        return "";
    }
}

// The satellite id of a mission code given without its underscore; 0 when unknown.
long sat_id_of_code(const std::string &code) {
    // Writer codes are searched before the reader-only ones, and the first match wins. Reading
    // therefore accepts codes that mission_code does not produce.
    for (const auto &table : {kf_tables::writer_codes(), kf_tables::reader_only_codes()})
        for (const auto &row : table) {
            std::string c = row.code;
            // Drops one trailing underscore, because splitting the name at underscores has already
            // removed it from the code being compared. The empty test comes first since back() on
            // an empty string is undefined.
            if (!c.empty() && c.back() == '_') c.pop_back();
            if (c == code) return row.sat_id;
        }
    return 0;
}

// Exact, case-sensitive search. A null name and an unknown name both give 0, so callers cannot
// tell the two apart.
long id_from_table(kf_tables::Span<kf_tables::SatelliteName> table, const char *name) {
    if (name == nullptr) return 0;
    for (const auto &row : table)
        if (std::strcmp(row.name, name) == 0) return row.sat_id;
    return 0;
}

// Bounded copy into a caller buffer; false when the text does not fit.
bool copy_out(const std::string &text, char *buffer, long size) {
    // Testing size < 1 first keeps a negative size from turning into a huge size_t in the cast.
    // The >= leaves room for the terminator: a 4-character class needs a size of at least 5. On
    // false the buffer is left untouched.
    if (size < 1 || text.size() >= static_cast<size_t>(size)) return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

} // namespace

extern "C" {

// Checks the arguments one by one, each pointer before its text is measured, then formats into a
// local buffer and copies the result out. If any of these checks fails, file_name is not written.
void kf_create_filename(long *sat_id, const char *file_class, const char *file_type,
                        const char *instance_id, long *file_extension_type, char *file_name,
                        long *status) {
    static const char *const fn = "kf_create_filename";
    long dummy;
    // A caller may pass a null status; the local variable then takes the codes so that the code
    // below can write through status without further tests.
    if (status == nullptr) status = &dummy;
    *status = 0;
    if (sat_id == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument satellite id is NULL",
                  fn);
        return;
    }
    if (file_class == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument file_class is NULL",
                  fn);
        return;
    }
    // Too long a text is refused with a warning code rather than cut, and the function still
    // returns without a name. The same holds for the type and the instance id.
    if (std::strlen(file_class) > kMaxClass) {
        KF_REPORT(status, KF_WARN_LENGTH_EXCEEDED,
                  "\n\tFunction: %s. Input argument maximum length exceeded", fn);
        return;
    }
    if (file_type == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument file_type is NULL",
                  fn);
        return;
    }
    if (std::strlen(file_type) > kMaxType) {
        KF_REPORT(status, KF_WARN_LENGTH_EXCEEDED,
                  "\n\tFunction: %s. Input argument maximum length exceeded", fn);
        return;
    }
    if (instance_id == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument instance_id is NULL",
                  fn);
        return;
    }
    if (std::strlen(instance_id) > kMaxInstance) {
        KF_REPORT(status, KF_WARN_LENGTH_EXCEEDED,
                  "\n\tFunction: %s. Input argument maximum length exceeded", fn);
        return;
    }
    if (file_extension_type == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT,
                  "\n\tFunction: %s. Input argument file_extension_type is NULL", fn);
        return;
    }
    if (file_name == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return;
    }
    // At most 4 + 4 + 1 + 10 + 1 + 42 + 4 = 66 characters: the checks above bound the
    // name by the documented buffer of KF_FILENAME_BUFFER_SIZE (67).
    char name[KF_FILENAME_BUFFER_SIZE];
    // Only an empty class is replaced, by XXXX. With class "", type "AUX_ORBRES", instance
    // "A_0001" and the EKF type, the mission code is followed by "XXXX_AUX_ORBRES_A_0001.EKF".
    const int n = std::snprintf(name, sizeof name, "%s%s_%s_%s%s", mission_code(*sat_id),
                                file_class[0] == '\0' ? "XXXX" : file_class, file_type, instance_id,
                                extension(*file_extension_type));
    if (n < 0) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s", fn);
        return;
    }
    // Copies by the length actually stored, not by n, which snprintf gives as the length the full
    // text would have needed.
    std::memcpy(file_name, name, std::strlen(name) + 1);
    // This test comes after the copy, so a caller that gets the too-long error still finds the
    // composed name in file_name.
    if (n > KF_MAX_FILENAME_LENGTH)
        KF_REPORT(status, KF_ERR_FILENAME_TOO_LONG, "\n\tFunction: %s. The filename is too long",
                  fn);
}

// Splits the name at underscores and fills the outputs from left to right. A name with too few
// parts is no error: the function returns with status 0 and the outputs for the absent parts keep
// what they held. Outputs written before a later failure stay written too.
void kf_read_filename_items(const char *file_name, long *sat_id, char *file_class,
                            long file_class_size, char *file_type, long file_type_size,
                            char *instance_id, long instance_id_size, long *status) {
    static const char *const fn = "kf_read_filename_items";
    long dummy;
    if (status == nullptr) status = &dummy;
    *status = 0;
    if (file_name == nullptr || sat_id == nullptr || file_class == nullptr ||
        file_type == nullptr || instance_id == nullptr) {
        KF_REPORT(status, KF_ERR_ARGUMENT, "\n\tFunction: %s. Input argument is NULL", fn);
        return;
    }
    if (std::strlen(file_name) > static_cast<size_t>(KF_MAX_FILENAME_LENGTH)) {
        KF_REPORT(status, KF_ERR_FILENAME_TOO_LONG, "\n\tFunction: %s. The filename is too long",
                  fn);
        return;
    }
    try {
        const std::vector<std::string> parts = kf_split_tokens(file_name, "_");
        if (parts.empty()) return;
        *sat_id = sat_id_of_code(parts[0]);
        // An unknown mission code has already set *sat_id to 0 without an error, so callers have
        // to test the id as well as the status.
        if (parts.size() < 2) return;
        if (!copy_out(parts[1], file_class, file_class_size)) {
            KF_REPORT(status, KF_ERR_ARGUMENT,
                      "\n\tFunction: %s. The file class does not fit its buffer", fn);
            return;
        }
        if (parts.size() < 3) return;
        // The type: the third part, joined with the fourth when the two make exactly
        // the 10 characters of a type such as "AUX_ORBRES".
        size_t next = 3;
        // "AUX" and "ORBRES" give 3 + 1 + 6 = 10 and are joined, while "ABC" and "0001" give 8 and
        // stay apart. The test looks at lengths only, so the first part of an instance id can be
        // joined to a short type if the sum happens to be 10.
        std::string type = parts[2];
        if (type.size() < kMaxType && parts.size() > 3 &&
            type.size() + 1 + parts[3].size() == kMaxType) {
            type += "_" + parts[3];
            // The instance id starts one part later when the fourth part was used up by the type.
            next = 4;
        }
        if (!copy_out(type, file_type, file_type_size)) {
            KF_REPORT(status, KF_ERR_ARGUMENT,
                      "\n\tFunction: %s. The file type does not fit its buffer", fn);
            return;
        }
        if (parts.size() <= next) return;
        // Puts back the underscores that splitting removed, so an instance id may contain them. An
        // extension is not cut off: it stays at the end of the last part.
        std::string instance = parts[next];
        for (size_t i = next + 1; i < parts.size(); ++i)
            instance += "_" + parts[i];
        if (!copy_out(instance, instance_id, instance_id_size))
            KF_REPORT(status, KF_ERR_ARGUMENT,
                      "\n\tFunction: %s. The instance id does not fit its buffer", fn);
    } catch (const std::bad_alloc &) {
        // The strings and the vector can throw; the exception is turned into a status here so that
        // it does not leave a function with C linkage.
        KF_REPORT(status, KF_ERR_MEMORY, "\n\tFunction: %s", fn);
    }
}

// The answer is the return value, 0 for a listed id and 4 for any other; no status is set.
long kf_check_satellite_id(long sat_id) {
    for (long id : kf_tables::checked_ids())
        if (id == sat_id) return 0;
    return 4;
}

long kf_satellite_id_from_name(const char *name) {
    return id_from_table(kf_tables::names(), name);
}

// Differs from kf_satellite_id_from_name only in the table searched. The argument is not converted
// to upper case, so it must already be spelled as in that table.
long kf_satellite_id_from_upper_name(const char *name) {
    return id_from_table(kf_tables::upper_names(), name);
}

} // extern "C"
