/* Reader of two-line element sets (NORAD/CelesTrak layout: fixed columns, a
 * modulo-10 checksum in column 68 of each element line). */
#include "kd_tle.h"
#include "kd_guards.h"
#include "kd_text_file.h"

#include "kd_err.h"
#include "tle_ids.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <new>
#include <string>
#include <vector>

namespace {

namespace read_tle = kelvo::kd::read_tle;

constexpr long kWords = 1;

constexpr int kLineSize = 512;

/* Characters [first, last] (0-based, inclusive) of a line, fewer where it ends. */
std::string columns(const std::string &line, std::size_t first, std::size_t last) {
    if (line.size() <= first) return std::string();
    return line.substr(first, last - first + 1);
}

bool blank(const std::string &s) {
    return s.find_first_not_of(" \t") == std::string::npos;
}

/* Integer of a fixed field; a blank field is 0. */
long field_long(const std::string &line, std::size_t first, std::size_t last) {
    const std::string f = columns(line, first, last);
    return blank(f) ? 0 : std::strtol(f.c_str(), nullptr, 10);
}

/* Checksum column 68; -1 when the line is too short to carry it, which no
 * computed checksum equals. */
long checksum_field(const std::string &line) {
    if (line.size() < 69 || line[68] < '0' || line[68] > '9') return -1;
    return line[68] - '0';
}

/* "Assumed decimal point" field: mantissa of five digits after a leading point,
 * and a power of ten, e.g. "-11606-4" is -0.11606e-4. */
bool decode_exponent_field(const std::string &field, double *value) {
    long mantissa = 0, exponent = 0;
    if (std::sscanf(field.c_str(), "%6ld%2ld", &mantissa, &exponent) != 2) return false;
    /* One exact division (or multiplication) by 10 per unit of the exponent, so
     * that "-11606-4" gives the same double as -0.11606 / 10 / 10 / 10 / 10. */
    double v = static_cast<double>(mantissa) * 1e-5;
    for (long e = exponent; e < 0; ++e)
        v /= 10.0;
    for (long e = exponent; e > 0; --e)
        v *= 10.0;
    *value = v;
    return true;
}

void strip_line_end(std::string &line) {
    const std::size_t end = line.find_first_of("\r\n");
    if (end != std::string::npos) line.erase(end);
}

/* An element line, at most kLineSize - 1 characters kept. */
bool read_line(std::FILE *file, std::string &line) {
    if (kelvo::kd::read_line(file, line, kLineSize - 1) == kelvo::kd::LineRead::kEnd) return false;
    strip_line_end(line);
    return true;
}

/* Decodes element lines 1 and 2 (l2 may be NULL when it could not be read). */
long decode_lines(const std::string &l1, const std::string *l2, kd_tle_rec *rec) {
    int line_no = 0, yy = 0;
    long catalogue = 0;
    char classification = 0;
    char designator[KD_TLE_DESIGNATOR_SIZE] = "";
    double day = 0.0;
    if (std::sscanf(l1.c_str(), "%1d %5ld%c %8s %2d%12lf", &line_no, &catalogue, &classification,
                    designator, &yy, &day) != 6 ||
        line_no != 1)
        return read_tle::kLine1;
    /* A blank designator (columns 9-16), as in analyst and pre-launch sets: the
     * scan above then took the epoch for it, so the epoch is read again after the
     * classification. */
    if (blank(columns(l1, 9, 16))) {
        designator[0] = '\0';
        if (std::sscanf(l1.c_str(), "%1d %5ld%c %2d%12lf", &line_no, &catalogue, &classification,
                        &yy, &day) != 5)
            return read_tle::kLine1;
    }
    rec->catalogue_number = catalogue;
    rec->classification = classification;
    std::snprintf(rec->int_designator, sizeof rec->int_designator, "%s", designator);
    const long year = yy >= 56 ? 1900 + yy : 2000 + yy;
    /* Days from 2000-01-01 00:00 to day-of-year 'day' (1.0 = 1 January 00:00). */
    rec->epoch =
        day - 36496.0 + std::floor(1461.0 * static_cast<double>(year - 1901) / 4.0) + 336.0;

    double ndot = 0.0;
    if (std::sscanf(columns(l1, 33, 42).c_str(), "%lf", &ndot) != 1) return read_tle::kLine1;
    rec->ndot = ndot * 2.0;
    double nddot = 0.0;
    if (l1.size() > 44 && !decode_exponent_field(columns(l1, 44, 51), &nddot))
        return read_tle::kLine1;
    rec->nddot = nddot * 6.0;
    if (!decode_exponent_field(columns(l1, 53, 60), &rec->bstar)) return read_tle::kLine1;
    rec->ephemeris_type = field_long(l1, 62, 62);
    rec->element_number = field_long(l1, 64, 67);
    rec->checksum1 = checksum_field(l1);
    if (rec->checksum1 != KD_Tle_checksum(l1.c_str())) return read_tle::kChecksum1;

    if (l2 == nullptr) return read_tle::kLine2;
    long catalogue2 = 0, ecc_digits = 0;
    double incl, node, argp, anomaly, motion;
    if (std::sscanf(l2->c_str(), "%1d %5ld %8lf %8lf %7ld %8lf %8lf %11lf", &line_no, &catalogue2,
                    &incl, &node, &ecc_digits, &argp, &anomaly, &motion) != 8 ||
        line_no != 2)
        return read_tle::kLine2;
    if (catalogue2 != catalogue) return read_tle::kCatalogue;
    /* The mean motion owns columns 52-62 only: read from them so that a value
     * below 10 rev/day (a leading blank) does not take the first digit of the
     * revolution number. */
    if (l2->size() > 52 && std::sscanf(columns(*l2, 52, 62).c_str(), "%lf", &motion) != 1)
        return read_tle::kLine2;
    rec->inclination = incl;
    rec->ra_asc_node = node;
    rec->eccentricity = static_cast<double>(ecc_digits) * 1e-7;
    rec->arg_perigee = argp;
    rec->mean_anomaly = anomaly;
    rec->mean_motion = motion;
    rec->rev_number = field_long(*l2, 63, 67);
    rec->checksum2 = checksum_field(*l2);
    if (rec->checksum2 != KD_Tle_checksum(l2->c_str())) return read_tle::kChecksum2;
    return 0;
}

bool begins_with(const std::string &s, const char *prefix) {
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

/* A set without a name line starts directly with element line 1. */
bool element_pair_at(const std::vector<std::string> &lines, std::size_t i) {
    return i + 1 < lines.size() && begins_with(lines[i], "1 ") && begins_with(lines[i + 1], "2 ") &&
           lines[i].size() >= 64;
}

} // namespace

extern "C" {

long KD_Tle_checksum(const char *line) {
    long sum = 0;
    for (int i = 0; i < 68 && line[i] != '\0'; ++i) {
        if (line[i] >= '0' && line[i] <= '9')
            sum += line[i] - '0';
        else if (line[i] == '-')
            sum += 1;
    }
    return sum % 10;
}

long KD_Copy_tle_rec(const kd_tle_rec *source, kd_tle_rec *destination) {
    /* The record copy takes the text fields whole; a caller's record whose
     * text fills its field without a terminator is cut at the last byte. */
    *destination = *source;
    destination->sat_name[KD_TLE_NAME_SIZE - 1] = '\0';
    destination->int_designator[KD_TLE_DESIGNATOR_SIZE - 1] = '\0';
    return 0;
}

long KD_Read_tle_lines(FILE *file, kd_tle_rec *rec) {
    try {
        std::string l1, l2;
        if (!read_line(file, l1)) return read_tle::kLine1;
        const bool have2 = read_line(file, l2);
        return decode_lines(l1, have2 ? &l2 : nullptr, rec);
    } catch (const std::bad_alloc &) {
        return read_tle::kMemory;
    }
}

void kd_free_tle(kd_tle *tle) {
    if (tle == nullptr) return;
    std::free(tle->tle_rec);
    tle->tle_rec = nullptr;
    tle->num_rec = 0;
}

} // extern "C"

namespace {

long read_tle_file(char *file_name, char *filter, kd_tle *tle, long *ierr) {
    kd_err_struct err;
    kd_err_data ctx;
    KD_Init_err_data(read_tle::kId, &err, ierr, kWords, &ctx);
    tle->num_rec = 0;
    tle->tle_rec = nullptr;
    const std::size_t filter_len = filter ? std::strlen(filter) : 0;
    const char *name_param = file_name ? file_name : "";

    std::vector<std::string> lines;
    {
        kelvo::kd::FileGuard file(file_name, "r");
        if (!file) return KD_Store_function_error(&ctx, read_tle::kOpen, &name_param);
        /* Lines of any length: the name line is cut to its field later. Running out
         * of memory here is reported by kd_read_tle's guard. */
        std::string line;
        while (kelvo::kd::read_line(file.get(), line, std::string::npos) !=
               kelvo::kd::LineRead::kEnd)
            lines.push_back(line);
    }
    for (auto &l : lines)
        strip_line_end(l);

    /* At most one set per two lines (sets without name lines). */
    const std::size_t capacity = lines.size() / 2;
    kelvo::kd::MallocBlock<kd_tle_rec> block(capacity);
    kd_tle_rec *recs = block.p;
    if (capacity && recs == nullptr)
        return KD_Store_function_error(&ctx, read_tle::kMemory, nullptr);

    long status = 0;
    int kept = 0;
    long set = 0;
    /* Message parameters are borrowed by the error structure: keep each alive. */
    std::deque<std::string> params;
    std::size_t i = 0;
    while (i < lines.size()) {
        std::string name;
        const std::string *l1 = nullptr, *l2 = nullptr;
        if (element_pair_at(lines, i)) {
            l1 = &lines[i];
            l2 = &lines[i + 1];
            i += 2;
        } else {
            if (i + 2 >= lines.size()) break; /* not a whole set: not read */
            name = lines[i];
            l1 = &lines[i + 1];
            l2 = &lines[i + 2];
            i += 3;
        }
        ++set;
        char buf[kLineSize + 64];
        std::snprintf(buf, sizeof buf, "%s, TLE number %ld", name_param, set);
        params.emplace_back(buf);
        const char *p = params.back().c_str();

        const std::size_t end = name.find_last_not_of(' ');
        name.erase(end == std::string::npos ? 0 : end + 1);
        if (filter_len > 0 && name.compare(0, filter_len, filter) != 0) continue;

        kd_tle_rec &rec = recs[kept];
        std::memset(&rec, 0, sizeof rec);
        std::snprintf(rec.sat_name, sizeof rec.sat_name, "%s", name.c_str());
        const long code = decode_lines(*l1, l2, &rec);
        if (code == 0) {
            ++kept;
            continue;
        }
        const long severity = KD_Store_function_error(&ctx, code, &p);
        if (severity < 0) return -1;
        status = 1;
    }
    if (kept == 0) return KD_Store_function_error(&ctx, read_tle::kNoTle, &name_param);
    tle->num_rec = kept;
    tle->tle_rec = block.release();
    return status;
}

} // namespace

extern "C" long kd_read_tle(char *file_name, char *filter, kd_tle *tle, long *ierr) {
    if (!tle) return kelvo::kd::refuse_argument(read_tle::kId, read_tle::kOpen, ierr, kWords);
    return kelvo::kd::no_throw(
        read_tle::kId, read_tle::kMemory, ierr, kWords,
        [&] { return read_tle_file(file_name, filter, tle, ierr); }, [&] { kd_free_tle(tle); });
}
