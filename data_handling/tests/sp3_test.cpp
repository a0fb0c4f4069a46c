// SP3-c reader and the time-window cut of state-vector lists.
#include "kd_sp3.h"

#include "test_files.h"
#include "sp3/sp3_ids.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool has_code(const long *ierr, int code) {
    // The highest code tested in these cases is 17, which fits in the 32 bits a long has at the
    // least.
    return (ierr[0] >> code) & 1L;
}

// GPS time runs 19 s behind TAI, so this is added to a GPS epoch in days to get TAI.
constexpr double k19s = 19.0 / 86400.0;

struct Sp3 {
    // Zeroed from the start, so the destructor can release it even if no read has filled it.
    kd_sp3 s{};
    ~Sp3() { kd_free_sp3(&s); }
};

kd_osv_read_config whole() {
    kd_osv_read_config c{};
    c.time_mode = 0;
    return c;
}

long read(const char *path, kd_osv_read_config c, kd_sp3 *s, long *ierr) {
    // kd_read_sp3 takes a writable name, so the path is copied into a buffer first; the + 1 brings
    // the terminator along.
    std::vector<char> name(path, path + std::strlen(path) + 1);
    return kd_read_sp3(name.data(), &c, s, ierr);
}

// A small SP3-c file with two satellites, positions and velocities, epochs
// every 900 s from 2001-08-08 00:00 at the given minutes after midnight.
struct Sp3Text {
    // The third character tells whether velocity records follow; these files write them, hence V.
    const char *version = "#cV";
    const char *time_system = "GPS";
    const char *file_type = "G";
    const char *sat_line = "+    2   G01R02";
    // Any value from 0 up is written as it stands, so 0 can be announced on purpose. A negative
    // value means the size of the list below.
    long announced = -1; // epochs in line 1; -1: as many as written
    std::vector<double> minutes = {0.0, 15.0, 30.0};
    std::string extra_after_first_p; // a line inserted after the first P line
    // Accuracy values stand in columns three wide, in the order of the identifiers: 7 belongs to
    // G01 and 12 to R02.
    const char *acc_line = "++         7 12  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0";

    // Builds the 22 header lines in the fixed order of the format, then the epochs. The reader
    // depends on line position, so a line added or dropped here would shift the meaning of those
    // after it.
    std::string str() const {
        char buf[200];
        std::string s;
        std::snprintf(buf, sizeof buf, "%s2001  8  8  0  0  0.00000000 %7ld ORBIT IGS97 HLM  IGS\n",
                      version, announced >= 0 ? announced : static_cast<long>(minutes.size()));
        s += buf;
        s += "## 1126 259200.00000000   900.00000000 52129 0.0000000000000\n";
        s += std::string(sat_line) + "  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0\n";
        for (int k = 0; k < 4; ++k)
            s += "+          0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0\n";
        s += std::string(acc_line) + "\n";
        for (int k = 0; k < 4; ++k)
            s += "++         0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0\n";
        std::snprintf(buf, sizeof buf,
                      "%%c %s  cc %s ccc cccc cccc cccc cccc ccccc ccccc ccccc ccccc\n", file_type,
                      time_system);
        s += buf;
        // This line is appended directly and keeps a single percent sign, whereas the one above
        // passes through snprintf and needs it doubled.
        s += "%c cc cc ccc ccc cccc cccc cccc cccc ccccc ccccc ccccc ccccc\n";
        s += "%f  1.2500000  1.025000000  0.00000000000  0.000000000000000\n";
        s += "%f  0.0000000  0.000000000  0.00000000000  0.000000000000000\n";
        s += "%i    0    0    0    0      0      0      0      0         0\n";
        s += "%i    0    0    0    0      0      0      0      0         0\n";
        s += "/* first comment\n/* second\n/* third\n/* fourth\n";
        for (std::size_t e = 0; e < minutes.size(); ++e) {
            const double m = minutes[e];
            // Minutes are split into clock fields: 60 gives 1 h 0 min, and 15.5 would give 0 h 15
            // min 30 s.
            std::snprintf(buf, sizeof buf, "*  2001  8  8 %2d %2d %11.8f\n",
                          static_cast<int>(m / 60), static_cast<int>(m) % 60,
                          (m - static_cast<int>(m)) * 60.0);
            s += buf;
            for (int sat = 0; sat < 2; ++sat) {
                // The first coordinate grows by 1 km with each epoch and the second by 1 km with
                // the satellite, so a record filed under the wrong epoch or satellite can be
                // recognised.
                std::snprintf(buf, sizeof buf, "P%s %13.6f %13.6f %13.6f %13.6f\n",
                              sat ? "R02" : "G01", 1000.0 + e, 2000.0 + sat, -3000.0, 0.0);
                s += buf;
                // The insertion happens once, between the P and V lines of the first satellite,
                // where it breaks up the pair.
                if (e == 0 && sat == 0 && !extra_after_first_p.empty()) s += extra_after_first_p;
                std::snprintf(buf, sizeof buf, "V%s %13.6f %13.6f %13.6f %13.6f\n",
                              sat ? "R02" : "G01", 10.0, -20.0, 30.0 + e, 0.0);
                s += buf;
            }
        }
        s += "EOF\n";
        return s;
    }
};

// Values checked against the text of the SP3-c example: header lines 1, 2, 3,
// 8, 13, 15, 19 and the G01/G31 lines of both epochs (2001-08-08 00:00 and
// 2001-08-09 23:45, GPS time).
TEST(Sp3, PublicExampleWholeFile) {
    Sp3 h;
    long ierr[1] = {-1};
    ASSERT_EQ(read(kdtest::data("example-c-1.sp3").c_str(), whole(), &h.s, ierr), 0) << ierr[0];
    const kd_sp3 &s = h.s;
    EXPECT_EQ(s.pos_vel_flag, 0);
    EXPECT_EQ(s.start_time, 585.0); // 2001-08-08: 366 + 219 days
    EXPECT_STREQ(s.data_used, "ORBIT");
    EXPECT_STREQ(s.coord_sys, "IGS97");
    EXPECT_STREQ(s.orbit_type, "HLM");
    EXPECT_STREQ(s.agency, "IGS");
    EXPECT_EQ(s.gps_week, 1126);
    EXPECT_EQ(s.seconds_of_week, 259200.0);
    EXPECT_EQ(s.epoch_interval, 900.0);
    EXPECT_EQ(s.mjd_start, 52129.0);
    EXPECT_EQ(s.file_type, 0);
    EXPECT_EQ(s.time_system, 0);
    EXPECT_EQ(s.base_pos_vel, 1.25);
    EXPECT_EQ(s.base_clock, 1.025);
    EXPECT_STREQ(s.comments[0], "ULTRA ORBIT COMBINATION FROM WEIGHTED AVERAGE OF:\n");
    EXPECT_STREQ(s.comments[3], "CLK ANT Z-OFFSET (M): II/IIA 1.023; IIR 0.000\n");
    EXPECT_EQ(s.fixed_offset, 19.0);
    ASSERT_EQ(s.num_sats, 26);
    EXPECT_STREQ(s.sats[0].id, "G01");
    EXPECT_EQ(s.sats[0].system, 0);
    EXPECT_EQ(s.sats[0].number, 1);
    EXPECT_EQ(s.sats[0].accuracy, 7);
    EXPECT_EQ(s.sats[16].accuracy, 9); // G21, last of the first accuracy line
    EXPECT_STREQ(s.sats[25].id, "G31");
    EXPECT_EQ(s.sats[25].accuracy, 7);
    EXPECT_STREQ(s.sats[17].id, "G23"); // first identifier of line 4
    EXPECT_EQ(s.sats[17].accuracy, 9);  // first value of the second accuracy line
    EXPECT_EQ(s.sats[19].accuracy, 6);  // G25

    const kd_sp3_sat &g01 = s.sats[0];
    ASSERT_EQ(g01.num_osv, 2);
    const kd_osv_rec &o = g01.osv[0];
    EXPECT_DOUBLE_EQ(o.tai, 585.0 + k19s);
    // All three time fields carry the same number without conversion; time_ref tells which scale
    // it is in.
    EXPECT_EQ(o.utc, o.tai);
    EXPECT_EQ(o.ut1, o.tai);
    EXPECT_EQ(o.time_ref, 0);
    EXPECT_EQ(o.frame, 7);
    EXPECT_EQ(o.abs_orbit, 0);
    // The file gives kilometres and the reader returns metres, hence the factor of 1000 against
    // the text.
    EXPECT_DOUBLE_EQ(o.pos[0], -11044805.800);
    EXPECT_DOUBLE_EQ(o.pos[1], -10475672.350);
    EXPECT_DOUBLE_EQ(o.pos[2], 21929418.200);
    EXPECT_DOUBLE_EQ(g01.osv[1].tai, 585.0 + 1.0 + 23.75 / 24.0 + k19s);
    // "PG04 -16148.976900   8606.630600  19407.845050" and "PG30 -20393.814200
    // 16198.067550  -4138.151700" in the second epoch block.
    EXPECT_STREQ(s.sats[3].id, "G04");
    EXPECT_DOUBLE_EQ(s.sats[3].osv[1].pos[1], 8606630.600);
    EXPECT_STREQ(s.sats[24].id, "G30");
    EXPECT_DOUBLE_EQ(s.sats[24].osv[1].pos[0], -20393814.200);
    EXPECT_DOUBLE_EQ(s.sats[24].osv[1].pos[2], -4138151.700);

    // Positions only: one-sided differences over the first interval at both ends.
    const kd_sp3_sat &g31 = s.sats[25];
    // The two epochs are 1 day 23 h 45 min apart, which is 171900 s.
    const double dt = (1.0 + 23.75 / 24.0) * 86400.0;
    // With two epochs, both velocities come from the same difference: about -23592378 m over
    // 171900 s, or roughly -137.2 m/s.
    EXPECT_NEAR(g31.osv[0].vel[0], -23592378.250 / dt, 1e-9);
    EXPECT_NEAR(g31.osv[1].vel[2], -12524037.100 / dt, 1e-9);
    EXPECT_EQ(g01.osv[1].vel[0], 0.0); // the same position in both epochs
}

TEST(Sp3, HeaderOnlyMode) {
    Sp3 h;
    long ierr[1];
    kd_osv_read_config c = whole();
    c.time_mode = 4;
    ASSERT_EQ(read(kdtest::data("example-c-1.sp3").c_str(), c, &h.s, ierr), 0);
    ASSERT_EQ(h.s.num_sats, 26);
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(h.s.sats[i].osv, nullptr);
        // The count comes from the header while no array exists, so in this mode num_osv must not
        // be used as a length to loop over.
        EXPECT_EQ(h.s.sats[i].num_osv, 2);
    }
}

TEST(Sp3, VelocitiesAndTimeSystems) {
    struct Case {
        const char *system;
        // The shift is in days. GLONASS time is three hours ahead of UTC, so -3/24 = -0.125 brings
        // it to UTC, while the GPS-like systems get 19 s to reach TAI.
        double shift;
        long ref;
    } const cases[] = {
        {"GPS", k19s, 0},   {"GAL", k19s, 0}, {"QZS", k19s, 0},
        {"GLO", -0.125, 1}, {"TAI", 0.0, 0},  {"UTC", 0.0, 1},
    };
    for (const auto &c : cases) {
        Sp3Text t;
        t.time_system = c.system;
        const kdtest::TempFile file(t.str());
        Sp3 h;
        long ierr[1];
        ASSERT_EQ(read(file.path(), whole(), &h.s, ierr), 0) << c.system;
        ASSERT_EQ(h.s.num_sats, 2);
        const kd_sp3_sat &r02 = h.s.sats[1];
        EXPECT_STREQ(r02.id, "R02");
        EXPECT_EQ(r02.system, 1);
        EXPECT_EQ(r02.accuracy, 12);
        ASSERT_EQ(r02.num_osv, 3);
        // For GLO and UTC files the field named tai holds a UTC value, marked by time_ref 1. For
        // GPS the third epoch is 585 + 30/1440 days plus 19 s.
        EXPECT_NEAR(r02.osv[2].tai, 585.0 + 30.0 / 1440.0 + c.shift, 1e-12) << c.system;
        EXPECT_EQ(r02.osv[2].time_ref, c.ref) << c.system;
        EXPECT_DOUBLE_EQ(r02.osv[2].pos[0], 1002000.0); // km -> m
        EXPECT_DOUBLE_EQ(r02.osv[2].vel[2], 3.2);       // dm/s -> m/s
    }
}

// The same file with "\r\n" line ends reads the same.
TEST(Sp3, CarriageReturnLineEnds) {
    std::string text = Sp3Text().str();
    // After the insertion the newline stands at at + 1, so the search resumes at at + 2. Resuming
    // any earlier would find the same newline again and loop without end.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
        text.insert(at, "\r");
    const kdtest::TempFile file(text);
    Sp3 h;
    long ierr[1];
    ASSERT_EQ(read(file.path(), whole(), &h.s, ierr), 0) << ierr[0];
    ASSERT_EQ(h.s.num_sats, 2);
    EXPECT_STREQ(h.s.sats[1].id, "R02");
    // The carriage return must be gone from the stored comment, leaving the plain newline.
    EXPECT_STREQ(h.s.comments[0], "first comment\n");
    EXPECT_DOUBLE_EQ(h.s.sats[1].osv[2].vel[2], 3.2);
}

TEST(Sp3, EpochOrderWarnings) {
    struct Case {
        const char *what;
        std::vector<double> minutes;
        int code;
    } const cases[] = {
        {"repeated epoch", {0.0, 15.0, 15.0}, 13},
        {"time going back", {0.0, 15.0, 10.0}, 12},
    };
    for (const auto &c : cases) {
        Sp3Text t;
        t.minutes = c.minutes;
        const kdtest::TempFile file(t.str());
        Sp3 h;
        long ierr[1];
        // Disordered epochs give status 1 and not -1: the data stay usable and the caller decides
        // what to do with them.
        EXPECT_EQ(read(file.path(), whole(), &h.s, ierr), 1) << c.what;
        EXPECT_TRUE(has_code(ierr, c.code)) << c.what;
        EXPECT_EQ(h.s.sats[0].num_osv, 3) << c.what; // the epoch stays
    }
}

TEST(Sp3, BrokenFiles) {
    // Takes the valid default text and applies one edit, so a case differs from a readable file in
    // a single respect.
    auto with = [](auto edit) {
        Sp3Text t;
        edit(t);
        return t.str();
    };
    const std::string good = Sp3Text().str();
    struct Case {
        const char *what;
        std::string content;
        // Code 16 marks a bad header, 17 a fault in the epoch records after it, and 1 a header
        // that names no satellites.
        int code;
    } const cases[] = {
        {"version d", with([](Sp3Text &t) { t.version = "#dV"; }), 16},
        {"unknown position/velocity flag", with([](Sp3Text &t) { t.version = "#cX"; }), 16},
        {"unknown time system", with([](Sp3Text &t) { t.time_system = "XYZ"; }), 16},
        {"unknown file type", with([](Sp3Text &t) { t.file_type = "Q"; }), 16},
        {"more identifiers than satellites",
         with([](Sp3Text &t) { t.sat_line = "+    1   G01R02"; }), 16},
        {"unknown system letter", with([](Sp3Text &t) { t.sat_line = "+    2   G01X02"; }), 16},
        {"fewer identifiers than satellites",
         with([](Sp3Text &t) { t.sat_line = "+    3   G01R02"; }), 16},
        {"no satellites", with([](Sp3Text &t) { t.sat_line = "+    0   G01R02"; }), 1},
        {"no epochs announced", with([](Sp3Text &t) { t.announced = 0; }), 16},
        {"fewer epochs than announced", with([](Sp3Text &t) { t.announced = 5; }), 17},
        {"correlation record after a P line",
         with([](Sp3Text &t) { t.extra_after_first_p = "EP  1 2 3 4\n"; }), 17},
        // The second accuracy column is blank: it must not take the third one's 12.
        {"blank accuracy column",
         with([](Sp3Text &t) { t.acc_line = "++         7    12  0  0  0  0  0  0  0  0"; }), 16},
        {"accuracy line ends early", with([](Sp3Text &t) { t.acc_line = "++         7"; }), 16},
        {"truncated header", good.substr(0, good.find("%c G")), 16},
        {"truncated in the accuracy lines", good.substr(0, good.find("++         0")), 16},
        {"truncated comments", good.substr(0, good.find("/* third")), 16},
    };
    for (const auto &c : cases) {
        const kdtest::TempFile file(c.content);
        Sp3 h;
        long ierr[1] = {0};
        EXPECT_EQ(read(file.path(), whole(), &h.s, ierr), -1) << c.what;
        EXPECT_TRUE(has_code(ierr, c.code)) << c.what << " ierr " << ierr[0];
        EXPECT_EQ(h.s.sats, nullptr) << c.what;
        // Comments are read before the epochs, so in the cases with code 17 they had already been
        // stored and must be released again.
        EXPECT_EQ(h.s.comments[0], nullptr) << c.what;
    }
    Sp3 h;
    long ierr[1] = {0};
    EXPECT_EQ(read("/nonexistent/file.sp3", whole(), &h.s, ierr), -1);
    EXPECT_TRUE(has_code(ierr, 0));
    kd_osv_read_config bad = whole();
    // Mode 2 is refused for SP3 input, so a file that reads well in other modes still fails here,
    // with code 11.
    bad.time_mode = 2;
    EXPECT_EQ(read(kdtest::data("example-c-1.sp3").c_str(), bad, &h.s, ierr), -1);
    EXPECT_TRUE(has_code(ierr, 11));
}

// A window in GPS time over a GPS file; state vectors come out in TAI.
TEST(Sp3, TimeWindow) {
    Sp3Text t;
    t.minutes = {0.0, 15.0, 30.0, 45.0, 60.0};
    const kdtest::TempFile file(t.str());
    kd_osv_read_config c{};
    c.time_mode = 1;
    c.time_ref = 3;
    c.extension_type = 0;
    // The window runs from 00:14 to 00:31 and holds the epochs 00:15 and 00:30. One more on each
    // side adds 00:00 and 00:45.
    c.start_time = 585.0 + 14.0 / 1440.0;
    c.stop_time = 585.0 + 31.0 / 1440.0;
    c.num_osv_extend = 1;
    {
        Sp3 h;
        long ierr[1];
        ASSERT_EQ(read(file.path(), c, &h.s, ierr), 0);
        ASSERT_EQ(h.s.sats[0].num_osv, 4); // 15 and 30, one more on each side
        // The window is given in GPS time, but the vector at 00:00 comes out 19 s later because it
        // is now in TAI.
        EXPECT_NEAR(h.s.sats[0].osv[0].tai, 585.0 + k19s, 1e-12);
    }
    {
        c.time_ref = 0; // GPS file read with a TAI window: warned, read all the same
        Sp3 h;
        long ierr[1];
        ASSERT_EQ(read(file.path(), c, &h.s, ierr), 1);
        EXPECT_TRUE(has_code(ierr, 15));
    }
    {
        // The settings are shared by the three blocks, so the reference changed above is set back
        // to GPS; the error then comes from the window alone.
        c.time_ref = 3;
        c.start_time = 586.0;
        c.stop_time = 587.0;
        Sp3 h;
        long ierr[1];
        EXPECT_EQ(read(file.path(), c, &h.s, ierr), -1);
        EXPECT_TRUE(has_code(ierr, 14));
    }
}

// A positions-only file whose window keeps one epoch: no velocity can be derived.
TEST(Sp3, SingleEpochOfPositionsIsRefused) {
    kd_osv_read_config c{};
    c.time_mode = 1;
    c.time_ref = 3;
    c.extension_type = 0;
    // The window of one day around 585.0 misses the second epoch at about 586.99, and with no
    // extension one position per satellite is left.
    c.start_time = 584.5;
    c.stop_time = 585.5;
    Sp3 h;
    long ierr[1];
    EXPECT_EQ(read(kdtest::data("example-c-1.sp3").c_str(), c, &h.s, ierr), -1);
    EXPECT_TRUE(has_code(ierr, 17));
}

std::vector<kd_osv_rec> list(const std::vector<double> &times) {
    std::vector<kd_osv_rec> v(times.size());
    for (std::size_t i = 0; i < times.size(); ++i) {
        v[i] = kd_osv_rec{};
        v[i].tai = v[i].utc = v[i].ut1 = times[i];
        // Squares make the steps between neighbours unequal (100, 300, 500), so a difference taken
        // over the wrong pair gives a different velocity.
        v[i].pos[0] = 100.0 * static_cast<double>(i * i);
    }
    return v;
}

// The cut of a list at days 0, 1, ..., 9.
TEST(ShortArray, WindowsAndExtensions) {
    namespace SA = kelvo::kd::short_array;
    // Extending by count widens the index range: 3 to 5 with 2 more on each side is 1 to 7.
    // Extending by seconds excludes the exact widened ends: 2.5 to 5.5 with 1.5 days gives 1.0 to
    // 7.0, which keeps 2 to 6.
    struct Case {
        const char *what;
        long ext_type;
        // With LONG_MAX, adding the count to an index would overflow, so the result must be
        // limited to the list without such a sum.
        long n_ext;
        double s_ext;
        double start, stop;
        long status;
        long first, count;
        long warning; // -1 none
    } const cases[] = {
        {"inner window", 0, 0, 0, 2.5, 5.5, 0, 3, 3, -1},
        {"by count", 0, 2, 0, 2.5, 5.5, 0, 1, 7, -1},
        {"by count past the start", 0, 4, 0, 2.5, 5.5, 1, 0, 10, SA::kFewerBefore},
        {"by count past the end", 0, 5, 0, 2.5, 7.5, 1, 0, 10, SA::kFewerAfter},
        {"by the largest count", 0, LONG_MAX, 0, 2.5, 5.5, 1, 0, 10, SA::kFewerAfter},
        {"by seconds", 1, 0, 1.5 * 86400, 2.5, 5.5, 0, 2, 5, -1},
        {"by seconds, exact end not added", 1, 0, 1.0 * 86400, 3.0, 5.0, 0, 3, 3, -1},
        {"by seconds past the end", 1, 0, 3.0 * 86400, 6.0, 8.0, 1, 4, 6, SA::kEndsAfter},
        {"by seconds before the start", 1, 0, 3.0 * 86400, 1.0, 2.0, 1, 0, 5, SA::kStartsBefore},
        {"whole list", 0, 0, 0, -1.0, 20.0, 0, 0, 10, -1},
    };
    for (const auto &c : cases) {
        auto v = list({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        // The call receives the address of the pointer and may replace the array, so the records
        // are put in malloc memory; a vector's own buffer could not be handed over like this.
        auto *arr = static_cast<kd_osv_rec *>(std::malloc(v.size() * sizeof(kd_osv_rec)));
        std::memcpy(arr, v.data(), v.size() * sizeof(kd_osv_rec));
        long n = 10;
        kd_osv_read_config cfg{};
        cfg.time_mode = 1;
        cfg.extension_type = c.ext_type;
        cfg.num_osv_extend = c.n_ext;
        cfg.seconds_extend = c.s_ext;
        cfg.start_time = c.start;
        cfg.stop_time = c.stop;
        kd_err_struct err;
        EXPECT_EQ(KD_Short_Array(&cfg, &n, &arr, &err), c.status) << c.what;
        EXPECT_EQ(n, c.count) << c.what;
        // Times equal indices in this list, so the time of the first remaining vector is also its
        // old position.
        EXPECT_EQ(arr[0].utc, static_cast<double>(c.first)) << c.what;
        if (c.warning >= 0) {
            int32_t found = 0;
            // Status 1 says only that some warning was raised; this looks for the expected one in
            // the error list.
            KD_Check_Err(SA::kId, c.warning, &err, &found);
            EXPECT_EQ(found, 1) << c.what;
        }
        std::free(arr);
    }
}

TEST(ShortArray, WindowOutsideOrBetweenStateVectorsIsAnError) {
    const struct {
        const char *what;
        double start, stop;
        // The array has ten records in every case; the count passed in decides that the list is
        // treated as empty.
        long n_osv;
    } cases[] = {
        {"after the list", 10.5, 11.0, 10},
        {"before the list", -3.0, -2.0, 10},
        {"between two state vectors", 3.2, 3.8, 10},
        {"empty list", 0.0, 1.0, 0},
    };
    for (const auto &c : cases) {
        auto v = list({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        auto *arr = static_cast<kd_osv_rec *>(std::malloc(v.size() * sizeof(kd_osv_rec)));
        std::memcpy(arr, v.data(), v.size() * sizeof(kd_osv_rec));
        long n = c.n_osv;
        kd_osv_read_config cfg{};
        cfg.time_mode = 1;
        cfg.start_time = c.start;
        cfg.stop_time = c.stop;
        kd_err_struct err;
        EXPECT_EQ(KD_Short_Array(&cfg, &n, &arr, &err), -1) << c.what;
        // A window that catches no vector is an error, not an empty result. The count stays as it
        // was and the array is still the caller's to release.
        EXPECT_EQ(n, c.n_osv) << c.what;
        std::free(arr);
    }
}

TEST(Sp3Velocity, DifferencesOverOneInterval) {
    // Unequal spacing: every velocity still uses the first interval (60 s).
    auto v = list({0.0, 60.0 / 86400, 180.0 / 86400});
    ASSERT_EQ(KD_Sp3_velocity_by_differences(3, v.data()), 0);
    EXPECT_DOUBLE_EQ(v[0].vel[0], (100.0 - 0.0) / 60.0);
    // The middle point uses its two neighbours over twice the first interval: 400 / 120, about
    // 3.33, although they are 180 s apart here.
    EXPECT_DOUBLE_EQ(v[1].vel[0], (400.0 - 0.0) / 120.0);
    EXPECT_DOUBLE_EQ(v[2].vel[0], (400.0 - 100.0) / 60.0);
    // A repeated first epoch: the first non-zero interval serves.
    auto r = list({0.0, 0.0, 60.0 / 86400});
    ASSERT_EQ(KD_Sp3_velocity_by_differences(3, r.data()), 0);
    // The first pair has no time difference and is passed over, so the 60 s of the second pair
    // become the divisor: 300 / 60 = 5.
    EXPECT_DOUBLE_EQ(r[2].vel[0], (400.0 - 100.0) / 60.0);
    // Fewer than two distinct epochs: refused, nothing divided.
    auto one = list({5.0});
    EXPECT_EQ(KD_Sp3_velocity_by_differences(1, one.data()), -1);
    auto same = list({5.0, 5.0});
    EXPECT_EQ(KD_Sp3_velocity_by_differences(2, same.data()), -1);
    // A count of 0 is refused before the null pointer is used.
    EXPECT_EQ(KD_Sp3_velocity_by_differences(0, nullptr), -1);
}

TEST(EpochText, MicrosecondsRoundedWithCarry) {
    struct Case {
        double seconds;
        const char *text;
    } const cases[] = {
        {12.001, "2001-08-08T00:00:12.001000"},
        {0.0000004, "2001-08-08T00:00:00.000000"},
        {0.0000006, "2001-08-08T00:00:00.000001"},
        {59.9999996, "2001-08-08T00:00:60.000000"}, // read as the next minute
    };
    for (const auto &c : cases) {
        char text[64];
        // Rounding is to the nearest microsecond: 0.4 becomes 0 and 0.6 becomes 1. Seconds that
        // round up to 60 stay in the seconds field, so the minute is not changed here.
        ASSERT_EQ(KD_Format_epoch_text(2001, 8, 8, 0, 0, c.seconds, text, sizeof text), 0);
        EXPECT_STREQ(text, c.text) << c.seconds;
    }
    char text[64];
    EXPECT_EQ(KD_Format_epoch_text(2001, 8, 8, 0, 0, -1.0, text, sizeof text), -1);
    EXPECT_EQ(KD_Format_epoch_text(2001, 8, 8, 0, 0, 1e300, text, sizeof text), -1);
    // A year of five digits does not fit the fixed layout and is refused, as are negative and huge
    // seconds above.
    EXPECT_EQ(KD_Format_epoch_text(20010, 8, 8, 0, 0, 1.0, text, sizeof text), -1);
}

} // namespace
