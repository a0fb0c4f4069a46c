// Memory exhaustion inside the readers' C++ containers: with operator new made
// to fail at each allocation in turn, a reader reports its memory code and
// returns -1; no std::bad_alloc reaches its C caller and nothing leaks (checked
// by LeakSanitizer in the sanitizer build).
#include "kd_diagnostics.h"
#include "kd_fhr.h"
#include "kd_tle.h"
#include "kd_xml_file_utils.h"
#include "kelvo_data_handling.h"
#include "kelvo_file_handling.h"

#include "test_files.h"
#include "tle/tle_ids.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <vector>

namespace {

// Allocations left before operator new throws (and then keeps throwing until
// disarmed); negative: never.
std::atomic<long> allocations_left{-1};

void *allocate(std::size_t n) {
    if (allocations_left.load() == 0) throw std::bad_alloc();
    if (allocations_left.load() > 0) --allocations_left;
    if (void *p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

// The allocation at which a step of a table makes operator new fail (-1: none).
long allocations_left_for_step = -1;

// Arms the failure for the scope of one call.
struct FailAfter {
    explicit FailAfter(long n) { allocations_left = n; }
    ~FailAfter() { allocations_left = -1; }
};

} // namespace

void *operator new(std::size_t n) {
    return allocate(n);
}
void *operator new[](std::size_t n) {
    return allocate(n);
}
// The nothrow forms too: every form that pairs with the deletes below must
// allocate with malloc (AddressSanitizer checks the pairs).
void *operator new(std::size_t n, const std::nothrow_t &) noexcept {
    try {
        return allocate(n);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}
void *operator new[](std::size_t n, const std::nothrow_t &) noexcept {
    try {
        return allocate(n);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}
void operator delete(void *p, const std::nothrow_t &) noexcept {
    std::free(p);
}
void operator delete[](void *p, const std::nothrow_t &) noexcept {
    std::free(p);
}
void operator delete(void *p) noexcept {
    std::free(p);
}
void operator delete[](void *p) noexcept {
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void *p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// The first six lines of the public series (three sets of two element lines).
std::string first_sets() {
    std::ifstream in(kdtest::data("spot-5.tle"));
    std::string text, line;
    for (int k = 0; k < 6 && std::getline(in, line); ++k)
        text += line + "\n";
    return text;
}

// The error tables are built at the first report of the process: a report made
// before any allocation is made to fail builds them, so that their allocations do
// not count among those of the reader under test.
bool error_tables_built() {
    char missing[] = "/nonexistent/kd_memory_test.tle";
    kd_tle none{};
    long ierr[1];
    return kd_read_tle(missing, nullptr, &none, ierr) == -1;
}

// Whether the vector reports one of the texts.
bool reports(long public_id, long *ierr, const std::vector<const char *> &texts) {
    long n = 0;
    static char msg[KD_MAX_COD][KD_MAX_STR];
    if (kd_get_msg(&public_id, ierr, &n, msg) != 0) return false;
    for (long k = 0; k < n; ++k)
        for (const char *t : texts)
            if (std::strstr(msg[k], t) != nullptr) return true;
    return false;
}

// One reader on a small file: its status, its record released after the call.
struct Reader {
    const char *what;
    long public_id;
    std::function<long(long *ierr)> read; // frees what it read
    std::vector<const char *> texts;      // the reports of a memory failure
};

TEST(MemoryExhaustion, ReadersReportTheirMemoryCodeAtEveryFailingAllocation) {
    // File names in writable buffers made before any allocation is made to fail.
    const kdtest::TempFile tle(first_sets());
    std::string tle_name = tle.path(), oem_name = kdtest::data("oem_long_lines.txt"),
                sp3_name = kdtest::data("example-c-1.sp3");
    const Reader readers[] = {
        {"TLE",
         KD_READ_TLE_ID,
         [&](long *ierr) {
             kd_tle t{};
             const long st = kd_read_tle(tle_name.data(), nullptr, &t, ierr);
             const bool clean = st >= 0 || (t.tle_rec == nullptr && t.num_rec == 0);
             kd_free_tle(&t);
             return clean ? st : -99;
         },
         {"Error allocating memory"}},
        {"OEM",
         KD_READ_OEM_ID,
         [&](long *ierr) {
             kd_osv_read_config c{};
             kd_oem o{};
             const long st = kd_read_oem(oem_name.data(), &c, &o, ierr);
             const bool clean = st >= 0 || o.osv == nullptr;
             kd_free_oem(&o);
             return clean ? st : -99;
         },
         {"Error allocating memory"}},
        {"SP3",
         KD_READ_SP3_ID,
         [&](long *ierr) {
             kd_osv_read_config c{};
             kd_sp3 s{};
             const long st = kd_read_sp3(sp3_name.data(), &c, &s, ierr);
             const bool clean = st >= 0 || s.sats == nullptr;
             kd_free_sp3(&s);
             return clean ? st : -99;
         },
         // a sub-reader that runs out of memory fails the part of the file it reads
         {"Error allocating memory", "Error reading metadata", "Error reading epochs"}},
    };
    ASSERT_TRUE(error_tables_built());
    for (const auto &r : readers) {
        long ierr[2] = {0, 0};
        ASSERT_GE(r.read(ierr), 0) << r.what;
        long failures = 0;
        for (long n = 0; n < 5000; ++n) {
            long status;
            {
                FailAfter fail(n);
                status = r.read(ierr);
            }
            if (status >= 0) break;
            ++failures;
            ASSERT_EQ(status, -1) << r.what << ": allocation " << n
                                  << " (-99: a record left holding memory)";
            EXPECT_TRUE(reports(r.public_id, ierr, r.texts))
                << r.what << ": allocation " << n << " ierr " << ierr[0];
        }
        EXPECT_GT(failures, 0) << r.what;
    }
}

// The internal functions that build XML documents and gather diagnostics lists
// are C functions too: at every failing allocation each returns its error (-1)
// and none lets std::bad_alloc out (which would end the test binary).
TEST(MemoryExhaustion, InternalCFunctionsFailCleanlyAtEveryFailingAllocation) {
    std::string oem_name = kdtest::data("oem_long_lines.txt");
    struct Step {
        const char *what;
        std::function<long()> run; // releases what it made
    };
    const Step steps[] = {
        {"KD_Add_element",
         [] {
             long st = 0;
             kf_file_descriptor fd = kf_tree_create(&st);
             kf_tree_create_root(&fd, "Root", &st);
             long status = -2;
             if (st == 0) {
                 FailAfter fail(allocations_left_for_step);
                 status = KD_Add_element(&fd, 0, "/Root", 3, "Gap", nullptr, 0, 12.5, "%.3lf", 4,
                                         "unit", nullptr, 0, 0.25, "%.2lf");
             }
             kf_tree_cleanup_parser(&fd, &st);
             return status;
         }},
        {"KD_Write_fhr",
         [] {
             kd_fhr h;
             std::memset(&h, 0, sizeof h);
             std::strcpy(h.file_name, "ORBRES_20050101.EEF");
             std::strcpy(h.mission, "Tovane-1");
             long st = 0;
             kf_file_descriptor fd = kf_tree_create(&st);
             kd_err_struct err;
             long status = -2;
             if (st == 0) {
                 FailAfter fail(allocations_left_for_step);
                 status = KD_Write_fhr(&fd, KF_EKF_FILE, 0, &h, &err);
             }
             kf_tree_cleanup_parser(&fd, &st);
             return status;
         }},
        {"KD_get_records_for_diagnostics",
         [&] {
             long type = KD_INPUT_OEM, n_lists = 0, *counts = nullptr;
             kd_osv_rec **lists = nullptr;
             kd_err_struct err;
             long status;
             {
                 FailAfter fail(allocations_left_for_step);
                 status = KD_get_records_for_diagnostics(oem_name.c_str(), nullptr, 0, &type,
                                                         &n_lists, &counts, &lists, &err);
             }
             KD_Free_diagnostics_inputs(n_lists, &counts, &lists);
             return status;
         }},
        {"KD_Read_tle_lines",
         [&] {
             const std::string name = kdtest::data("spot-5.tle");
             std::FILE *f = std::fopen(name.c_str(), "r");
             if (f == nullptr) return -2L;
             kd_tle_rec rec{};
             long status;
             {
                 FailAfter fail(allocations_left_for_step);
                 status = KD_Read_tle_lines(f, &rec);
             }
             std::fclose(f);
             return status == kelvo::kd::read_tle::kMemory ? -1L : status;
         }},
    };
    ASSERT_TRUE(error_tables_built());
    for (const auto &s : steps) {
        allocations_left_for_step = -1;
        ASSERT_EQ(s.run(), 0) << s.what;
        long failures = 0;
        for (long n = 0; n < 5000; ++n) {
            allocations_left_for_step = n;
            const long status = s.run();
            if (status == 0) break;
            ++failures;
            ASSERT_EQ(status, -1) << s.what << ": allocation " << n;
        }
        EXPECT_GT(failures, 0) << s.what;
    }
    allocations_left_for_step = -1;
}

} // namespace
