/* Detection of the kind of a list of input files from their content, and the
 * release of read-data items. */
#include "kd_detect.h"
#include "kd_guards.h"
#include "kd_text_file.h"

#include "kd_common.h"
#include "kelvo_file_handling.h"
#include "detect_ids.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

namespace detect_input_files = kelvo::kd::detect_input_files;

constexpr int kLineSize = 512;
/* First two state vectors closer than this make a dense (restituted) list (s).
 * Exactly 1800 s apart is sparse: times held in days are compared with a margin
 * of 1 us, below the resolution of the files' time texts. */
constexpr double kDenseSpacing = 1800.0 - 1e-6;
/* First byte of a DORIS telemetry packet stream. */
constexpr unsigned char kDorisPacketStart = 0x0E;

using Document = kelvo::kd::XmlDocument;
using Text = kelvo::kd::MallocText;

enum class List { None, Sparse, Dense, Unreadable };

/* The state-vector list of an XML orbit file, from its "count" attribute and the
 * TAI times of its first two state vectors. */
List KD_Check_osv_list(long *fd) {
    long st = 0, count = 0;
    kf_tree_read_integer_attribute(fd, "List_of_OSVs", "count", &count, &st);
    if (st < 0) return List::None;
    if (count <= 1) return List::Sparse;
    double t[2];
    for (double &ti : t) {
        Text v;
        kf_tree_read_string_element_value(fd, "TAI", &v.p, &st);
        kd_err_struct e;
        long ref = 0;
        if (st < 0 || v.p == nullptr || KD_Get_proc_time(v.p, &ref, &ti, &e) != 0)
            return List::Unreadable;
    }
    return (t[1] - t[0]) * 86400.0 < kDenseSpacing ? List::Dense : List::Sparse;
}

/* First token of a line split at blanks. */
bool first_token_is(const char *line, const char *token) {
    char buffer[kLineSize + 1];
    char *tokens[kLineSize];
    long count = 0, st = 0;
    kf_string_split(line, " \t\r\n", buffer, sizeof buffer, tokens, kLineSize, &count, &st);
    return st == 0 && count > 0 && std::strcmp(tokens[0], token) == 0;
}

/* Lines 2 to 4 of a text file that is none of the kinds its first line names:
 * the two-line-element state and the Bulletin A banner. A set without a name
 * line (element lines "1" and "2" from the first line on) is a TLE file too. */
void KD_Probe_text_file(std::FILE *f, const char *first, kd_input_file_counts *c,
                        bool *bulletin_a) {
    const bool first_is_line1 = first_token_is(first, "1");
    char line[kLineSize];
    for (int k = 2; k <= 4; ++k) {
        if (kelvo::kd::read_line(f, line, sizeof line) == kelvo::kd::LineRead::kEnd) break;
        bool tle_done = false;
        if (c->tle_state < 2 && (k == 2 || k == 3)) {
            if (k == 2 && first_token_is(line, "1")) c->tle_state = 1;
            if (k == 2 && first_is_line1 && first_token_is(line, "2")) c->tle_state = 2;
            if (k == 3 && first_token_is(line, "2")) c->tle_state = 2;
            tle_done = c->tle_state == 2;
        }
        if (std::strstr(line, "B U L L E T I N - A") != nullptr) {
            ++c->bulletin_a;
            *bulletin_a = true;
        }
        if (tle_done) break;
    }
}

/* Probes one file; false with the error code in *code when it cannot be read. */
bool probe(const char *name, bool first_file, kd_input_file_counts *c, long *first_mark,
           long *code) {
    *code = detect_input_files::kReadError;
    if (name == nullptr) return false;
    {
        if (!kelvo::kd::FileGuard(name, "r")) return false;
    }
    {
        Document doc;
        long st = 0;
        doc.fd = kf_tree_init_parser(name, &st);
        if (st != 0 && doc.fd >= 0) {
            kf_tree_cleanup_parser(&doc.fd, &st);
            doc.fd = -1;
        }
        if (doc.fd >= 0) {
            long *fd = &doc.fd;
            kf_tree_go_to_element_node(fd, "List_of_Orbit_Changes", &st);
            const bool changes = st == 0;
            kf_tree_rewind(fd, &st);
            const List list = KD_Check_osv_list(fd);
            if (list == List::Unreadable) return false;
            kf_tree_rewind(fd, &st);
            char path[64];
            std::snprintf(path, sizeof path, "/%s/%s/%s", "oem", "body", "segment");
            kf_tree_go_to_path_node(fd, path, &st);
            const bool oem = st == 0;
            if (list == List::Dense)
                ++c->restituted;
            else if (changes && list == List::Sparse)
                ++c->changes_sparse;
            else if (changes) {
                ++c->osf;
                if (first_file) *first_mark = 3;
            } else if (list == List::Sparse)
                ++c->predicted;
            else if (oem)
                ++c->oem;
            return true;
        }
    }
    kelvo::kd::FileGuard f(name, "r");
    if (!f) return false;
    char first[kLineSize];
    if (kelvo::kd::read_line(f.get(), first, sizeof first) == kelvo::kd::LineRead::kEnd)
        return false;
    if (std::strncmp(first, "PRODUCT=", 8) == 0) {
        ++c->doris;
    } else if (std::strncmp(first, "#c", 2) == 0) {
        ++c->sp3;
    } else if (std::strstr(first, "CCSDS_OEM_VERS") != nullptr) {
        ++c->oem;
    } else if (std::strstr(first, "BULLETIN B") != nullptr) {
        ++c->bulletin_b;
        /* A Bulletin A may follow a Bulletin B, never precede it. */
        if (c->bulletin_a > 0) {
            *code = detect_input_files::kIncompatible;
            return false;
        }
    } else {
        bool bulletin_a = false;
        KD_Probe_text_file(f.get(), first, c, &bulletin_a);
        if (!bulletin_a && static_cast<unsigned char>(first[0]) == kDorisPacketStart) ++c->doris;
    }
    return true;
}

} // namespace

extern "C" {

long KD_Classify_input_files(long n, const kd_input_file_counts *c, long first_mark) {
    if (n < 1) return -1;
    if (n == 1 && c->osf == 1) return KD_INPUT_OSF;
    if (first_mark == 3) {
        if (c->predicted + 1 == n) return KD_INPUT_OSF_PREDICTED;
        if (c->restituted + 1 == n) return KD_INPUT_OSF_RESTITUTED;
        if (c->doris + 1 == n) return KD_INPUT_OSF_DORIS;
        if (c->oem + 1 == n) return KD_INPUT_OSF_OEM;
        return -1;
    }
    if (c->changes_sparse == n)
        return n == 1 ? KD_INPUT_CHANGES_AND_OSV : KD_INPUT_CHANGES_AND_OSV_MANY;
    if (c->doris == n) return KD_INPUT_DORIS;
    if (c->predicted + c->changes_sparse == n) return KD_INPUT_PREDICTED;
    if (c->restituted == n) return KD_INPUT_RESTITUTED;
    if (c->doris == 1 && c->predicted + c->changes_sparse == n - 1) return KD_INPUT_PREDICTED_DORIS;
    if (c->bulletin_b == n) return KD_INPUT_BULLETIN_B;
    if (c->tle_state == 2) return KD_INPUT_TLE;
    if (c->bulletin_a == n) return KD_INPUT_BULLETIN_A;
    if (c->bulletin_a + c->bulletin_b == n && n == 2) return KD_INPUT_BULLETIN_B_A;
    if (c->sp3 == n) return KD_INPUT_SP3;
    if (c->oem == n) return KD_INPUT_OEM;
    return -1;
}

long KD_Detect_input_files(const long *n_files, char **file_names, long *type, kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(detect_input_files::kId, err, nullptr, 0, &ctx);
    /* An empty list names no kind of data. */
    if (n_files == nullptr || *n_files < 1)
        return KD_Store_function_error(&ctx, detect_input_files::kIncompatible, nullptr);
    kd_input_file_counts c{};
    long first_mark = -1;
    for (long i = 0; i < *n_files; ++i) {
        long code = detect_input_files::kReadError;
        const char *name = file_names ? file_names[i] : nullptr;
        if (!probe(name, i == 0, &c, &first_mark, &code)) {
            if (code == detect_input_files::kIncompatible)
                return KD_Store_function_error(&ctx, detect_input_files::kIncompatible, nullptr);
            const long number = i + 1;
            return KD_Store_function_error(&ctx, detect_input_files::kReadError, &number);
        }
    }
    const long result = KD_Classify_input_files(*n_files, &c, first_mark);
    if (result < 0)
        return KD_Store_function_error(&ctx, detect_input_files::kIncompatible, nullptr);
    *type = result;
    return 0;
}

void KD_Free_input_data(kd_input_data *item) {
    if (item == nullptr) return;
    switch (item->type) {
    case KD_ORBIT_FILE_TYPE:
        kd_free_orbit_file(&item->data.orbit_file);
        break;
    case KD_OSF_TYPE:
        kd_free_osf(&item->data.osf);
        break;
    case KD_DORIS_TYPE:
        kd_free_doris(&item->data.doris);
        break;
    case KD_BULLETIN_TYPE:
        kd_free_bulletin(&item->data.bulletin);
        break;
    case KD_SP3_TYPE:
        kd_free_sp3(&item->data.sp3);
        break;
    case KD_OEM_TYPE:
        kd_free_oem(&item->data.oem);
        break;
    case KD_TLE_TYPE:
        kd_free_tle(&item->data.tle);
        break;
    default:
        break; /* a user list stays the caller's */
    }
}

} // extern "C"
