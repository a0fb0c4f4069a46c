// The precise block of a propagation id: its gravity model and index tables
// are its own in every copy, are released by the sizes they were built with,
// and a copy that runs out of memory leaves nothing behind. The sanitizer run
// (LeakSanitizer) checks that every table is released exactly once.
#include "kd_gravity.h"
#include "ko_propag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr long kDegree = 3;
constexpr long kRows = 7; // degrees 2 and 3, every order

const std::string kDataDir = KELVO_TEST_DATA;
const char *const kGravityFile = "egm96_degree3.grv";

/* Makes the gravity-model allocations fail after n more, for one scope. */
struct FailAfter {
    explicit FailAfter(long n) { KO_GRA_fail_allocations_after(n); }
    ~FailAfter() { KO_GRA_fail_allocations_after(-1); }
    FailAfter(const FailAfter &) = delete;
    FailAfter &operator=(const FailAfter &) = delete;
};

/* How much of the model the builder got to make before it stopped. */
enum class Built { kComplete, kCoefficientsOnly, kEmptyField };

/* The model as the configuration builds it (rows from the file, the row
 * index, the Legendre record and the derived Legendre matrix), or only its
 * coefficient rows. */
void load_gravity(const std::string &dir, const char *name, Built built, ko_gravity_model *g) {
    char path[KO_PRECISE_PATH_SIZE];
    ASSERT_EQ(KO_Precise_file_path(dir.c_str(), name, path, sizeof path), 0);
    if (built == Built::kComplete) {
        ASSERT_EQ(KO_GRA_fastGInit(path, kDegree, kDegree, g), 0) << path;
        return;
    }
    int rows = 0, status = -1;
    g->coef = KD_Load_gravity_coefficients(path, kDegree, kDegree, &g->normalised, &rows, &status);
    ASSERT_NE(g->coef, nullptr) << path;
    g->n_rows = rows;
    g->degree = kDegree;
}

/* A precise propagation id (model 13) of satellite 200 holding a gravity
 * model, monthly index tables and a configuration; closed at scope end. */
struct PreciseId {
    ko_propag_id id{nullptr};
    ko_propag_rec *rec = nullptr;

    explicit PreciseId(Built built = Built::kComplete, const std::string &dir = kDataDir,
                       const char *name = kGravityFile) {
        EXPECT_EQ(KO_Propag_id_alloc(&rec), 0);
        if (!rec) return;
        const long sat = 200;
        KL_Id_init(&sat, KL_ID_TYPE_PROPAG, rec);
        rec->header.mode = 13;
        id.id = rec;
        rec->precise_time = 6205.25;
        rec->precise_orbit = 1234;
        rec->anx_cache = {1, 1234, {7.0e6, 0, 0}, {0, 1.0e3, 7.4e3}, 6205.2};
        rec->duration_cache = {1, 1234, 6035.9};
        std::snprintf(rec->precise_config.model_dir, KO_PRECISE_CONFIG_STR, "%s", dir.c_str());
        std::snprintf(rec->precise_config.gravity_file, KO_PRECISE_CONFIG_STR, "%s", name);
        rec->precise_config.degree = rec->precise_config.order = kDegree;
        rec->f107 = {0.0, 150.0, {129.9, 140.1, 173.4}, 3};
        rec->ap = {0.0, 15.0, {13.8, 9.7}, 2};
        load_gravity(dir, name, built, &rec->gravity);
    }
    ~PreciseId() {
        ko_err_struct err;
        if (id.id) {
            EXPECT_EQ(KO_propag_close(&id, &err), 0);
        }
    }
    PreciseId(const PreciseId &) = delete;
    PreciseId &operator=(const PreciseId &) = delete;
};

ko_propag_rec *record(const ko_propag_id &h) {
    return static_cast<ko_propag_rec *>(h.id);
}

/* Same values, in tables of their own (when the source has the table). */
void expect_matrix_copy(double **src, double **copy, long rows, long cols, const char *what) {
    if (!src) {
        EXPECT_EQ(copy, nullptr) << what;
        return;
    }
    ASSERT_NE(copy, nullptr) << what;
    EXPECT_NE(copy, src) << what;
    for (long i = 0; i < rows; ++i) {
        EXPECT_NE(copy[i], src[i]) << what << " row " << i;
        for (long j = 0; j < cols; ++j)
            EXPECT_EQ(copy[i][j], src[i][j]) << what << " [" << i << "][" << j << "]";
    }
}

void expect_gravity_copy(const ko_gravity_model &src, const ko_gravity_model &copy) {
    EXPECT_EQ(copy.n_rows, src.n_rows);
    EXPECT_EQ(copy.n_index, src.n_index);
    EXPECT_EQ(copy.degree, src.degree);
    EXPECT_EQ(copy.normalised, src.normalised);
    expect_matrix_copy(src.coef, copy.coef, src.n_rows, KO_GRA_COEF_COLUMNS, "coef");
    const long p_rows = KO_GRA_pnm_rows(src.degree), p_cols = KO_GRA_pnm_cols(src.degree);
    expect_matrix_copy(src.pnm, copy.pnm, p_rows, p_cols, "pnm");
    if (!src.index) {
        EXPECT_EQ(copy.index, nullptr);
    } else {
        ASSERT_NE(copy.index, nullptr);
        EXPECT_NE(copy.index, src.index);
        for (long k = 0; k < src.n_index; ++k)
            EXPECT_EQ(copy.index[k], src.index[k]) << k;
    }
    if (!src.legendre) {
        EXPECT_EQ(copy.legendre, nullptr);
        return;
    }
    ASSERT_NE(copy.legendre, nullptr);
    const long n = src.degree + 1;
    const ko_legendre_rec &s = *src.legendre, &c = *copy.legendre;
    EXPECT_NE(c.a, s.a);
    EXPECT_NE(c.b, s.b);
    for (long i = 0; i < n; ++i) {
        EXPECT_EQ(c.a[i], s.a[i]) << i;
        EXPECT_EQ(c.b[i], s.b[i]) << i;
    }
    expect_matrix_copy(s.g, c.g, n, n, "g");
    expect_matrix_copy(s.f, c.f, n, n, "f");
    expect_matrix_copy(s.s, c.s, n, n, "s");
}

TEST(PrecisePropagId, RowIndexFindsEachDegreeAndOrder) {
    PreciseId p;
    const ko_gravity_model &g = p.rec->gravity;
    ASSERT_EQ(g.n_rows, kRows);
    EXPECT_EQ(g.normalised, 1);
    EXPECT_EQ(KO_GRA_row_index(2, 0), 0);
    EXPECT_EQ(KO_GRA_row_index(3, 3), kRows - 1);
    for (long n = 2; n <= kDegree; ++n)
        for (long m = 0; m <= n; ++m) {
            const double *row = g.coef[g.index[KO_GRA_row_index(n, m)]];
            EXPECT_EQ(row[0], n);
            EXPECT_EQ(row[1], m);
        }
    // C31 of the file, untouched by the tide-system correction of C20.
    EXPECT_EQ(g.coef[g.index[KO_GRA_row_index(3, 1)]][2], 0.202998882184e-05);
}

// A copy holds its own tables: changing it leaves the source as it was, and
// either may be closed first.
TEST(PrecisePropagId, CopyIsDeepAndIndependent) {
    for (Built built : {Built::kComplete, Built::kCoefficientsOnly}) {
        PreciseId p(built);
        ko_propag_id copy{nullptr};
        ASSERT_EQ(KO_Copy_propag_id(&p.id, &copy), 0);
        ko_propag_rec &c = *record(copy);
        const ko_propag_rec &s = *p.rec;
        expect_gravity_copy(s.gravity, c.gravity);
        EXPECT_EQ(c.header.mode, 13);
        EXPECT_EQ(c.precise_orbit, 1234);
        EXPECT_EQ(c.anx_cache.abs_orbit, 1234);
        EXPECT_EQ(c.duration_cache.duration, 6035.9);
        EXPECT_STREQ(c.precise_config.gravity_file, kGravityFile);
        EXPECT_EQ(c.f107.count, 3);
        EXPECT_EQ(c.f107.values[2], 173.4);
        EXPECT_EQ(c.ap.default_value, 15.0);

        const double c20 = s.gravity.coef[0][2];
        c.gravity.coef[0][2] = 0.0;
        c.f107.values[0] = -1.0;
        c.ap.count = 0;
        c.precise_config.model_dir[0] = '\0';
        if (built == Built::kComplete) {
            c.gravity.index[1] = 5;
            c.gravity.pnm[3][3] = 0.0;
            c.gravity.legendre->g[3][1] = 0.0;
        }
        EXPECT_EQ(s.gravity.coef[0][2], c20);
        EXPECT_EQ(s.f107.values[0], 129.9);
        EXPECT_EQ(s.ap.count, 2);
        EXPECT_EQ(std::string(s.precise_config.model_dir), kDataDir);
        if (built == Built::kComplete) {
            EXPECT_EQ(s.gravity.index[1], 1);
            EXPECT_NE(s.gravity.pnm[3][3], 0.0);
            EXPECT_NE(s.gravity.legendre->g[3][1], 0.0);
        }

        // The source closed first: the copy's tables are still whole.
        ko_err_struct err;
        ASSERT_EQ(KO_propag_close(&p.id, &err), 0);
        EXPECT_EQ(c.gravity.coef[kRows - 1][1], 3.0);
        ASSERT_EQ(KO_propag_close(&copy, &err), 0);
        EXPECT_EQ(copy.id, nullptr);
    }
}

// A file without data rows gives an empty but allocated coefficient table:
// it copies and closes as one.
TEST(PrecisePropagId, EmptyFieldCopiesAndCloses) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kelvo_grv_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        FILE *f = std::fopen((dir / "empty.grv").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("# no coefficients\nnormalized no\ntidefree no\n", f);
        std::fclose(f);
    }
    {
        PreciseId p(Built::kEmptyField, dir.string(), "empty.grv");
        EXPECT_EQ(p.rec->gravity.n_rows, 0);
        ko_propag_id copy{nullptr};
        ASSERT_EQ(KO_Copy_propag_id(&p.id, &copy), 0);
        EXPECT_NE(record(copy)->gravity.coef, nullptr);
        EXPECT_EQ(record(copy)->gravity.n_rows, 0);
        ko_err_struct err;
        EXPECT_EQ(KO_propag_close(&copy, &err), 0);
    }
    std::filesystem::remove_all(dir);
}

// Closing releases what was built, not what the file or the configuration
// say now: the file may be gone and the configured degree changed since.
TEST(PrecisePropagId, CloseReleasesWhatWasBuilt) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kelvo_grv_close_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(kDataDir + "/" + kGravityFile, dir / kGravityFile,
                               std::filesystem::copy_options::overwrite_existing);
    PreciseId p(Built::kComplete, dir.string());
    std::filesystem::remove_all(dir);
    p.rec->precise_config.degree = 21;
    p.rec->precise_config.gravity_file[0] = '\0';
    ko_err_struct err;
    EXPECT_EQ(KO_propag_close(&p.id, &err), 0);
    EXPECT_EQ(p.id.id, nullptr);
}

// Every allocation of the copy failing in turn: each failed copy returns -1,
// leaves the target empty and releases what it made; the source is untouched.
TEST(PrecisePropagId, CopyOutOfMemoryLeavesNothing) {
    PreciseId p;
    long made_after = -1;
    for (long n = 0; n < 200 && made_after < 0; ++n) {
        ko_propag_id copy{nullptr};
        long status = 0;
        {
            FailAfter fail(n);
            status = KO_Copy_propag_id(&p.id, &copy);
        }
        if (status == 0) {
            made_after = n;
            expect_gravity_copy(p.rec->gravity, record(copy)->gravity);
            ko_err_struct err;
            EXPECT_EQ(KO_propag_close(&copy, &err), 0);
        } else {
            EXPECT_EQ(status, -1);
            EXPECT_EQ(copy.id, nullptr) << n;
        }
    }
    // Coefficients (array and 7 rows), index, Legendre record (record, two
    // vectors, three 4 x 4 matrices) and the 4-row derived matrix.
    EXPECT_EQ(made_after, (1 + kRows) + 1 + (1 + 2 + 3 * 5) + 5);
    EXPECT_EQ(KO_Propag_init_status(&p.id), 1);
    EXPECT_EQ(p.rec->gravity.coef[kRows - 1][3], 0.141435626958e-05);

    // A matrix whose third row cannot be had gives none.
    FailAfter fail(3);
    EXPECT_EQ(KO_GRA_matAlloc(4, 4), nullptr);
}

// The path of a model file is the directory, '/' and the name, whole or not at
// all.
TEST(PrecisePropagId, FilePathsAreJoinedOrRefused) {
    std::string full_dir(KO_PRECISE_CONFIG_STR - 1, 'd');
    std::string full_name(KO_PRECISE_CONFIG_STR - 1, 'n');
    static char unterminated[KO_PRECISE_CONFIG_STR + 8];
    std::memset(unterminated, 'u', sizeof unterminated);
    unterminated[sizeof unterminated - 1] = '\0'; // terminated only past its slot
    const std::string full_path = full_dir + "/" + full_name;
    const std::string dir_500(500, 'd'), fits_512 = dir_500 + "/" + std::string(10, 'n');
    const struct {
        const char *dir, *name;
        std::size_t size;
        const char *expected; // nullptr: refused
        const char *what;
    } cases[] = {
        {"/data/models", "egm96.grv", KO_PRECISE_PATH_SIZE, "/data/models/egm96.grv", "join"},
        {"", "egm96.grv", KO_PRECISE_PATH_SIZE, "/egm96.grv", "empty directory"},
        {full_dir.c_str(), full_name.c_str(), KO_PRECISE_PATH_SIZE, full_path.c_str(),
         "two full slots"},
        {unterminated, "egm96.grv", KO_PRECISE_PATH_SIZE, nullptr, "directory past its slot"},
        {"/data", unterminated, KO_PRECISE_PATH_SIZE, nullptr, "name past its slot"},
        {dir_500.c_str(), "nnnnnnnnnn", 512, fits_512.c_str(), "511 characters in 512"},
        {dir_500.c_str(), "nnnnnnnnnnn", 512, nullptr, "512 characters in 512"},
        {nullptr, "egm96.grv", KO_PRECISE_PATH_SIZE, nullptr, "no directory"},
    };
    for (const auto &c : cases) {
        static char path[KO_PRECISE_PATH_SIZE];
        std::memset(path, 'x', sizeof path);
        const long status = KO_Precise_file_path(c.dir, c.name, path, c.size);
        if (c.expected) {
            EXPECT_EQ(status, 0) << c.what;
            EXPECT_STREQ(path, c.expected) << c.what;
        } else {
            EXPECT_EQ(status, -1) << c.what;
            EXPECT_STREQ(path, "") << c.what;
        }
    }
}

} // namespace
