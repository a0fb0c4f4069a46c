/* The ground-station database reader: blocks of keyword lines, one per station
 * (format in visibility/README.md). */
#include "kd_text_file.h"
#include "kv_station.h"

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>

namespace {

using kelvo::kd::FileGuard;
using kelvo::kd::LineRead;
using kelvo::kd::read_line;

// Finds one station's block in a text file and fills a kd_station_rec from it. Lines are skipped
// until a STATION line names the wanted station; after that each keyword line goes to
// station_line, until END completes the record. The first error ends the reading with -1 and a
// kd_station_status in ierr, and the record may then be partly filled.
constexpr std::size_t kMaxLine = 2048;

long fail(long ierr[1], kd_station_status s) {
    ierr[0] = s;
    return -1;
}

/* Reads the remaining numbers of a line; false when one is missing, not
 * finite, or more follow. */
template <std::size_t N> bool numbers(std::istringstream &in, double (&v)[N]) {
    // Exactly N numbers must follow the keyword. For POSITION, "7.5 51.2" fails in the loop, and
    // "7.5 51.2 120 x" fails at the leftover word.
    for (double &x : v)
        if (!(in >> x) || !std::isfinite(x)) return false;
    std::string rest;
    return !(in >> rest);
}

// The text must leave room for its terminating zero, so the longest one accepted has
// KD_STATION_TEXT_SIZE - 1 characters.
bool copy_text(const std::string &s, char *dst) {
    if (s.empty() || s.size() >= KD_STATION_TEXT_SIZE) return false;
    std::memcpy(dst, s.c_str(), s.size() + 1);
    return true;
}

/* One keyword line inside the station's block; a kd_station_status. */
long station_line(std::istringstream &in, const std::string &key, kd_station_rec *rec,
                  bool &has_position) {
    if (key == "POSITION") {
        double v[3];
        if (!numbers(in, v)) return KD_STATION_SYNTAX;
        // The order on the line is longitude, latitude, altitude. Latitude alone is checked for
        // range.
        if (v[1] < -90.0 || v[1] > 90.0) return KD_STATION_RANGE;
        rec->lon = v[0];
        rec->lat = v[1];
        rec->alt = v[2];
        has_position = true;
        return KD_STATION_OK;
    }
    if (key == "MASK_POINT") {
        double v[2];
        if (!numbers(in, v)) return KD_STATION_SYNTAX;
        if (rec->num_mask >= KD_STATION_MAX_POINTS) return KD_STATION_TOO_MANY;
        // Azimuths must rise strictly, so a repeated azimuth is a range error. After a point at
        // 90, another at 90 is refused and one at 90.5 is taken.
        const bool increasing = rec->num_mask == 0 || v[0] > rec->mask_az[rec->num_mask - 1];
        if (v[0] < 0.0 || v[0] > 360.0 || v[1] < -90.0 || v[1] >= 90.0 || !increasing)
            return KD_STATION_RANGE;
        rec->mask_az[rec->num_mask] = v[0];
        rec->mask_el[rec->num_mask] = v[1];
        ++rec->num_mask;
        return KD_STATION_OK;
    }
    if (key == "SATELLITE") {
        // Name and mask type are single words, since the stream stops at blanks.
        std::string name, type;
        double aos = 0.0, los = 0.0, extra = 0.0;
        if (!(in >> name >> aos >> los >> type) || (in >> extra) || !std::isfinite(aos) ||
            !std::isfinite(los))
            return KD_STATION_SYNTAX;
        if (rec->num_sats >= KD_STATION_MAX_SATS) return KD_STATION_TOO_MANY;
        const long k = rec->num_sats;
        if (!copy_text(name, rec->sat_name[k]) || !copy_text(type, rec->sat_mask_type[k]))
            return KD_STATION_SYNTAX;
        rec->sat_aos_el[k] = aos;
        rec->sat_los_el[k] = los;
        ++rec->num_sats;
        return KD_STATION_OK;
    }
    return KD_STATION_SYNTAX;
}

} // namespace

extern "C" long kd_read_station(const char *file, const char *station_id, kd_station_rec *rec,
                                long ierr[1]) {
    if (!ierr) return -1;
    ierr[0] = KD_STATION_OK;
    if (!file || !station_id || !rec || !*station_id ||
        std::strlen(station_id) >= KD_STATION_TEXT_SIZE)
        return fail(ierr, KD_STATION_ARGUMENT);
    FileGuard f(file, "r");
    if (!f) return fail(ierr, KD_STATION_OPEN);

    // Zeroing sets num_mask and num_sats to 0, which station_line needs as its first indices. It
    // comes after the argument and open checks, so those failures leave the caller's record as it
    // was.
    std::memset(rec, 0, sizeof *rec);
    std::string line;
    bool inside = false, has_position = false;
    for (;;) {
        const LineRead r = read_line(f.get(), line, kMaxLine);
        if (r == LineRead::kEnd) break;
        if (r == LineRead::kTooLong) return fail(ierr, KD_STATION_SYNTAX);
        std::istringstream in(line);
        std::string key;
        if (!(in >> key) || key[0] == '#') continue;
        // Blocks of other stations are passed over without parsing, so a bad keyword there does no
        // harm. An overlong line fails wherever it stands.
        if (!inside) {
            std::string id;
            if (key == "STATION" && (in >> id) && id == station_id) inside = true;
            continue;
        }
        // A block counts as complete with a position and at least one mask point; satellite
        // entries are optional. Reading stops here, so the first block with this name wins.
        if (key == "END") {
            if (!has_position || rec->num_mask == 0) return fail(ierr, KD_STATION_INCOMPLETE);
            std::strcpy(rec->station_id, station_id);
            return 0;
        }
        // A new STATION line inside the block is no known keyword to station_line, so a block that
        // lacks its END gives a syntax error.
        const long s = station_line(in, key, rec, has_position);
        if (s != KD_STATION_OK) return fail(ierr, static_cast<kd_station_status>(s));
    }
    // At the end of the file, a block that was entered but not closed is told apart from a station
    // that was not found.
    return fail(ierr, inside ? KD_STATION_INCOMPLETE : KD_STATION_NOT_FOUND);
}
