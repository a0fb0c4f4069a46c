// Reading a predicted orbit file of one day at a 1 s step (86,400 state vectors),
// beside the bare libxml2 parse of the same file.
#include "kelvo_data_handling.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Times kd_read_orbit_file against a bare xmlParseFile on one synthetic orbit file. The first
// benchmark to run builds that file through the function-local static in orbit_file(), before its
// timed loop starts, and later ones share it until the process exits. Both reader benchmarks go
// through read_orbit_file() and differ only in whether freeing the result is timed. kNumOsv sets
// the number of records written as well as the number the reader must return.
constexpr long kNumOsv = 86400;

// The file, written once into a temporary folder and removed at exit.
class OrbitFile {
public:
    OrbitFile() {
        // mkdtemp replaces the X characters in place, so the name has to be a writable array.
        char dir[] = "/tmp/kelvo_bench_XXXXXX";
        if (mkdtemp(dir) == nullptr) std::abort();
        dir_ = dir;
        path_ = dir_ + "/TEST_AUX_PREORB_20040101T000000_20040102T000000_0001.EOF";
        FILE *f = std::fopen(path_.c_str(), "w");
        if (f == nullptr) std::abort();
        std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Roraz_Kelvo_File>\n"
                   "  <Roraz_Kelvo_Header>\n    <Fixed_Header>\n"
                   "      <File_Name>TEST_AUX_PREORB_20040101T000000_20040102T000000_0001"
                   "</File_Name>\n      <File_Type>AUX_PREORB</File_Type>\n"
                   "    </Fixed_Header>\n    <Variable_Header>\n"
                   "      <Ref_Frame>RORAZ_FIXED</Ref_Frame>\n"
                   "      <Time_Reference>UTC</Time_Reference>\n    </Variable_Header>\n"
                   "  </Roraz_Kelvo_Header>\n  <Data_Block type=\"xml\">\n",
                   f);
        std::fprintf(f, "    <List_of_OSVs count=\"%ld\">\n", kNumOsv);
        for (long k = 0; k < kNumOsv; ++k) {
            // TAI runs 32 s ahead of UTC, so its date rolls over first: k = 86368 is 23:59:28 UTC
            // and gives tai = 86400, written as 2004-01-02T00:00:00. The UTC and UT1 dates can
            // stay fixed because k stops at 86399.
            const long tai = k + 32;
            // The plus signs of X and Z are literal text, so both values must stay non-negative:
            // over the day X falls from 7000000.000 to 6956800.500 and Z climbs from 0 to
            // 21599.750.
            std::fprintf(f,
                         "      <OSV>\n"
                         "        <TAI>TAI=2004-01-%02ldT%02ld:%02ld:%02ld.000000</TAI>\n"
                         "        <UTC>UTC=2004-01-01T%02ld:%02ld:%02ld.000000</UTC>\n"
                         "        <UT1>UT1=2004-01-01T%02ld:%02ld:%02ld.300000</UT1>\n"
                         "        <Absolute_Orbit>+%05ld</Absolute_Orbit>\n"
                         "        <X unit=\"m\">+%011.3f</X>\n"
                         "        <Y unit=\"m\">-0001234.567</Y>\n"
                         "        <Z unit=\"m\">+%011.3f</Z>\n"
                         "        <VX unit=\"m/s\">+0001.234567</VX>\n"
                         "        <VY unit=\"m/s\">-0002.345678</VY>\n"
                         "        <VZ unit=\"m/s\">+7400.000000</VZ>\n"
                         "        <Quality>0000000000000</Quality>\n"
                         "      </OSV>\n",
                         1 + tai / 86400, (tai % 86400) / 3600, (tai / 60) % 60, tai % 60, k / 3600,
                         (k / 60) % 60, k % 60, k / 3600, (k / 60) % 60, k % 60, 10000 + k / 6000,
                         7000000.0 - 0.5 * k, 0.25 * k);
        }
        std::fputs("    </List_of_OSVs>\n  </Data_Block>\n</Roraz_Kelvo_File>\n", f);
        std::fclose(f);
    }
    ~OrbitFile() {
        std::remove(path_.c_str());
        // rmdir takes only an empty folder, so the file has to go first.
        rmdir(dir_.c_str());
    }
    const char *path() const { return path_.c_str(); }

private:
    std::string dir_;
    std::string path_;
};

const OrbitFile &orbit_file() {
    static const OrbitFile file;
    return file;
}

void BM_Libxml2Parse(benchmark::State &state) {
    const char *path = orbit_file().path();
    for (auto _ : state) {
        xmlDocPtr doc = xmlParseFile(path);
        if (doc == nullptr) {
            state.SkipWithError("parse failed");
            break;
        }
        // The release of the tree is inside the timed loop, so an iteration costs parse plus free.
        xmlFreeDoc(doc);
    }
}

// Reads the file; with release_timed the release of the result is timed too.
// The release frees the result while libxml2's freed nodes still wait in the
// allocator's fast bins, so it pays their consolidation, which the bare parse
// pays in its next parse.
void read_orbit_file(benchmark::State &state, bool release_timed) {
    const char *path = orbit_file().path();
    long interp_flag = 1, window_mode = 0, time_ref = 1, full_flag = 1;
    double start = 0.0, stop = 0.0;
    for (auto _ : state) {
        kd_orbit_file data;
        long ierr[1];
        const long status = kd_read_orbit_file(path, &interp_flag, &window_mode, &time_ref, &start,
                                               &stop, &full_flag, &data, ierr);
        // The count is checked as well as the status, so that a short read cannot pass for a fast
        // one.
        if (status != 0 || data.num_osv != kNumOsv) {
            state.SkipWithError("read failed");
            kd_free_orbit_file(&data);
            break;
        }
        // Pause and resume test the same flag, which leaves the timer running when the next
        // iteration begins.
        if (!release_timed) state.PauseTiming();
        kd_free_orbit_file(&data);
        if (!release_timed) state.ResumeTiming();
    }
    state.counters["osv"] = static_cast<double>(kNumOsv);
}

void BM_ReadOrbitFile(benchmark::State &state) {
    read_orbit_file(state, false);
}
void BM_ReadOrbitFileAndRelease(benchmark::State &state) {
    read_orbit_file(state, true);
}

BENCHMARK(BM_Libxml2Parse)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadOrbitFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadOrbitFileAndRelease)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
