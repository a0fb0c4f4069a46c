// Diagnostics of orbit data: the event lists of one list, and whole files.
#include "kd_diagnostics.h"

#include "kelvo_data_handling.h"
#include "test_files.h"
#include "diagnostics/diagnostics_ids.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

namespace compute_diagnostics = kelvo::kd::compute_diagnostics;

// One bit for each code, so a failure can be checked for two codes at once, as with codes 3 and 4
// further down.
bool has_code(const long *ierr, int code) {
    return (ierr[0] >> code) & 1L;
}

// Days from 2000-01-01: 366 + 3 x 365 = 1461.
constexpr double kDay0 = 1461.0; // 2004-01-01 00:00

// orbits is either empty or at least as long as seconds, since it is indexed with the same i.
std::vector<kd_osv_rec> osvs(const std::vector<double> &seconds, const std::vector<long> &orbits) {
    std::vector<kd_osv_rec> v(seconds.size());
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        v[i] = kd_osv_rec{};
        v[i].tai = kDay0 + seconds[i] / 86400.0;
        // TAI and UTC differ by 32 s, so a check on an output time can tell which of the two was
        // used.
        v[i].utc = v[i].tai - 32.0 / 86400.0;
        v[i].ut1 = v[i].utc;
        // Without a list all vectors share orbit 100. A repeated orbit is no break, so such rows
        // test the times alone.
        v[i].abs_orbit = orbits.empty() ? 100 : orbits[i];
    }
    return v;
}

struct Rec {
    // Zeroed at the start, because the destructor also runs on a record whose computation was
    // refused.
    kd_diagnostics_rec r{};
    ~Rec() { KD_Free_diagnostics_rec(&r); }
};

// An empty list is reported as a null pointer; turning it into an empty vector lets all rows be
// compared in the same way.
std::vector<long> list(const long *index, long n) {
    return index ? std::vector<long>(index, index + n) : std::vector<long>();
}

// Nominal step 60 s, tolerance 1 s, minimum step 0.5 s, maximum gap 120 s.
TEST(Diagnostics, EventListsOfOneList) {
    struct Case {
        const char *what;
        std::vector<double> t;
        std::vector<long> orbits;
        // A step of 0 s is close and one of -30 s is backwards, never both. For orbit numbers a
        // difference of 0 or 1 is accepted, while 2 and -1 are breaks.
        std::vector<long> gaps, back, close, breaks, steps;
    } cases[] = {
        {"one state vector", {0}, {}, {}, {}, {}, {}, {}},
        {"regular", {0, 60, 120}, {}, {}, {}, {}, {}, {}},
        {"middle one moved", {0, 70, 120}, {}, {}, {}, {}, {}, {1, 2}},
        // A single deviating step followed by a regular one is no irregular step.
        {"one long step then regular", {0, 60, 130, 190, 250}, {}, {}, {}, {}, {}, {}},
        {"two long steps", {0, 60, 130, 200, 260}, {}, {}, {}, {}, {}, {2}},
        {"repeated", {0, 60, 60, 120}, {}, {}, {}, {2}, {}, {}},
        {"backwards", {0, 60, 30, 90}, {}, {}, {2}, {}, {}, {}},
        {"gap", {0, 60, 300, 360}, {}, {2}, {}, {}, {}, {}},
        {"orbit skipped", {0, 60, 120}, {10, 11, 13}, {}, {}, {}, {2}, {}},
        {"orbit repeated", {0, 60, 120}, {10, 10, 11}, {}, {}, {}, {}, {}},
        {"orbit going down", {0, 60, 120}, {10, 11, 10}, {}, {}, {}, {2}, {}},
    };
    // The values are positional: maximum gap, minimum step, nominal step, tolerance and time
    // reference. Reordering the struct would change their meaning without a compile error.
    const kd_diagnostics_config config{120.0, 0.5, 60.0, 1.0, 0};
    for (const Case &c : cases) {
        std::vector<kd_osv_rec> v = osvs(c.t, c.orbits);
        // The set number plays no part in the events; it only has to come back in the record.
        long set = 3;
        long n = static_cast<long>(v.size());
        Rec rec;
        kd_err_struct err;
        ASSERT_EQ(KD_Compute_Diagnostics(&set, v.data(), &n, &config, &rec.r, &err), 0) << c.what;
        EXPECT_EQ(rec.r.set_index, 3);
        EXPECT_EQ(rec.r.num_osv, n);
        // Times near day 1461 carry about 2e-13 days of rounding.
        EXPECT_NEAR(rec.r.span, (c.t.back() - c.t.front()) / 86400.0, 1e-12) << c.what;
        EXPECT_EQ(list(rec.r.gap_index, rec.r.num_gaps), c.gaps) << c.what;
        EXPECT_EQ(list(rec.r.back_index, rec.r.num_back), c.back) << c.what;
        EXPECT_EQ(list(rec.r.close_index, rec.r.num_close), c.close) << c.what;
        EXPECT_EQ(list(rec.r.orbit_index, rec.r.num_orbit), c.breaks) << c.what;
        EXPECT_EQ(list(rec.r.step_index, rec.r.num_step), c.steps) << c.what;
        // Without gaps the arrays of gap times must not be allocated either.
        if (rec.r.num_gaps == 0) {
            EXPECT_EQ(rec.r.gap_start, nullptr);
        }
    }
}

TEST(Diagnostics, GapTimesAndReferences) {
    std::vector<kd_osv_rec> v = osvs({0, 60, 300}, {});
    long set = 0, n = 3;
    // The last value selects the time reference; with 1 the reported times are expected in UTC.
    kd_diagnostics_config config{120.0, 0.5, 60.0, 1.0, 1};
    Rec rec;
    kd_err_struct err;
    ASSERT_EQ(KD_Compute_Diagnostics(&set, v.data(), &n, &config, &rec.r, &err), 0);
    ASSERT_EQ(rec.r.num_gaps, 1);
    // Exact comparison is meant: the gap limits are the times of the vectors at 60 s and 300 s
    // themselves, not computed values.
    EXPECT_EQ(rec.r.gap_start[0], v[1].utc);
    EXPECT_EQ(rec.r.gap_stop[0], v[2].utc);
    EXPECT_EQ(rec.r.start, v[0].utc);
    EXPECT_EQ(rec.r.time_ref, 1);

    config.time_ref = 3;
    // This record goes through two refused calls and is then released by its destructor, so a
    // refusal must leave it in a state that can be freed.
    Rec bad;
    EXPECT_EQ(KD_Compute_Diagnostics(&set, v.data(), &n, &config, &bad.r, &err), -1);
    int32_t found = 0;
    // The lookup goes by function id and error code, so it does not depend on the message text.
    KD_Check_Err(compute_diagnostics::kId, compute_diagnostics::kTimeRef, &err, &found);
    EXPECT_EQ(found, 1);
    n = 0;
    // time_ref is still 3 here, and the empty list must be reported all the same.
    EXPECT_EQ(KD_Compute_Diagnostics(&set, v.data(), &n, &config, &bad.r, &err), -1);
    KD_Check_Err(compute_diagnostics::kId, compute_diagnostics::kEmpty, &err, &found);
    EXPECT_EQ(found, 1);
}

// An XML orbit file of state vectors at the given TAI seconds after 2004-01-01.
std::string orbit_file(const std::vector<double> &seconds) {
    // The records differ in their times alone. Orbit number and position are constant, so any
    // event found in such a file comes from the spacing.
    std::string s = "<?xml version=\"1.0\"?>\n<Roraz_Kelvo_File>\n<Roraz_Kelvo_Header>\n"
                    "<Fixed_Header><File_Type>AUX_ORBRES</File_Type></Fixed_Header>\n"
                    "<Variable_Header><Ref_Frame>RORAZ_FIXED</Ref_Frame>"
                    "<Time_Reference>UTC</Time_Reference></Variable_Header>\n"
                    "</Roraz_Kelvo_Header>\n<Data_Block type=\"xml\">\n<List_of_OSVs count=\"" +
                    std::to_string(seconds.size()) + "\">\n";
    for (double t : seconds) {
        // Whole seconds of one day: a fraction is cut off, and the fixed date requires values
        // below 86400. 660 becomes 00:11:00. The same digits serve TAI, UTC and UT1, unlike in
        // osvs(), where 32 s separate them.
        const int sec = static_cast<int>(t);
        char buf[1024];
        std::snprintf(buf, sizeof buf,
                      "<OSV><TAI>TAI=2004-01-01T%02d:%02d:%02d.000000</TAI>"
                      "<UTC>UTC=2004-01-01T%02d:%02d:%02d.000000</UTC>"
                      "<UT1>UT1=2004-01-01T%02d:%02d:%02d.000000</UT1>"
                      "<Absolute_Orbit>+09876</Absolute_Orbit><X unit=\"m\">+7000000.000</X>"
                      "<Y unit=\"m\">0.0</Y><Z unit=\"m\">0.0</Z><VX unit=\"m/s\">0.0</VX>"
                      "<VY unit=\"m/s\">7500.0</VY><VZ unit=\"m/s\">0.0</VZ>"
                      "<Quality>0</Quality></OSV>\n",
                      sec / 3600, sec / 60 % 60, sec % 60, sec / 3600, sec / 60 % 60, sec % 60,
                      sec / 3600, sec / 60 % 60, sec % 60);
        s += buf;
    }
    return s + "</List_of_OSVs>\n</Data_Block>\n</Roraz_Kelvo_File>\n";
}

struct Report {
    // Zeroed for the same reason as in Rec: some tests below release a report after a failed call.
    kd_diagnostics_report r{};
    ~Report() { kd_free_orbit_file_diagnostics(&r); }
};

// Orbit files with a gap, a repeated state vector and one out of order.
TEST(Diagnostics, OrbitFiles) {
    struct Case {
        const char *what;
        std::vector<double> t;
        long gaps, back, close;
        std::vector<long> where;
    } cases[] = {
        {"gap", {0, 60, 120, 600, 660}, 1, 0, 0, {3}},
        {"repeated", {0, 60, 60, 120, 180}, 0, 0, 1, {2}},
        {"out of order", {0, 60, 180, 120, 240}, 0, 1, 0, {3}},
    };
    // The gap limit is 300 s, so the 480 s from 120 to 600 count as a gap, while the 120 s steps
    // of the last row do not.
    kd_diagnostics_config config{300.0, 0.5, 60.0, 1.0, 0};
    for (const Case &c : cases) {
        kdtest::TempFile f(orbit_file(c.t));
        Report rep;
        long ierr[1] = {-1};
        // A positive status is a warning and passes; only a negative one ends the test.
        ASSERT_GE(kd_orbit_file_diagnostics(f.path(), nullptr, &config, &rep.r, ierr), 0)
            << c.what << " " << ierr[0];
        // The type follows from the first spacing, 60 s in all three rows and so below 1800 s.
        EXPECT_EQ(rep.r.input_file_type, 5) << c.what; // dense list: restituted
        ASSERT_EQ(rep.r.num_rec, 1);
        const kd_diagnostics_rec &r = rep.r.rec[0];
        EXPECT_EQ(r.num_osv, 5);
        EXPECT_EQ(r.num_gaps, c.gaps) << c.what;
        EXPECT_EQ(r.num_back, c.back) << c.what;
        EXPECT_EQ(r.num_close, c.close) << c.what;
        // Each row has one non-zero count, so this picks the list that holds its single event.
        const long *index = c.gaps ? r.gap_index : c.back ? r.back_index : r.close_index;
        EXPECT_EQ(list(index, 1), c.where) << c.what;
    }
}

TEST(Diagnostics, ItemsAndOtherFileKinds) {
    kd_diagnostics_config config{300.0, 0.5, 60.0, 1.0, 0};
    // An orbit file item with its first two state vectors an hour apart: predicted.
    {
        kd_input_data item{};
        item.type = KD_ORBIT_FILE_TYPE;
        // The item borrows this storage, so v has to outlive the call and stays the owner.
        std::vector<kd_osv_rec> v = osvs({0, 3600, 7200}, {});
        item.data.orbit_file.num_osv = 3;
        item.data.orbit_file.osv = v.data();
        Report rep;
        long ierr[1];
        ASSERT_EQ(kd_orbit_file_diagnostics(nullptr, &item, &config, &rep.r, ierr), 0);
        EXPECT_EQ(rep.r.input_file_type, 4);
        // Both steps of 3600 s exceed the limit of 300 s.
        EXPECT_EQ(rep.r.rec[0].num_gaps, 2);
        EXPECT_EQ(item.data.orbit_file.osv, v.data()); // the caller's item is not released
    }
    // An SP3 file: one record per satellite, numbered by position.
    {
        Report rep;
        long ierr[1] = {0};
        // The temporary path string lives until the whole expression is evaluated, which covers
        // the call.
        ASSERT_GE(kd_orbit_file_diagnostics(kdtest::data("example-c-1.sp3").c_str(), nullptr,
                                            &config, &rep.r, ierr),
                  0)
            << ierr[0];
        EXPECT_EQ(rep.r.input_file_type, 28);
        // An ASSERT, because the next line reads the second record.
        ASSERT_GT(rep.r.num_rec, 1);
        // Satellites are numbered from 0, so the second record has index 1.
        EXPECT_EQ(rep.r.rec[1].set_index, 1);
        EXPECT_GT(rep.r.rec[0].num_osv, 0);
    }
    // A text OEM file.
    {
        Report rep;
        long ierr[1] = {0};
        ASSERT_GE(kd_orbit_file_diagnostics(kdtest::data("OEMExample1.txt").c_str(), nullptr,
                                            &config, &rep.r, ierr),
                  0)
            << ierr[0];
        EXPECT_EQ(rep.r.input_file_type, 32);
        EXPECT_EQ(rep.r.num_rec, 1);
    }
    // A file of no known kind is tried as a DORIS product, which fails.
    {
        kdtest::TempFile f("nothing to see\nhere\n");
        Report rep;
        long ierr[1] = {0};
        EXPECT_EQ(kd_orbit_file_diagnostics(f.path(), nullptr, &config, &rep.r, ierr), -1);
        EXPECT_TRUE(has_code(ierr, 3));
        EXPECT_TRUE(has_code(ierr, 4));
        // After the failure the type is -1 and no record is allocated, so the report can be
        // released as it is.
        EXPECT_EQ(rep.r.input_file_type, -1);
        EXPECT_EQ(rep.r.rec, nullptr);
    }
    // An orbit scenario item without a file name; an empty orbit file item.
    {
        // The zeroed item holds neither a file name nor state vectors. The same item serves both
        // failures below, and only its type is changed.
        kd_input_data item{};
        item.type = KD_OSF_TYPE;
        Report rep;
        long ierr[1] = {0};
        EXPECT_EQ(kd_orbit_file_diagnostics(nullptr, &item, &config, &rep.r, ierr), -1);
        EXPECT_TRUE(has_code(ierr, 4));
        item.type = KD_ORBIT_FILE_TYPE;
        EXPECT_EQ(kd_orbit_file_diagnostics(nullptr, &item, &config, &rep.r, ierr), -1);
        // As an orbit file item it fails with code 1, since its count of state vectors is zero.
        EXPECT_TRUE(has_code(ierr, 1));
        EXPECT_EQ(rep.r.num_rec, 0);
    }
}

// Items follow the same limit as files: 1799 s gives 5, while 1800 s or a single vector gives 4.
// Kinds without a type here give -1 with status 0, which is no failure.
TEST(Diagnostics, InputTypeOfItems) {
    struct Case {
        long item_type;
        std::vector<double> t; // orbit-file items only
        long type;
    } cases[] = {
        {KD_ORBIT_FILE_TYPE, {0, 1799}, 5},
        {KD_ORBIT_FILE_TYPE, {0, 1800}, 4},
        {KD_ORBIT_FILE_TYPE, {0}, 4},
        {KD_DORIS_TYPE, {}, 6},
        {KD_SP3_TYPE, {}, 28},
        {KD_OEM_TYPE, {}, 32},
        {KD_TLE_TYPE, {}, -1},
        {KD_USER_OSV_LIST_TYPE, {}, -1},
    };
    for (const Case &c : cases) {
        kd_input_data item{};
        item.type = c.item_type;
        // For the other kinds t is empty, so v is too, and the item stays zeroed apart from its
        // type.
        std::vector<kd_osv_rec> v = osvs(c.t, {});
        if (c.item_type == KD_ORBIT_FILE_TYPE) {
            item.data.orbit_file.num_osv = static_cast<long>(v.size());
            item.data.orbit_file.osv = v.data();
        }
        // failed starts at 9, so that the expected 0 proves it was written.
        long type = 0, failed = 9;
        EXPECT_EQ(KD_Input_file_type_of_data(nullptr, &item, &type, &failed), 0);
        EXPECT_EQ(type, c.type) << c.item_type;
        EXPECT_EQ(failed, 0);
    }
    long type = 0, failed = 0;
    // An unreadable file also gives type -1, so the status and the failed flag are what tell it
    // from an item without a type.
    EXPECT_EQ(KD_Input_file_type_of_data("/nonexistent/orbit.xml", nullptr, &type, &failed), 1);
    EXPECT_EQ(type, -1);
    EXPECT_EQ(failed, 1);
}

} // namespace
