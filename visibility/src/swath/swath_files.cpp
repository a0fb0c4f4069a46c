/* Readers of the swath template and swath definition text files (formats in
 * README.md). */
#include "kd_text_file.h"
#include "kv_swath.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {

using kelvo::kd::FileGuard;
using kelvo::kd::LineRead;
using kelvo::kd::read_line;

constexpr std::size_t kMaxLine = 65536;
// Also caps the points of a whole template, not just its lines: 1000 lines may hold at most 1000
// points each.
constexpr long kMaxLines = 1000000;

/* The next line that is neither blank nor a comment, split by blanks. */
bool next_line(std::FILE *f, std::istringstream &in, std::string &key) {
    std::string line;
    for (;;) {
        const LineRead r = read_line(f, line, kMaxLine);
        // End of input and every other result that is not a line look the same to callers, which
        // report a syntax error.
        if (r != LineRead::kLine) return false;
        // Reading the previous line to its end leaves the stream's state bits set, and str() does
        // not reset them; without this the next extraction would fail.
        in.clear();
        in.str(line);
        // The key is consumed and the rest of the line stays in the stream for the caller to read.
        if ((in >> key) && key[0] != '#') return true;
    }
}

bool finite_all(std::initializer_list<double> v) {
    for (double x : v)
        if (!std::isfinite(x)) return false;
    return true;
}

long fail(long ierr[1], kd_swath_status s) {
    ierr[0] = s;
    return -1;
}

/* The header keywords of a template; false on a bad value. */
bool stf_keyword(const std::string &key, std::istringstream &in, kd_stf_rec *s) {
    if (key == "VALIDITY") return bool(in >> s->first_orbit >> s->last_orbit);
    if (key == "TYPE") return bool(in >> s->swath_type);
    if (key == "CLOSED") return bool(in >> s->closed);
    if (key == "STEP") return bool(in >> s->step) && std::isfinite(s->step) && s->step > 0.0;
    if (key == "REPEAT_CYCLE")
        return bool(in >> s->repeat_cycle >> s->cycle_length) && s->repeat_cycle > 0 &&
               s->cycle_length > 0;
    if (key == "MLST_DRIFT") return bool(in >> s->mlst_drift) && std::isfinite(s->mlst_drift);
    if (key == "COMPATIBLE") return bool(in >> s->compatible);
    if (key == "NONLINEAR_TERMS") {
        std::string text;
        // A text of exactly KD_STF_TEXT_SIZE characters is refused too, since strcpy adds a
        // terminating zero.
        if (!(in >> text) || text.size() >= KD_STF_TEXT_SIZE) return false;
        std::strcpy(s->nonlinear_terms, text.c_str());
        return true;
    }
    // An unknown keyword counts as a bad value, so a misspelt header stops the reading.
    return false;
}

/* n lines of points_per_line (longitude, latitude) pairs. */
kd_swath_status stf_lines(std::FILE *f, long n, kd_stf_rec *s) {
    // Zeroed, so that lines not reached before a failure have null points, which kd_free_stf can
    // pass to free.
    s->line = static_cast<kd_stf_line *>(std::calloc(static_cast<size_t>(n), sizeof(kd_stf_line)));
    if (!s->line) return KD_SWATH_MEMORY;
    // Set before any points are read: kd_free_stf goes by this count when a partly read template
    // is dropped.
    s->num_lines = n;
    std::istringstream in;
    std::string first;
    for (long i = 0; i < n; ++i) {
        if (!next_line(f, in, first)) return KD_SWATH_SYNTAX;
        kd_stf_line &l = s->line[i];
        l.point = static_cast<double(*)[2]>(
            std::malloc(static_cast<size_t>(s->points_per_line) * sizeof(double[2])));
        if (!l.point) return KD_SWATH_MEMORY;
        l.num_points = s->points_per_line;
        // next_line took the first longitude as its key; rewinding reads it again as a number.
        in.clear();
        in.seekg(0);
        for (long k = 0; k < s->points_per_line; ++k) {
            double lon = 0, lat = 0;
            if (!(in >> lon >> lat) || !finite_all({lon, lat}) || std::fabs(lat) > 90.0)
                return KD_SWATH_SYNTAX;
            l.point[k][0] = lon;
            l.point[k][1] = lat;
        }
        std::string extra;
        // With points_per_line 2 a line holds exactly four numbers; a fifth word is an error.
        if (in >> extra) return KD_SWATH_SYNTAX;
    }
    return KD_SWATH_OK;
}

} // namespace

extern "C" void kd_free_stf(kd_stf_rec *stf) {
    if (!stf) return;
    if (stf->line)
        for (long i = 0; i < stf->num_lines; ++i)
            std::free(stf->line[i].point);
    std::free(stf->line);
    // Cleared so that a second call finds nothing to free.
    stf->line = nullptr;
    stf->num_lines = 0;
}

extern "C" long kd_read_stf(const char *file, kd_stf_rec *stf, long ierr[1]) {
    if (!ierr) return -1;
    ierr[0] = KD_SWATH_OK;
    if (!file || !stf) return fail(ierr, KD_SWATH_ARGUMENT);
    // Earlier contents are overwritten, not freed, so a filled record must go through kd_free_stf
    // first. The zeroed step also marks STEP as not yet read.
    std::memset(stf, 0, sizeof *stf);
    FileGuard f(file, "r");
    if (!f) return fail(ierr, KD_SWATH_OPEN);
    std::istringstream in;
    std::string key;
    if (!next_line(f.get(), in, key) || key != "SWATH_TEMPLATE") return fail(ierr, KD_SWATH_SYNTAX);
    while (next_line(f.get(), in, key)) {
        if (key == "LINES") {
            long n = 0;
            // STEP must come before LINES. Dividing the limit by n avoids an overflowing product:
            // 3 lines allow up to 333333 points each.
            if (!(in >> n >> stf->points_per_line) || n < 2 || n > kMaxLines ||
                stf->points_per_line < 1 || stf->points_per_line > kMaxLines / n ||
                stf->step <= 0.0)
                return fail(ierr, KD_SWATH_SYNTAX);
            const kd_swath_status s = stf_lines(f.get(), n, stf);
            if (s == KD_SWATH_OK && next_line(f.get(), in, key) && key == "END") return 0;
            kd_free_stf(stf);
            // Status OK here means the points were good but END did not follow them.
            return fail(ierr, s == KD_SWATH_OK ? KD_SWATH_SYNTAX : s);
        }
        if (!stf_keyword(key, in, stf)) return fail(ierr, KD_SWATH_SYNTAX);
    }
    return fail(ierr, KD_SWATH_SYNTAX);
}

extern "C" void kd_free_sdf(kd_sdf_rec *sdf) {
    if (!sdf) return;
    std::free(sdf->swath_type);
    sdf->swath_type = nullptr;
    sdf->count = 0;
}

extern "C" long kd_read_sdf(const char *file, kd_sdf_rec *sdf, long ierr[1]) {
    if (!ierr) return -1;
    ierr[0] = KD_SWATH_OK;
    if (!file || !sdf) return fail(ierr, KD_SWATH_ARGUMENT);
    std::memset(sdf, 0, sizeof *sdf);
    FileGuard f(file, "r");
    if (!f) return fail(ierr, KD_SWATH_OPEN);
    std::istringstream in;
    std::string key;
    if (!next_line(f.get(), in, key) || key != "SWATH_DEFINITION")
        return fail(ierr, KD_SWATH_SYNTAX);
    while (next_line(f.get(), in, key)) {
        if (key == "END") {
            // END counts only after at least one SWATH line; an empty definition falls through to
            // the syntax error.
            if (sdf->count > 0 && sdf->step > 0.0) return 0;
            break;
        }
        long type = 0;
        double step = 0.0;
        if (key != "SWATH" || !(in >> type >> step) || !std::isfinite(step) || step <= 0.0 ||
            sdf->count >= 64)
            break;
        // Kept apart from sdf->swath_type because a failed realloc leaves the old array allocated,
        // still to be freed.
        long *grown = static_cast<long *>(
            std::realloc(sdf->swath_type, static_cast<size_t>(sdf->count + 1) * sizeof(long)));
        if (!grown) {
            kd_free_sdf(sdf);
            return fail(ierr, KD_SWATH_MEMORY);
        }
        sdf->swath_type = grown;
        sdf->swath_type[sdf->count++] = type;
        // The first SWATH line sets the step; later ones are checked but dropped, so steps 10 and
        // 20 give 10.
        if (sdf->count == 1) sdf->step = step;
    }
    // Reached by each break and by a file that ends without END; entries gathered so far are
    // released.
    kd_free_sdf(sdf);
    return fail(ierr, KD_SWATH_SYNTAX);
}
