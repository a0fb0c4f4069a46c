/* Reader of CCSDS Orbit Ephemeris Messages (CCSDS 502.0-B-2/3), keyword-value
 * (KVN) and XML forms. Epochs are taken as written, in the message's time system. */
#include "kelvo_data_handling_oem.h"
#include "kd_guards.h"

#include "kd_bulletin.h"
#include "kd_common.h"
#include "kd_sp3.h"
#include "kelvo_file_handling.h"
#include "oem_ids.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

namespace read_oem = kelvo::kd::read_oem;

constexpr long kWords = 1;

constexpr int kLineSize = 150;         /* lines of at most 149 characters */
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

    bool set_frame(const char *value) {
        copy_field(oem.ref_frame, value);
        frame = lookup(kFrames, value);
        return frame >= 0 || store_text(read_oem::kFrame, value);
    }
    bool set_time_system(const char *value) {
        copy_field(oem.time_system, value);
        time_ref = lookup(kTimeSystems, value);
        if (time_ref < 0) return store_text(read_oem::kTimeSystem, value);
        if (config.time_mode == 1 && time_ref != config.time_ref) return store(read_oem::kTimeRef);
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

/* Reads one line into line (at most kLineSize - 1 characters; the rest of a
 * longer line is skipped). */
bool read_line(std::FILE *f, char *line) {
    if (std::fgets(line, kLineSize, f) == nullptr) return false;
    if (std::strchr(line, '\n') == nullptr) {
        int c;
        while ((c = std::fgetc(f)) != EOF && c != '\n') {
        }
    }
    return true;
}

bool read_kvn(const char *file_name, Reader &r) {
    std::FILE *f = std::fopen(file_name, "r");
    if (f == nullptr) return r.store_text(read_oem::kOpen, file_name);
    struct Closer {
        std::FILE *f;
        ~Closer() { std::fclose(f); }
    } closer{f};
    const bool header_only = r.config.time_mode == 4;
    if (!header_only) {
        try {
            r.osv.reserve(2000);
        } catch (const std::bad_alloc &) {
            return r.store(read_oem::kMemory);
        }
    }
    kd_oem &oem = r.oem;
    char line[kLineSize];
    long line_no = 0;
    bool meta_start = false, meta_stop = false, data_open = true;
    while (read_line(f, line)) {
        ++line_no;
        KD_Normalise_line(line);
        /* Blank lines may stand anywhere in a message (CCSDS 502.0-B), inside the
         * ephemeris data too: they neither end the data nor belong to it. */
        if (line[0] == '\0') continue;
        /* Once state vectors were read, any other line after the metadata (a
         * further segment, covariance data) ends the data that is kept. */
        const bool after_data = meta_stop && !r.osv.empty();
        if (char *eq = std::strchr(line, '=')) {
            if (after_data) data_open = false;
            *eq = '\0';
            char *key = line, *value = eq + 1;
            KD_Normalise_line(key);
            KD_Normalise_line(value);
            struct {
                const char *key;
                char *field;
                std::size_t size;
            } const fields[] = {
                {"CCSDS_OEM_VERS", oem.version, sizeof oem.version},
                {"CREATION_DATE", oem.creation_date, sizeof oem.creation_date},
                {"ORIGINATOR", oem.originator, sizeof oem.originator},
                {"OBJECT_NAME", oem.object_name, sizeof oem.object_name},
                {"OBJECT_ID", oem.object_id, sizeof oem.object_id},
                {"CENTER_NAME", oem.center_name, sizeof oem.center_name},
                {"START_TIME", oem.start_time, sizeof oem.start_time},
                {"STOP_TIME", oem.stop_time, sizeof oem.stop_time},
            };
            for (const auto &fl : fields)
                if (std::strcmp(key, fl.key) == 0) std::snprintf(fl.field, fl.size, "%s", value);
            if (std::strcmp(key, "REF_FRAME") == 0 && !r.set_frame(value)) return false;
            if (std::strcmp(key, "TIME_SYSTEM") == 0 && !r.set_time_system(value)) return false;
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
        char epoch[kLineSize];
        double v[9];
        const int n = std::sscanf(line, " %149s %lf %lf %lf %lf %lf %lf %lf %lf %lf", epoch, &v[0],
                                  &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]);
        if (n == 7 || n == 10) {
            double t = 0.0;
            if (!r.epoch(epoch, line_no, &t) || !r.append(t, v)) return false;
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
        copy_field(oem.version, v.p);
    }
    struct {
        const char *tag;
        char *field;
        std::size_t size;
    } const items[] = {
        {"CREATION_DATE", oem.creation_date, sizeof oem.creation_date},
        {"ORIGINATOR", oem.originator, sizeof oem.originator},
        {"OBJECT_NAME", oem.object_name, sizeof oem.object_name},
        {"OBJECT_ID", oem.object_id, sizeof oem.object_id},
        {"CENTER_NAME", oem.center_name, sizeof oem.center_name},
        {"REF_FRAME", nullptr, 0},
        {"TIME_SYSTEM", nullptr, 0},
        {"START_TIME", oem.start_time, sizeof oem.start_time},
        {"STOP_TIME", oem.stop_time, sizeof oem.stop_time},
    };
    for (const auto &it : items) {
        Text v;
        kf_tree_read_string_element_value(fd, it.tag, &v.p, &st);
        if (st < 0 || v.p == nullptr) return r.store_text(read_oem::kXmlTag, it.tag);
        if (it.field) {
            std::snprintf(it.field, it.size, "%s", v.p);
        } else if (std::strcmp(it.tag, "REF_FRAME") == 0) {
            if (!r.set_frame(v.p)) return false;
        } else if (!r.set_time_system(v.p)) {
            return false;
        }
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

long kd_read_oem(char *file_name, kd_osv_read_config *config, kd_oem *oem, long *ierr) {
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

} // extern "C"
