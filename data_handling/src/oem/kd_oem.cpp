/* Reader of CCSDS Orbit Ephemeris Messages (CCSDS 502.0-B-2/3), keyword-value
 * (KVN) and XML forms. Epochs are taken as written, in the message's time system. */
#include "kelvo_data_handling_oem.h"
#include "kd_guards.h"

#include "kd_bulletin.h"
#include "kd_common.h"
#include "kd_sp3.h"
#include "kd_text_file.h"
#include "kelvo_file_handling.h"
#include "oem_ids.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <string>
#include <vector>

namespace {

namespace read_oem = kelvo::kd::read_oem;

constexpr long kWords = 1;

/* Longest KVN line read. CCSDS 502.0-B keeps lines to 254 characters; longer
 * ones up to this bound are read too, and a line beyond it is refused with the
 * line-reading code rather than cut (a cut ephemeris line would be dropped). */
constexpr std::size_t kMaxLineChars = 4096;
constexpr double kSameEpoch = 1.2e-11; /* days */

struct FrameName {
    const char *name;
    long code;
};
/* "J2000" is the name that many messages (the CCSDS examples among them) give
 * the EME2000 frame. */
constexpr FrameName kFrames[] = {
    {"TOD", 5},     {"EME2000", 3}, {"J2000", 3},    {"ICRF", 1},
    {"ITRF-93", 7}, {"ITRF-97", 7}, {"ITRF2000", 7}, {"ITRFxxxx", 7},
};
constexpr FrameName kTimeSystems[] = {{"UTC", 1}, {"TAI", 0}, {"GPS", 3}, {"UT1", 2}};

template <std::size_t N> long lookup(const FrameName (&table)[N], const char *text) {
    for (const auto &e : table)
        if (std::strcmp(e.name, text) == 0) return e.code;
    return -1;
}

template <std::size_t N> void copy_field(char (&field)[N], const char *value) {
    std::snprintf(field, N, "%s", value);
}

/* The header and metadata keywords that fill a field of kd_oem, in the order of
 * the XML header elements (the version is an attribute of "oem" there). */
struct Keyword {
    const char *name;
    std::size_t offset;
    std::size_t size;
};
#define KD_OEM_FIELD(name, member)                                                                 \
    { name, offsetof(kd_oem, member), sizeof(kd_oem::member) }
constexpr Keyword kKeywords[] = {
    KD_OEM_FIELD("CCSDS_OEM_VERS", version), KD_OEM_FIELD("CREATION_DATE", creation_date),
    KD_OEM_FIELD("ORIGINATOR", originator),  KD_OEM_FIELD("OBJECT_NAME", object_name),
    KD_OEM_FIELD("OBJECT_ID", object_id),    KD_OEM_FIELD("CENTER_NAME", center_name),
    KD_OEM_FIELD("REF_FRAME", ref_frame),    KD_OEM_FIELD("TIME_SYSTEM", time_system),
    KD_OEM_FIELD("START_TIME", start_time),  KD_OEM_FIELD("STOP_TIME", stop_time),
};
#undef KD_OEM_FIELD

/* What both forms share while reading: the context, the configuration, the
 * codes of the current segment and the state vectors read so far. */
struct Reader {
    kd_err_data &ctx;
    const kd_osv_read_config &config;
    kd_oem &oem;
    long status = 0;
    long frame = -1;
    long time_ref = -1;
    std::vector<kd_osv_rec> osv;

    Reader(kd_err_data &c, const kd_osv_read_config &cfg, kd_oem &o)
        : ctx(c), config(cfg), oem(o) {}

    /* Stores a code; false when it was an error. */
    bool store(long code, const void *param = nullptr) {
        const long s = KD_Store_function_error(&ctx, code, param);
        if (s < 0) return false;
        if (s > 0) status = s;
        return true;
    }
    bool store_long(long code, long value) { return store(code, &value); }
    bool store_text(long code, const char *text) { return store(code, &text); }

    /* Copies a keyword's value into its field; the frame and the time system
     * are also looked up. */
    bool take(const Keyword &k, const char *value) {
        std::snprintf(reinterpret_cast<char *>(&oem) + k.offset, k.size, "%s", value);
        if (std::strcmp(k.name, "REF_FRAME") == 0) {
            frame = lookup(kFrames, value);
            return frame >= 0 || store_text(read_oem::kFrame, value);
        }
        if (std::strcmp(k.name, "TIME_SYSTEM") == 0) {
            time_ref = lookup(kTimeSystems, value);
            if (time_ref < 0) return store_text(read_oem::kTimeSystem, value);
            if (config.time_mode == 1 && time_ref != config.time_ref)
                return store(read_oem::kTimeRef);
        }
        return true;
    }
    /* A KVN keyword line: a keyword of the table is taken, any other ignored. */
    bool keyword(const char *key, const char *value) {
        for (const auto &k : kKeywords)
            if (std::strcmp(key, k.name) == 0) return take(k, value);
        return true;
    }

    /* Epoch "YYYY-MM-DDThh:mm:ss[.fff]" to processing time; line_no is the
     * number code 5 carries. */
    bool epoch(const char *text, long line_no, double *t) {
        long y, mo, d, h, mi;
        double s;
        if (std::sscanf(text, "%ld-%ld-%ldT%ld:%ld:%lf", &y, &mo, &d, &h, &mi, &s) != 6)
            return store_long(read_oem::kLine, line_no);
        char iso[64];
        kd_err_struct e;
        long ref = 0;
        if (KD_Format_epoch_text(y, mo, d, h, mi, s, iso, sizeof iso) != 0 ||
            KD_Get_proc_time(iso, &ref, t, &e) != 0)
            return store(read_oem::kProcTime);
        return true;
    }

    /* Appends one state vector (km, km/s), with the order checks. */
    bool append(double t, const double *pv) {
        if (frame < 0) return store_text(read_oem::kFrame, "");
        if (time_ref < 0) return store_text(read_oem::kTimeSystem, "");
        if (!osv.empty()) {
            const double prev = osv.back().tai;
            const long n = static_cast<long>(osv.size()) + 1;
            if (std::fabs(t - prev) < kSameEpoch && !store_long(read_oem::kRepeated, n))
                return false;
            if (prev - t > kSameEpoch && !store_long(read_oem::kTimeBack, n)) return false;
        }
        kd_osv_rec r{};
        r.tai = r.utc = r.ut1 = t;
        r.abs_orbit = 0;
        r.frame = frame;
        r.time_ref = time_ref;
        for (int k = 0; k < 3; ++k) {
            r.pos[k] = pv[k] * 1000.0;
            r.vel[k] = pv[k + 3] * 1000.0;
        }
        r.quality = 0.0;
        try {
            osv.push_back(r);
        } catch (const std::bad_alloc &) {
            return store(read_oem::kMemory);
        }
        return true;
    }

    /* Hands the state vectors over and cuts them to the window (a window over a
     * message without state vectors is not covered, and is refused). */
    bool finish() {
        kd_osv_rec *arr = nullptr;
        if (!osv.empty()) {
            arr = static_cast<kd_osv_rec *>(std::malloc(osv.size() * sizeof(kd_osv_rec)));
            if (arr == nullptr) return store(read_oem::kMemory);
            std::memcpy(arr, osv.data(), osv.size() * sizeof(kd_osv_rec));
        }
        long n = static_cast<long>(osv.size());
        kd_err_struct sub;
        if (KD_Short_Array(&config, &n, &arr, &sub) < 0) {
            std::free(arr);
            return store(read_oem::kWindow);
        }
        oem.osv = arr;
        oem.num_osv = static_cast<int>(n);
        return true;
    }
};

bool read_kvn(const char *file_name, Reader &r) {
    kelvo::kd::FileGuard f(file_name, "r");
    if (!f) return r.store_text(read_oem::kOpen, file_name);
    const bool header_only = r.config.time_mode == 4;
    if (!header_only) {
        try {
            r.osv.reserve(2000);
        } catch (const std::bad_alloc &) {
            return r.store(read_oem::kMemory);
        }
    }
    kd_oem &oem = r.oem;
    std::string text, epoch;
    long line_no = 0;
    bool meta_start = false, meta_stop = false, data_open = true;
    for (;;) {
        kelvo::kd::LineRead got;
        try {
            got = kelvo::kd::read_line(f.get(), text, kMaxLineChars);
            epoch.resize(text.size() + 1);
        } catch (const std::bad_alloc &) {
            return r.store(read_oem::kMemory);
        }
        if (got == kelvo::kd::LineRead::kEnd) break;
        ++line_no;
        if (got == kelvo::kd::LineRead::kTooLong) return r.store_long(read_oem::kLine, line_no);
        char *line = text.data();
        KD_Normalise_line(line);
        /* Blank lines may stand anywhere in a message (CCSDS 502.0-B), inside the
         * ephemeris data too: they neither end the data nor belong to it. */
        if (line[0] == '\0') continue;
        /* Once state vectors were read, a new segment or covariance data ends the
         * data that is kept. A keyword line is a keyword line wherever it stands:
         * it is taken or ignored, and the ephemeris data goes on after it. */
        const bool after_data = meta_stop && !r.osv.empty();
        if (char *eq = std::strchr(line, '=')) {
            *eq = '\0';
            char *key = line, *value = eq + 1;
            KD_Normalise_line(key);
            KD_Normalise_line(value);
            if (!r.keyword(key, value)) return false;
            continue;
        }
        if (std::strcmp(line, "META_START") == 0) {
            meta_start = true;
            if (after_data) data_open = false;
            continue;
        }
        if (std::strcmp(line, "META_STOP") == 0) {
            meta_stop = true;
            if (after_data) data_open = false;
            continue;
        }
        if (std::strstr(line, "COMMENT") != nullptr) {
            if (!meta_start)
                copy_field(oem.header_comment, line);
            else if (!meta_stop)
                copy_field(oem.metadata_comment, line);
            continue;
        }
        if (!meta_stop) continue;
        if (header_only) break;
        if (!data_open) continue;
        double v[9];
        /* epoch holds as many characters as the line, so any token fits */
        const int n = std::sscanf(line, " %s %lf %lf %lf %lf %lf %lf %lf %lf %lf", epoch.data(),
                                  &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]);
        if (n == 7 || n == 10) {
            double t = 0.0;
            if (!r.epoch(epoch.data(), line_no, &t) || !r.append(t, v)) return false;
        } else if (!r.osv.empty()) {
            /* Covariance data and further segments are not ephemeris lines. */
            data_open = false;
        }
    }
    return header_only || r.finish();
}

using Document = kelvo::kd::XmlDocument;
using Text = kelvo::kd::MallocText;

bool read_xml(const char *file_name, Reader &r) {
    Document doc;
    long st = 0;
    doc.fd = kf_tree_init_parser(file_name, &st);
    if (st != 0 || doc.fd < 0) {
        doc.fd = st < 0 ? -1 : doc.fd;
        return r.store_text(read_oem::kOpen, file_name);
    }
    long *fd = &doc.fd;
    kd_oem &oem = r.oem;
    {
        Text v;
        kf_tree_read_string_attribute(fd, "oem", "version", &v.p, &st);
        if (st < 0 || v.p == nullptr) return r.store_text(read_oem::kXmlTag, "version");
        if (!r.take(kKeywords[0], v.p)) return false;
    }
    for (std::size_t k = 1; k < std::size(kKeywords); ++k) {
        Text v;
        kf_tree_read_string_element_value(fd, kKeywords[k].name, &v.p, &st);
        if (st < 0 || v.p == nullptr) return r.store_text(read_oem::kXmlTag, kKeywords[k].name);
        if (!r.take(kKeywords[k], v.p)) return false;
    }
    char path[256];
    std::snprintf(path, sizeof path, "/%s/%s/%s", "oem", "header", "COMMENT");
    {
        Text v;
        kf_tree_path_read_string_element_value(fd, path, &v.p, &st);
        if (st >= 0 && v.p) copy_field(oem.header_comment, v.p);
    }
    std::snprintf(path, sizeof path, "/%s/%s/%s/%s/%s", "oem", "body", "segment", "metadata",
                  "COMMENT");
    {
        Text v;
        kf_tree_path_read_string_element_value(fd, path, &v.p, &st);
        if (st >= 0 && v.p) copy_field(oem.metadata_comment, v.p);
    }
    if (r.config.time_mode == 4) return true;

    long count = 0;
    kf_tree_rewind(fd, &st);
    if (st < 0) return r.store_text(read_oem::kXmlTag, "stateVector");
    for (;;) {
        kf_tree_go_to_element_node(fd, "stateVector", &st);
        if (st == KF_ERR_NOT_FOUND) break;
        if (st < 0) return r.store_text(read_oem::kXmlTag, "stateVector");
        ++count;
    }
    kf_tree_rewind(fd, &st);
    if (st < 0) return r.store_text(read_oem::kXmlTag, "stateVector");
    try {
        r.osv.reserve(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc &) {
        return r.store(read_oem::kMemory);
    }
    /* Each state vector is read from its own element, so that the EPOCH of a
     * covariance matrix or elements of another segment never pair with it. */
    static constexpr const char *kTags[] = {"../X",     "../Y",     "../Z",
                                            "../X_DOT", "../Y_DOT", "../Z_DOT"};
    for (long i = 0; i < count; ++i) {
        kf_tree_go_to_element_node(fd, "stateVector", &st);
        if (st < 0) return r.store_text(read_oem::kXmlTag, "stateVector");
        Text e;
        kf_tree_path_read_string_element_value(fd, "EPOCH", &e.p, &st);
        if (st < 0 || e.p == nullptr) return r.store_text(read_oem::kXmlTag, "EPOCH");
        double pv[6];
        for (int k = 0; k < 6; ++k) {
            kf_tree_path_read_real_node_value(fd, kTags[k], &pv[k], &st);
            if (st < 0) return r.store_text(read_oem::kXmlTag, kTags[k] + 3);
        }
        double t = 0.0;
        if (!r.epoch(e.p, i + 1, &t) || !r.append(t, pv)) return false;
    }
    return r.finish();
}

} // namespace

extern "C" {

void kd_free_oem(kd_oem *oem) {
    if (oem == nullptr) return;
    std::free(oem->osv);
    oem->osv = nullptr;
}

static long read_oem_unguarded(char *file_name, kd_osv_read_config *config, kd_oem *oem,
                               long *ierr) {
    kd_err_struct err;
    kd_err_data ctx;
    KD_Init_err_data(read_oem::kId, &err, ierr, kWords, &ctx);
    std::memset(oem, 0, sizeof *oem);
    kd_err_struct sub;
    if (config == nullptr || KD_Check_OSV_read_config(config, 32, &sub) != 0)
        return KD_Store_function_error(&ctx, read_oem::kConfig, nullptr);
    const char *name = file_name ? file_name : "";
    Reader r(ctx, *config, *oem);
    const bool ok = KD_Is_xml_file(name) ? read_xml(name, r) : read_kvn(name, r);
    if (!ok) {
        kd_free_oem(oem);
        return -1;
    }
    return r.status;
}

long kd_read_oem(char *file_name, kd_osv_read_config *config, kd_oem *oem, long *ierr) {
    if (!oem) return kelvo::kd::refuse_argument(read_oem::kId, read_oem::kOpen, ierr, kWords);
    return kelvo::kd::no_throw(
        read_oem::kId, read_oem::kMemory, ierr, kWords,
        [&] { return read_oem_unguarded(file_name, config, oem, ierr); },
        [&] { kd_free_oem(oem); });
}

} // extern "C"
