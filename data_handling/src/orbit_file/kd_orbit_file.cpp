/*
 * XML orbit files: lists of orbit state vectors (times in TAI, UTC and UT1,
 * absolute orbit, position in m, velocity in m/s, quality) read whole or within
 * a time or orbit window, with checks for repeated state vectors, time going
 * back, gaps and decreasing orbit numbers.
 */
#include "kd_common.h"
#include "kd_guards.h"
#include "kd_orbit_file.h"
#include "kd_osv.h"
#include "kelvo_data_handling.h"
#include "kelvo_file_handling.h"
#include "orbit_file_ids.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

namespace read_orbit_file = kelvo::kd::read_orbit_file;
namespace get_limits = kelvo::kd::get_limits;
namespace get_orbit_limits = kelvo::kd::get_orbit_limits;
namespace get_time_limits = kelvo::kd::get_time_limits;
namespace read_osv = kelvo::kd::read_osv;
namespace osv_time = kelvo::kd::osv_time;
namespace read_state_vector = kelvo::kd::read_state_vector;

// Opens an XML orbit file, turns the requested window into a range of 1-based OSV indices and
// reads that range into an array given to the caller. The reader takes the frame and time
// reference from the variable header, then calls KD_Get_limits_fpo_osv and KD_Read_osv. They all
// move one shared cursor in the parsed document, so the order of reads matters: a relative path
// holds only from the node that the step before left current. Inner failures are stored again by
// the calling level under a code of its own.
constexpr double kSameTime = 1.2e-11;              /* days, about 1.04 us */
constexpr double kCoarseGap = 0.10532407407407407; /* 9100 s in days */
constexpr double kStep330 = 0.0038194444444444443; /* 330 s */
constexpr double kStep300 = 0.003472222222222222;  /* 300 s */
constexpr double kStep1000 = 0.011574074074074073; /* 1000 s */
// Positions closer to the origin than this take the 330 s step, the others the 300 s and 1000 s
// pair (see KD_Osv_step_limits).
constexpr double kHighOrbitRadius = 2e7;           /* m */

struct FrameName {
    const char *name;
    long code;
};
// The match is exact and case-sensitive; the codes are not consecutive, so a table position cannot
// stand for a code.
constexpr FrameName kFrames[] = {
    {"BAR_MEAN_2000", 1},    {"HEL_MEAN_2000", 2},      {"GEO_MEAN_2000", 3}, {"MEAN_DATE", 4},
    {"TRUE_DATE", 5},        {"PSEUDO_RORAZ_FIXED", 6}, {"RORAZ_FIXED", 7},   {"BAR_MEAN_1950", 9},
    {"QUASI_MEAN_DATE", 12}, {"PSE_TRUE_DATE", 13},
};

/* A text that KF hands over, released on every exit. */
struct KfText {
    char *p = nullptr;
    KfText() = default;
    // A copy would free the same text a second time.
    KfText(const KfText &) = delete;
    KfText &operator=(const KfText &) = delete;
    ~KfText() { std::free(p); }
};

/* The parsed document, released on every exit. */
using Document = kelvo::kd::XmlDocument;

/* Message-text buffers of the limit functions and of the OSV reader: the error
 * structures borrow them, so they outlive the calls. */
thread_local char limits_msg[KD_OSV_MSG_SIZE];
thread_local char read_osv_msg[KD_OSV_MSG_SIZE];

// Stops at the terminator too, since it is not a digit, so a short text is not read past its end.
bool all_digits(const char *s, int n) {
    for (int k = 0; k < n; ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    return true;
}

// The n characters must have passed all_digits; nothing is checked here.
long digits(const char *s, int n) {
    long v = 0;
    for (int k = 0; k < n; ++k)
        v = 10 * v + (s[k] - '0');
    return v;
}

/* Day count since 2000-01-01 of a calendar date, exact from 1900-01-01 to
 * 2100-02-28 (the same integer formula as the general date reader). */
long day_number(long Y, long M, long D) {
    // 1 for January and February, 0 from March on: those two months count as the end of the
    // previous year, which puts the leap day last.
    const long a = (14 - M) / 12;
    // Years are counted from 1900. For 2000-01-01, a is 1 and y is 1999 - 1900 = 99. The last term
    // adds 100 only for years 0 to 49, where 2000 / (Y + 1951) is 1.
    const long y = (Y - a) - 1900 * (Y / 1900) + 100 * (2000 / (Y + 1951));
    // The integer divisions must truncate term by term. For 2000-01-01: 1 + 36159 - 36496 + 336 =
    // 0.
    return D + (1461 * y) / 4 - 36496 + (367 * (M - 2 + 12 * a)) / 12;
}

/* The date layout that orbit files use, "TTT=YYYY-MM-DDThh:mm:ss.uuuuuu" (or the
 * same without the "TTT=" tag), converted directly: the general date reader
 * tries up to twenty scanned layouts before it accepts this one, which dominates
 * the reading of large files. Gives exactly the general reader's result; any
 * other text goes to it. */
long proc_time(const char *text, double *t) {
    const char *d = text;
    // Each test stops the chain at a terminator, so text[3] is reached only when three characters
    // stand before it. The third may be a digit because of "UT1=".
    if (std::isalpha(static_cast<unsigned char>(text[0])) &&
        std::isalpha(static_cast<unsigned char>(text[1])) &&
        std::isalnum(static_cast<unsigned char>(text[2])) && text[3] == '=')
        d = text + 4;
    // The length test comes first so that the fixed positions, d[26] included, can be indexed. A
    // seventh decimal sends the text to the general reader, as only six are converted here.
    if (std::strlen(d) >= 26 && all_digits(d, 4) && d[4] == '-' && all_digits(d + 5, 2) &&
        d[7] == '-' && all_digits(d + 8, 2) && d[10] == 'T' && all_digits(d + 11, 2) &&
        d[13] == ':' && all_digits(d + 14, 2) && d[16] == ':' && all_digits(d + 17, 2) &&
        d[19] == '.' && all_digits(d + 20, 6) && !(d[26] >= '0' && d[26] <= '9')) {
        const long days = day_number(digits(d, 4), digits(d + 5, 2), digits(d + 8, 2));
        // Whole seconds and microseconds are divided separately below: 2000-01-02T12:00:00.500000
        // gives 1 day, 43200 / 86400 = 0.5, and 500000 / 8.64e10.
        const long seconds = 3600 * digits(d + 11, 2) + 60 * digits(d + 14, 2) + digits(d + 17, 2);
        *t = static_cast<double>(days) + static_cast<double>(seconds) / 86400.0 +
             static_cast<double>(digits(d + 20, 6)) / (86400.0 * 1000000.0);
        return 0;
    }
    // The time reference found by the general reader is dropped; callers know it from the element
    // name.
    long ref;
    kd_err_struct err;
    return KD_Get_proc_time(text, &ref, t, &err);
}

/* Path of an element of the current OSV. The OSV element itself is current when its
 * TAI is read, one of its children afterwards; reading by path, rather than the next
 * element of the name in document order, keeps an OSV that lacks an element from
 * taking it from a later OSV. */
void osv_element_path(const char *name, char *path, std::size_t size) {
    // Gives "./TAI" but "../UTC", so TAI has to be the first element read of each OSV.
    std::snprintf(path, size, "%s/%s", std::strcmp(name, "TAI") == 0 ? "." : "..", name);
}

// msg must hold KD_OSV_MSG_SIZE characters; a longer text is cut. With index 3 and element UTC it
// ends in "OSV[3]; element = UTC".
void osv_message(char *msg, const char *list_path, long index, const char *element) {
    std::snprintf(msg, KD_OSV_MSG_SIZE, "%s/%s[%ld]; element = %s", list_path, "OSV", index,
                  element);
}

/* Moves from "List_of_OSVs", or from inside an OSV, to the next OSV. The window
 * searches read each OSV's own element from there, so that an OSV lacking it is
 * reported rather than silently taking the element of the next one, which would
 * shift every index after it. */
void next_osv(long *fd, long *st) {
    kf_tree_go_to_element_node(fd, "OSV", st);
}

/* KD_Osv_get_time, also handing the text read to the caller. */
long osv_get_time(long index, const char *list_path, char *msg, const char *name, long *fd,
                  kd_osv_rec *rec, kd_err_struct *err, KfText &text) {
    kd_err_data ctx;
    KD_Init_err_data(osv_time::kId, err, nullptr, 0, &ctx);
    long st = 0;
    char path[64];
    osv_element_path(name, path, sizeof path);
    kf_tree_path_read_string_element_value(fd, path, &text.p, &st);
    if (st < 0 || text.p == nullptr) {
        // The text is written before the code is stored, because the stored parameter is the
        // address of the pointer to it.
        osv_message(msg, list_path, index, name);
        return KD_Store_function_error(&ctx, osv_time::kElement, &msg);
    }
    double t;
    if (proc_time(text.p, &t) != 0) {
        osv_message(msg, list_path, index, name);
        return KD_Store_function_error(&ctx, osv_time::kDateFormat, &msg);
    }
    // The second letter singles out TAI, and the third tells UTC from UT1; name must be one of
    // these three.
    if (name[1] == 'A')
        rec->tai = t;
    else if (name[2] == 'C')
        rec->utc = t;
    else
        rec->ut1 = t;
    return 0;
}

} // namespace

extern "C" {

long KD_Ref_frame_code(const char *frame) {
    if (frame == nullptr) return -1;
    for (const FrameName &f : kFrames)
        if (std::strcmp(frame, f.name) == 0) return f.code;
    return -1;
}

// Below the radius both limits are 330 s, so KD_Read_osv can report a gap there but not a long
// gap. Beyond it, a step over 300 s and up to 1000 s is a long gap, and a larger one a gap.
void KD_Osv_step_limits(const double pos[3], double *min_step, double *max_step) {
    const double r = std::sqrt(pos[0] * pos[0] + pos[1] * pos[1] + pos[2] * pos[2]);
    if (r < kHighOrbitRadius) {
        *min_step = kStep330;
        *max_step = kStep330;
    } else {
        *min_step = kStep300;
        *max_step = kStep1000;
    }
}

long KD_Osv_get_time(long index, const char *list_path, char *msg, const char *name, long *fd,
                     kd_osv_rec *rec, kd_err_struct *err) {
    KfText text;
    return osv_get_time(index, list_path, msg, name, fd, rec, err, text);
}

// Must follow the reading of the OSV's times: the "../" paths start from one of its children. On
// failure the components read before the missing one are already in rec.
long KD_Read_state_vector(long index, const char *list_path, char *msg, long *fd, kd_osv_rec *rec,
                          kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(read_state_vector::kId, err, nullptr, 0, &ctx);
    static const char *const names[6] = {"X", "Y", "Z", "VX", "VY", "VZ"};
    // Same order as names, as the loop pairs the two by index.
    double *targets[6] = {&rec->pos[0], &rec->pos[1], &rec->pos[2],
                          &rec->vel[0], &rec->vel[1], &rec->vel[2]};
    long st = 0;
    char path[64];
    for (int k = 0; k < 6; ++k) {
        osv_element_path(names[k], path, sizeof path);
        kf_tree_path_read_real_node_value(fd, path, targets[k], &st);
        if (st < 0) {
            osv_message(msg, list_path, index, names[k]);
            return KD_Store_function_error(&ctx, read_state_vector::kElement, &msg);
        }
    }
    KfText quality;
    osv_element_path("Quality", path, sizeof path);
    kf_tree_path_read_string_element_value(fd, path, &quality.p, &st);
    if (st < 0 || quality.p == nullptr) {
        osv_message(msg, list_path, index, "Quality");
        return KD_Store_function_error(&ctx, read_state_vector::kElement, &msg);
    }
    rec->quality = KD_Quality_from_text(quality.p);
    return 0;
}

// Finds the indices around an orbit window in one forward pass, starting with the cursor on the
// list. last is the first OSV beyond stop, or count + 1 if there is none; first is one more than
// the OSV from which the caller starts without interpolation. For orbits 10 to 14 and a window of
// 11 to 12 it gives 3 and 4, which the caller turns into 2 to 4.
long KD_Get_orbit_limits_fpo_osv(long *fd, double start, double stop, long *first, long *last,
                                 long count, kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(get_orbit_limits::kId, err, nullptr, 0, &ctx);
    long k = 0;
    long orbit = 0;
    auto next = [&]() {
        // k is the 1-based index of the OSV being read, and stays one behind the next read when
        // the second loop takes over from the first.
        ++k;
        long st = 0;
        next_osv(fd, &st);
        if (st >= 0) kf_tree_path_read_integer_node_value(fd, "./Absolute_Orbit", &orbit, &st);
        if (st < 0) {
            std::snprintf(limits_msg, sizeof limits_msg, "%s[%ld]/%s", "OSV", k, "Absolute_Orbit");
            return false;
        }
        return true;
    };
    const char *msg = limits_msg;
    bool found = false;
    while (k < count) {
        if (!next()) return KD_Store_function_error(&ctx, get_orbit_limits::kElement, &msg);
        if (static_cast<double>(orbit) >= start) {
            found = true;
            break;
        }
    }
    // Every OSV lies before start.
    if (!found) return KD_Store_function_error(&ctx, get_orbit_limits::kOutOfRange, nullptr);
    *first = static_cast<double>(orbit) == start ? k + 1 : k;
    // The first OSV at or after start is already past stop, so no OSV falls in the window. It can
    // still lie between two neighbours, and first and last then both name the later one; before
    // the first OSV there is no earlier neighbour, and the window is refused.
    if (static_cast<double>(orbit) > stop) {
        if (*first == 1)
            return KD_Store_function_error(&ctx, get_orbit_limits::kOutOfRange, nullptr);
        *last = k;
        return 0;
    }
    *last = count + 1;
    while (k < count) {
        if (!next()) return KD_Store_function_error(&ctx, get_orbit_limits::kElement, &msg);
        if (static_cast<double>(orbit) > stop) {
            *last = k;
            break;
        }
    }
    return 0;
}

// Same pass as the orbit search, on the time element that time_ref selects. The comparison with
// start is strict, so first is the OSV after start and one exactly at start is recovered when the
// caller steps back. Times 1, 2, 3, 4 with a window of 2 to 3 give 3 and 4, widened by the caller
// to 2 to 4. If the last OSV is exactly at start, the range is refused.
long KD_Get_time_limits_fpo_osv(long *fd, long time_ref, double start, double stop, long *first,
                                long *last, long count, kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(get_time_limits::kId, err, nullptr, 0, &ctx);
    static const char *const names[3] = {"TAI", "UTC", "UT1"};
    // Checked before use as an index into names.
    if (time_ref < 0 || time_ref > 2)
        return KD_Store_function_error(&ctx, get_time_limits::kTimeRefId, nullptr);
    const char *name = names[time_ref];
    const char *msg = limits_msg;
    long k = 0;
    double t = 0.0;
    KfText text;
    /* 0 read, 1 read failure, 2 conversion failure */
    auto next = [&]() {
        ++k;
        long st = 0;
        next_osv(fd, &st);
        if (st >= 0) {
            char path[16];
            std::snprintf(path, sizeof path, "./%s", name);
            kf_tree_path_read_string_element_value(fd, path, &text.p, &st);
        }
        // Written before the outcome is known, so that both the missing element and the bad date
        // find their text ready.
        std::snprintf(limits_msg, sizeof limits_msg, "%s[%ld]/%s", "OSV", k, name);
        if (st < 0 || text.p == nullptr) return 1;
        return proc_time(text.p, &t) == 0 ? 0 : 2;
    };
    bool found = false;
    while (k < count) {
        const int r = next();
        if (r != 0)
            return KD_Store_function_error(
                &ctx, r == 1 ? get_time_limits::kElement : get_time_limits::kDateFormat, &msg);
        if (t > start) {
            found = true;
            break;
        }
    }
    if (!found) return KD_Store_function_error(&ctx, get_time_limits::kOutOfRange, nullptr);
    *first = k;
    // As in the orbit search: the window lies between OSVs k - 1 and k, or before the whole list
    // when k is 1.
    if (t > stop) {
        if (*first == 1)
            return KD_Store_function_error(&ctx, get_time_limits::kOutOfRange, nullptr);
        *last = k;
        return 0;
    }
    *last = count + 1;
    while (k < count) {
        const int r = next();
        if (r != 0)
            return KD_Store_function_error(
                &ctx, r == 1 ? get_time_limits::kElement : get_time_limits::kDateFormat, &msg);
        if (t > stop) {
            *last = k;
            break;
        }
    }
    return 0;
}

// Checks the data block and its count, runs the search that window_mode selects (0 whole list, 1
// time, 2 orbit), and widens the result to the OSVs needed around the window. first, last and
// count are to be used only when 0 is returned.
long KD_Get_limits_fpo_osv(long *fd, long interp_flag, long time_ref, double start, double stop,
                           long window_mode, long *first, long *last, long *count,
                           kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(get_limits::kId, err, nullptr, 0, &ctx);
    const long version = KD_Detect_format_version(fd);
    const char *data_block = "Data_Block";
    char path[KD_TEXT_SIZE];
    std::snprintf(path, sizeof path, "/%s/%s", KD_Root_name(version), "Data_Block");
    long st = 0;
    kf_tree_go_to_path_node(fd, path, &st);
    if (st < 0) return KD_Store_function_error(&ctx, get_limits::kElement, &data_block);
    KfText type;
    kf_tree_read_string_attribute(fd, "Data_Block", "type", &type.p, &st);
    if (st < 0 || type.p == nullptr)
        return KD_Store_function_error(&ctx, get_limits::kElement, &data_block);
    if (st == 0 && std::strcmp(type.p, "xml") != 0)
        return KD_Store_function_error(&ctx, get_limits::kBlockType, nullptr);

    std::snprintf(limits_msg, sizeof limits_msg, "./%s/@%s", "List_of_OSVs", "count");
    // Points at the buffer, not at a copy: each path written there below is also the text reported
    // if that step fails.
    const char *msg = limits_msg;
    kf_tree_path_read_integer_node_value(fd, limits_msg, count, &st);
    if (st < 0) return KD_Store_function_error(&ctx, get_limits::kElement, &msg);
    // Refused here because the searches and the index range need at least one OSV.
    if (*count <= 0) {
        const char *empty = "Empty list";
        return KD_Store_function_error(&ctx, get_limits::kElement, &empty);
    }
    /* The count sizes the records to read: the list must hold that many OSVs. */
    std::snprintf(limits_msg, sizeof limits_msg, "%s[%ld]", "OSV", *count);
    kf_tree_go_to_path_node(fd, limits_msg, &st);
    if (st < 0) return KD_Store_function_error(&ctx, get_limits::kElement, &msg);

    std::snprintf(limits_msg, sizeof limits_msg, "../%s", "List_of_OSVs");
    // The check above left the cursor on the last OSV. It has to return to the list, or the
    // searches would begin at the end instead of at OSV 1.
    kf_tree_go_to_path_node(fd, "..", &st);
    if (st >= 0) kf_tree_go_to_path_node(fd, limits_msg, &st);
    if (st < 0) return KD_Store_function_error(&ctx, get_limits::kElement, &msg);

    kd_err_struct sub;
    switch (window_mode) {
    case 2:
        if (KD_Get_orbit_limits_fpo_osv(fd, start, stop, first, last, *count, &sub) != 0)
            return KD_Store_function_error(&ctx, get_limits::kOrbitRange, nullptr);
        break;
    case 1:
        if (KD_Get_time_limits_fpo_osv(fd, time_ref, start, stop, first, last, *count, &sub) != 0)
            return KD_Store_function_error(&ctx, get_limits::kTimeRange, nullptr);
        break;
    // The whole list needs no neighbours, so it returns before the widening.
    case 0:
        *first = 1;
        *last = *count;
        return 0;
    default:
        return KD_Store_function_error(&ctx, get_limits::kTimeOrbitFlag, nullptr);
    }
    // Interpolation gets five OSVs on each side of the window, where the list has them; otherwise
    // one on each side is enough. Search results 20 and 24 become 15 and 28 with interp_flag 1, or
    // 19 and 24 without.
    if (interp_flag == 1) {
        *first -= 5;
        *last += 4;
    } else {
        *first -= 1;
    }
    // The widening may leave the list at either end, and last may arrive as count + 1. With 26
    // OSVs the 28 above is cut to 26.
    if (*first < 1) *first = 1;
    if (*last > *count) *last = *count;
    return 0;
}

// Reads OSVs first to last into out, which must have room for last - first + 1 records. A missing
// or unreadable element stops the reading, while the order and gap checks only store warnings and
// give a status of 1.
long KD_Read_osv(long *fd, long first, long last, const char *list_path, long full_flag,
                 long interp_flag, long frame, long time_ref, kd_osv_rec *out, kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(read_osv::kId, err, nullptr, 0, &ctx);
    char *msg = read_osv_msg;
    const char *param = msg;
    {
        char path[KD_OSV_MSG_SIZE];
        // An absolute path, because the search for the limits left the cursor at a position that
        // depends on the window.
        std::snprintf(path, sizeof path, "%s/%s[%ld]", list_path, "OSV", first);
        long st = 0;
        kf_tree_go_to_path_node(fd, path, &st);
        if (st < 0) {
            osv_message(msg, list_path, first, "-");
            return KD_Store_function_error(&ctx, read_osv::kElement, &param);
        }
    }
    // Negative means not yet set: both limits come from the position of the first OSV and serve
    // for the whole range.
    double min_step = -1.0;
    double max_step = -1.0;
    bool warned_300 = false;
    long status = 0;
    kd_err_struct sub;
    static const char *const times[3] = {"TAI", "UTC", "UT1"};

    for (long i = first; i <= last; ++i) {
        kd_osv_rec &r = out[i - first];
        r.time_ref = time_ref;
        if (i > first) {
            /* From inside the previous OSV, the next "OSV" in document order. */
            long st = 0;
            kf_tree_go_to_element_node(fd, "OSV", &st);
            if (st < 0) {
                osv_message(msg, list_path, i, "-");
                return KD_Store_function_error(&ctx, read_osv::kElement, &param);
            }
        }
        // The order of times matters: TAI is read from the OSV element itself, UTC and UT1 from
        // its sibling.
        for (int k = 0; k < 3; ++k) {
            KfText text;
            if (osv_get_time(i, list_path, msg, times[k], fd, &r, &sub, text) != 0) {
                osv_message(msg, list_path, i, times[k]);
                return KD_Store_function_error(&ctx, read_osv::kDateFormat, &param);
            }
        }
        if (full_flag != 0) {
            r.frame = frame;
            long st = 0;
            // The cursor is on a child of the OSV after its times, hence the step up.
            kf_tree_path_read_integer_node_value(fd, "../Absolute_Orbit", &r.abs_orbit, &st);
            if (st < 0) {
                osv_message(msg, list_path, i, "Absolute_Orbit");
                return KD_Store_function_error(&ctx, read_osv::kElement, &param);
            }
            if (KD_Read_state_vector(i, list_path, msg, fd, &r, &sub) != 0) {
                osv_message(msg, list_path, i, "X");
                return KD_Store_function_error(&ctx, read_osv::kElement, &param);
            }
        }
        // Without the full record there is no position or orbit number to check, so times alone
        // are returned with no warnings at all.
        if (full_flag == 0) continue;

        // Stands before the test on the first OSV, which has no predecessor but supplies the
        // limits.
        if (interp_flag == 1 && min_step < 0.0) KD_Osv_step_limits(r.pos, &min_step, &max_step);
        if (i == first) continue;
        const kd_osv_rec &p = out[i - first - 1];
        const double d = r.ut1 - p.ut1;
        // The zero-based place of this OSV in out, not its index in the file: with first 5, OSV 7
        // is reported as 2.
        const long position = i - first;
        auto warn = [&](long code, const void *value) {
            if (KD_Store_function_error(&ctx, code, value) == 1) status = 1;
        };
        // Steps shorter than about a microsecond in either direction count as repeated, and longer
        // negative ones as time going back, so one pair does not give both.
        if (std::fabs(d) < kSameTime) warn(read_osv::kRepeated, &position);
        if (-d > kSameTime) warn(read_osv::kTimeBack, &position);
        if (interp_flag == 1) {
            // The larger limit is tested first. A long gap is reported once per call, a gap at
            // each place where it occurs.
            if (d > max_step) {
                warn(read_osv::kGap, &position);
            } else if (d > min_step && !warned_300) {
                warn(read_osv::kLongGap, nullptr);
                warned_300 = true;
            }
        } else if (interp_flag == 0) {
            if (d > kCoarseGap) warn(read_osv::kGap, &position);
        }
        // Equal orbit numbers are normal for neighbours; only a decrease is reported.
        if (p.abs_orbit > r.abs_orbit) warn(read_osv::kOrbitInconsistent, &position);
    }
    return status;
}

static long read_orbit_file_unguarded(const char *file, long *interp_flag, long *window_mode,
                                      long *time_ref, double *start, double *stop, long *full_flag,
                                      kd_orbit_file *data, long *ierr) {
    kd_err_struct err;
    kd_err_data ctx;
    KD_Init_err_data(read_orbit_file::kId, &err, ierr, 1, &ctx);
    // Emptied before anything can fail, so that every error return leaves no array behind for the
    // caller to free.
    data->num_osv = 0;
    data->osv = nullptr;
    long status = 0;

    if (file == nullptr) return KD_Store_function_error(&ctx, read_orbit_file::kRead, nullptr);
    Document doc;
    long st = 0;
    doc.fd = kf_tree_init_parser(file, &st);
    if (st < 0 || doc.fd < 0) {
        // Marks the document as not open before it goes out of scope.
        doc.fd = -1;
        return KD_Store_function_error(&ctx, read_orbit_file::kRead, nullptr);
    }
    kf_file_descriptor *fd = &doc.fd;
    const long version = KD_Detect_format_version(fd);
    const char *root = KD_Root_name(version);
    const char *header = KD_Header_name(version);
    kf_tree_rewind(fd, &st);

    kf_tree_go_to_element_node(fd, "Variable_Header", &st);
    if (st < 0) return KD_Store_function_error(&ctx, read_orbit_file::kNoVariableHeader, nullptr);

    /* Only the first two elements of the variable header are looked at. */
    char path[KD_TEXT_SIZE];
    // Kept when the header has no Ref_Frame in its place: code 7 is RORAZ_FIXED in kFrames. The
    // time reference likewise falls back on the caller's.
    long frame = 7;
    long file_time_ref = *time_ref;
    // Each element is recognised only in its own place, Ref_Frame first and Time_Reference second.
    // Another name there gives at most a warning, but an unknown value is an error.
    for (int item = 0; item < 2; ++item) {
        const char *wanted = item == 0 ? "Ref_Frame" : "Time_Reference";
        KfText name;
        kf_tree_go_to_next_element_node(fd, &st);
        if (st >= 0) kf_tree_get_current_element_name(fd, &name.p, &st);
        if (st < 0 || name.p == nullptr)
            return KD_Store_function_error(&ctx, read_orbit_file::kRead, nullptr);
        if (std::strcmp(name.p, wanted) == 0) {
            std::snprintf(path, sizeof path, "/%s/%s/%s/%s", root, header, "Variable_Header",
                          wanted);
            KfText value;
            kf_tree_path_read_string_element_value(fd, path, &value.p, &st);
            if (st < 0 || value.p == nullptr)
                return KD_Store_function_error(&ctx, read_orbit_file::kRead, nullptr);
            if (item == 0) {
                frame = KD_Ref_frame_code(value.p);
                if (frame == -1)
                    return KD_Store_function_error(&ctx, read_orbit_file::kRead, nullptr);
            } else if (std::strcmp(value.p, "TAI") == 0) {
                file_time_ref = 0;
            } else if (std::strcmp(value.p, "UTC") == 0) {
                file_time_ref = 1;
            } else if (std::strcmp(value.p, "UT1") == 0) {
                file_time_ref = 2;
            } else {
                return KD_Store_function_error(&ctx, read_orbit_file::kRead, nullptr);
            }
        } else if (item == 0) {
            char version_text[KD_VERSION_STRING_SIZE];
            kd_copy_version_string(version_text);
            long major = 0;
            // The missing frame is reported only when the library's own version text gives a major
            // number of 4 or more; otherwise the default is used silently.
            if (std::sscanf(version_text, "KD_VERS_%ld", &major) == 1 && major >= 4) {
                if (KD_Store_function_error(&ctx, read_orbit_file::kNoRefFrame, nullptr) == 1)
                    status = 1;
            }
        } else {
            if (KD_Store_function_error(&ctx, read_orbit_file::kNoTimeRef, nullptr) == 1)
                status = 1;
        }
    }

    kd_err_struct sub;
    long first = 0, last = 0, count = 0;
    // The window is compared with the times of the caller's time_ref. The file's own reference
    // does not affect the selection; it only goes into the records.
    if (KD_Get_limits_fpo_osv(fd, *interp_flag, *time_ref, *start, *stop, *window_mode, &first,
                              &last, &count, &sub) != 0 ||
        first < 1 || last < first)
        return KD_Store_function_error(&ctx, read_orbit_file::kFirstInRange, nullptr);

    const long n = last - first + 1;
    kd_osv_rec *osv = static_cast<kd_osv_rec *>(std::calloc(static_cast<size_t>(n), sizeof *osv));
    if (osv == nullptr) return KD_Store_function_error(&ctx, read_orbit_file::kMemory, nullptr);

    char list_path[KD_TEXT_SIZE];
    std::snprintf(list_path, sizeof list_path, "/%s/%s/%s", root, "Data_Block", "List_of_OSVs");
    const long read = KD_Read_osv(fd, first, last, list_path, *full_flag, *interp_flag, frame,
                                  file_time_ref, osv, &sub);
    if (read == -1) {
        // The array is not yet in data, so the cleanup of the entry point would not reach it.
        std::free(osv);
        return KD_Store_function_error(&ctx, read_orbit_file::kReadData, nullptr);
    }
    // The warnings of KD_Read_osv stand in sub under its own function ID. Each kind found is
    // stored once more under the code of this function, without its position.
    if (read == 1) {
        static const long mapped[5][2] = {
            {read_osv::kRepeated, read_orbit_file::kRepeated},
            {read_osv::kLongGap, read_orbit_file::kLongGap},
            {read_osv::kGap, read_orbit_file::kGap},
            {read_osv::kTimeBack, read_orbit_file::kGoingBack},
            {read_osv::kOrbitInconsistent, read_orbit_file::kOrbitInconsistent}};
        for (const auto &m : mapped) {
            int32_t found = 0;
            if (KD_Check_Err(read_osv::kId, m[0], &sub, &found) != 0)
                std::fputs("!!! Error in a error handling function\n", stdout);
            if (found && KD_Store_function_error(&ctx, m[1], nullptr) == 1) status = 1;
        }
    }
    // Filled only after the reading succeeded; from here the caller owns the array and releases it
    // with kd_free_orbit_file.
    data->num_osv = n;
    data->osv = osv;
    return status;
}

long kd_read_orbit_file(const char *file, long *interp_flag, long *window_mode, long *time_ref,
                        double *start, double *stop, long *full_flag, kd_orbit_file *data,
                        long *ierr) {
    // file is left out because the inner function checks it and stores the same kRead code.
    if (kelvo::kd::any_null({interp_flag, window_mode, time_ref, start, stop, full_flag, data}))
        return kelvo::kd::refuse_argument(read_orbit_file::kId, read_orbit_file::kRead, ierr, 1);
    // An exception is turned into the memory code, and the last function releases what data holds,
    // so none leaves through the C interface.
    return kelvo::kd::no_throw(
        read_orbit_file::kId, read_orbit_file::kMemory, ierr, 1,
        [&] {
            return read_orbit_file_unguarded(file, interp_flag, window_mode, time_ref, start, stop,
                                             full_flag, data, ierr);
        },
        [&] { kd_free_orbit_file(data); });
}

void kd_free_orbit_file(kd_orbit_file *data) {
    if (data == nullptr) return;
    // Only the array is handled here; num_osv keeps its value.
    kd_free_array(&data->osv);
}

} // extern "C"
