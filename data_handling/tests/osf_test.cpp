// Orbit scenario files: several orbital changes, non-linear drift terms, the
// time-reference rules and broken files.
#include "kd_osf.h"
#include "kelvo_data_handling.h"
#include "kelvo_file_handling.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using kdtest::data;
using kdtest::replaced;
using kdtest::slurp;
using kdtest::TempFile;

// Bit of a reported code in the one-word vector of kd_read_osf.
bool has_code(const long *ierr, int code) {
    // Each reported code is one bit of the word, so several can be set together: with ierr[0] =
    // 512, code 9 gives (512 >> 9) & 1 = 1 and code 8 gives 0.
    return (ierr[0] >> code) & 1L;
}

TEST(ReadOsf, ReadsEveryOrbitalChangeInFileOrder) {
    kd_osf osf;
    // Starting at -1 sets all bits, so the later check for 0 can pass only if the reader has
    // written the word itself.
    long ierr[1] = {-1};
    ASSERT_EQ(kd_read_osf(data("osf_changes.xml").c_str(), &osf, ierr), 0);
    EXPECT_EQ(ierr[0], 0);
    ASSERT_EQ(osf.num_rec, 3);

    const kd_osf_rec &r1 = osf.osf_rec[0];
    EXPECT_EQ(r1.abs_orbit, 1);
    EXPECT_EQ(r1.repeat_cycle, 35);
    EXPECT_EQ(r1.cycle_length, 501);
    EXPECT_EQ(r1.anx_longitude, -10.5);
    EXPECT_EQ(r1.mlst, 6.0);
    EXPECT_EQ(r1.rec_mode, 2);
    EXPECT_EQ(r1.drift_mode, 0);
    EXPECT_EQ(r1.nonlinear_drift.linear_approx_validity, 99999);
    EXPECT_EQ(r1.nonlinear_drift.num_harmonics, 0);
    EXPECT_EQ(r1.nonlinear_drift.harmonics, nullptr);
    // 2002-03-01 is day 790 since 2000-01-01 (Python datetime).
    EXPECT_NEAR(r1.anx_utc, 790.0, 1e-12);
    // The expected times are in days: TAI is 32 s and UT1 0.25 s ahead of UTC, each divided by
    // 86400. The tolerance of 1e-12 day is about 0.1 microsecond, so a mix-up of the three scales
    // would show.
    EXPECT_NEAR(r1.anx_tai, 790.0 + 32.0 / 86400.0, 1e-12);
    EXPECT_NEAR(r1.anx_ut1, 790.0 + 0.25 / 86400.0, 1e-12);

    const kd_osf_rec &r2 = osf.osf_rec[1];
    EXPECT_EQ(r2.abs_orbit, 1001);
    EXPECT_EQ(r2.rel_orbit, 500);
    EXPECT_EQ(r2.cycle_number, 2);
    EXPECT_EQ(r2.phase_number, 1);
    // The clock text becomes decimal hours: 18 + 30/60 + 36/3600 = 18.51.
    EXPECT_NEAR(r2.mlst, 18.51, 1e-12); // 18:30:36
    EXPECT_EQ(r2.mlst_drift, 1.5);
    EXPECT_NEAR(r2.anx_utc, 830.5, 1e-12); // 2002-04-10 12:00

    // Times in three other layouts, MLST microseconds written as "5".
    const kd_osf_rec &r3 = osf.osf_rec[2];
    EXPECT_EQ(r3.abs_orbit, 2001);
    // The "5" counts as whole microseconds, not as a decimal fraction: 5e-6 s is about 1.4e-9 h,
    // whereas .5 s would be about 1.4e-4 h. The tolerance is tight enough to notice even a lost
    // "5".
    EXPECT_NEAR(r3.mlst, 6.0 + 5e-6 / 3600.0, 1e-13);
    EXPECT_NEAR(r3.anx_utc, 901.0, 1e-12); // 2002-06-20
    EXPECT_NEAR(r3.anx_tai, 901.0 + 32.0 / 86400.0, 1e-12);
    EXPECT_NEAR(r3.anx_ut1, 901.0 + 0.25 / 86400.0, 1e-12);

    // The two records after the last change stay zero.
    const kd_osf_rec zero{};
    // The array therefore has to hold num_rec + 2 records. The comparison is bytewise, so pointers
    // and counts nested in the drift data must be zero too.
    EXPECT_EQ(std::memcmp(&osf.osf_rec[3], &zero, sizeof zero), 0);
    EXPECT_EQ(std::memcmp(&osf.osf_rec[4], &zero, sizeof zero), 0);

    kd_free_osf(&osf);
    // Both fields are reset by the first release, so the second call below receives a struct with
    // no array left in it.
    EXPECT_EQ(osf.num_rec, 0);
    EXPECT_EQ(osf.osf_rec, nullptr);
    kd_free_osf(&osf); // harmless a second time
}

TEST(ReadOsf, ReadsNonlinearDriftAndWarnsWithoutTimeReference) {
    kd_osf osf;
    long ierr[1];
    // Status 1 is a warning: the records are filled in and must be released, unlike status -1,
    // which leaves an empty struct.
    ASSERT_EQ(kd_read_osf(data("osf_harmonics.xml").c_str(), &osf, ierr), 1);
    EXPECT_TRUE(has_code(ierr, 9));
    ASSERT_EQ(osf.num_rec, 3);

    const kd_mlst_nonlinear_drift &d1 = osf.osf_rec[0].nonlinear_drift;
    // The mode follows from the size of the terms, not from their presence: this record has terms
    // well above 1e-7 and gets 2, while the next one has a harmonic term as well but stays at 0.
    EXPECT_EQ(osf.osf_rec[0].drift_mode, 2); // quadratic term 2e-6
    EXPECT_EQ(d1.linear_approx_validity, 300);
    EXPECT_EQ(d1.quadratic_term, 2e-6);
    ASSERT_EQ(d1.num_harmonics, 2);
    // 2010-01-01 is day 3653 since 2000-01-01 (Python datetime).
    EXPECT_NEAR(d1.harmonics[0].reference_time, 3653.0, 1e-12);
    EXPECT_EQ(d1.harmonics[0].period, 365.25);
    EXPECT_EQ(d1.harmonics[0].amplitude_sin, 1.5e-3);
    EXPECT_EQ(d1.harmonics[0].amplitude_cos, -2.5e-3);
    // The second term is at 2010-01-02 12:00, one and a half days after the first: 3653 + 1.5 =
    // 3654.5.
    EXPECT_NEAR(d1.harmonics[1].reference_time, 3654.5, 1e-12);
    EXPECT_EQ(d1.harmonics[1].amplitude_cos, 4.0e-4);

    // Terms and amplitudes all at 1e-7: still a linear drift.
    EXPECT_EQ(osf.osf_rec[1].drift_mode, 0);
    EXPECT_EQ(osf.osf_rec[1].nonlinear_drift.num_harmonics, 1);

    // num="0": no terms, no allocation.
    EXPECT_EQ(osf.osf_rec[2].nonlinear_drift.num_harmonics, 0);
    EXPECT_EQ(osf.osf_rec[2].nonlinear_drift.harmonics, nullptr);
    EXPECT_EQ(osf.osf_rec[2].nonlinear_drift.linear_approx_validity, 50);

    // This one call is the whole cleanup for records that carry harmonics. A record made by
    // KD_Copy_osf_rec is outside it and has its array released separately.
    kd_free_osf(&osf);
}

TEST(ReadOsf, TimeReferenceMustComeFirstAndBeUt1) {
    const std::string base = slurp(data("osf_changes.xml"));
    // Placed after another element of the variable header it is not seen.
    TempFile late(replaced(base, "<Time_Reference>UT1</Time_Reference>",
                           "<Other>1</Other><Time_Reference>UTC</Time_Reference>"));
    kd_osf osf;
    long ierr[1];
    // The displaced element says UTC, yet the result is the warning for an absent reference (9)
    // and not the error for a wrong one (8), so its value is not judged. The orbital changes are
    // still read.
    EXPECT_EQ(kd_read_osf(late.path(), &osf, ierr), 1);
    EXPECT_TRUE(has_code(ierr, 9));
    EXPECT_EQ(osf.num_rec, 3);
    // The same struct goes into the next call, which has to leave a null pointer behind. Without
    // this release the array read here would be lost.
    kd_free_osf(&osf);

    EXPECT_EQ(kd_read_osf(data("osf_wrong_time_ref.xml").c_str(), &osf, ierr), -1);
    EXPECT_TRUE(has_code(ierr, 8));
    EXPECT_EQ(osf.num_rec, 0);
    EXPECT_EQ(osf.osf_rec, nullptr);
}

TEST(ReadOsf, BrokenFilesGiveTheirCodesAndAnEmptyResult) {
    // The edited files below start from this well-formed text and change one thing, so the code
    // reported can be traced to that change.
    const std::string base = slurp(data("osf_changes.xml"));
    TempFile count0(replaced(base, "count=\"3\"", "count=\"0\""));
    TempFile count_high(replaced(base, "count=\"3\"", "count=\"4\""));
    TempFile upper(replaced(base, "type=\"xml\"", "type=\"XML\""));
    TempFile no_type(replaced(base, "<Data_Block type=\"xml\">", "<Data_Block>"));
    // Opening and closing tags are renamed together. Changing one alone would make the file
    // ill-formed, and the reader would stop with code 0 before it looked for the data block.
    TempFile no_block(replaced(replaced(base, "<Data_Block type=\"xml\">", "<Block type=\"xml\">"),
                               "</Data_Block>", "</Block>"));
    TempFile no_vh(
        replaced(replaced(base, "<Variable_Header>", "<VH>"), "</Variable_Header>", "</VH>"));
    TempFile bad_time(replaced(base, "UTC=2002-04-10T12:00:00.000000", "UTC=2002/04/10"));
    TempFile bad_mlst(replaced(base, "<MLST>18:30:36.000000</MLST>", "<MLST>evening</MLST>"));
    struct Case {
        std::string file;
        int code;
        const char *why;
    } const cases[] = {
        {data("osf_missing_element.xml"), 4, "second change without MLST_Drift"},
        {data("osf_truncated.xml"), 0, "not well-formed XML"},
        {"/nonexistent/osf.xml", 0, "no such file"},
        {count0.path(), 5, "count 0"},
        {count_high.path(), 4, "count above the number of changes"},
        {upper.path(), 3, "data block type in upper case"},
        {no_type.path(), 2, "data block without type"},
        {no_block.path(), 1, "no data block"},
        {no_vh.path(), 7, "no variable header"},
        {bad_time.path(), 4, "a time that does not convert"},
        {bad_mlst.path(), 4, "an MLST that does not decode"},
    };
    for (const Case &c : cases) {
        // The count starts at 5 so that the check for 0 shows a reset by the reader even when the
        // file could not be opened.
        kd_osf osf{5, nullptr};
        long ierr[1] = {0};
        EXPECT_EQ(kd_read_osf(c.file.c_str(), &osf, ierr), -1) << c.why;
        // This tests the expected bit alone; other bits may be set beside it without failing the
        // case.
        EXPECT_TRUE(has_code(ierr, c.code)) << c.why << " ierr=" << ierr[0];
        EXPECT_EQ(osf.num_rec, 0) << c.why;
        EXPECT_EQ(osf.osf_rec, nullptr) << c.why;
    }
}

TEST(CopyOsfRec, CopiesTermsIntoAnArrayOfItsOwn) {
    kd_osf osf;
    long ierr[1];
    ASSERT_EQ(kd_read_osf(data("osf_harmonics.xml").c_str(), &osf, ierr), 1);
    kd_osf_rec copy;
    ASSERT_EQ(KD_Copy_osf_rec(&osf.osf_rec[0], &copy), 0);
    ASSERT_EQ(copy.nonlinear_drift.num_harmonics, 2);
    // Different addresses show that the terms were duplicated. With a shared array, the reads
    // after kd_free_osf below would touch released memory.
    EXPECT_NE(copy.nonlinear_drift.harmonics, osf.osf_rec[0].nonlinear_drift.harmonics);
    EXPECT_EQ(copy.nonlinear_drift.harmonics[1].period, 182.625);
    EXPECT_EQ(copy.anx_utc, osf.osf_rec[0].anx_utc);
    kd_free_osf(&osf); // the copy stays valid
    EXPECT_EQ(copy.nonlinear_drift.harmonics[0].amplitude_sin, 1.5e-3);
    // The copy owns its terms, so the caller releases them; kd_free_osf on the source has no link
    // to this array.
    kd_free_array(&copy.nonlinear_drift.harmonics);

    // plain_copy is left uninitialised on purpose of the checks: its null harmonics pointer must
    // come from the copy, even though there are no terms to duplicate.
    kd_osf_rec plain{}, plain_copy;
    plain.abs_orbit = 7;
    ASSERT_EQ(KD_Copy_osf_rec(&plain, &plain_copy), 0);
    EXPECT_EQ(plain_copy.abs_orbit, 7);
    EXPECT_EQ(plain_copy.nonlinear_drift.harmonics, nullptr);
}

// Counts come from the file: one far above the elements present is reported as
// the missing element, before room is made for it (not as a failed allocation).
TEST(ReadOsf, CountsAboveTheElementsPresentAreRefusedBeforeAllocation) {
    // 2000000000 is below 2147483647, so it still fits a 32-bit integer and the refusal comes from
    // the missing elements rather than from an unreadable number.
    TempFile many_changes(
        replaced(slurp(data("osf_changes.xml")), "count=\"3\"", "count=\"2000000000\""));
    TempFile many_terms(
        replaced(slurp(data("osf_harmonics.xml")), "num=\"2\"", "num=\"2000000000\""));
    for (const TempFile *f : {&many_changes, &many_terms}) {
        kd_osf osf;
        long ierr[1] = {0};
        EXPECT_EQ(kd_read_osf(f->path(), &osf, ierr), -1) << f->path();
        EXPECT_TRUE(has_code(ierr, 4)) << f->path() << " ierr=" << ierr[0];
        EXPECT_FALSE(has_code(ierr, 6)) << f->path() << " ierr=" << ierr[0];
        EXPECT_EQ(osf.num_rec, 0);
        EXPECT_EQ(osf.osf_rec, nullptr);
    }

    // The drift reader names the missing last term (a text that stays readable
    // after the call) and holds no terms.
    long st = 0;
    // The drift reader is called directly here because kd_read_osf hands back only the bit word,
    // while the name of the missing element is in the error struct.
    kf_file_descriptor fd = kf_tree_init_parser(many_terms.path(), &st);
    ASSERT_EQ(st, 0);
    kd_osf_rec rec{};
    kd_err_struct err;
    EXPECT_EQ(KD_Read_mlst_nonlinear_drift(
                  &fd, 1, "/Roraz_Observation_File/Data_Block/List_of_Orbit_Changes", &rec, &err),
              -1);
    ASSERT_EQ(err.count, 1);
    EXPECT_EQ(err.codes[0], 0);
    // The list really has two terms. Naming number 2000000000 instead of 3 shows that the last
    // announced term is looked up first, which is what catches the bad count before memory is
    // requested.
    EXPECT_NE(std::strstr(err.params[0].s, "Harmonic_Term[2000000000]"), nullptr);
    EXPECT_EQ(rec.nonlinear_drift.harmonics, nullptr);
    kf_tree_cleanup_parser(&fd, &st);
}

TEST(ReadOsf, HarmonicTermsRefuseNegativeCountsBadTimesAndMissingAttributes) {
    const std::string base = slurp(data("osf_harmonics.xml"));
    TempFile negative(replaced(base, "num=\"2\"", "num=\"-1\""));
    TempFile bad_time(replaced(base, "UT1=2010-01-02T12:00:00", "noon"));
    // The date in the search text picks the second term. Like the bad time above, the failure then
    // comes after a good first term, so partly read data must also be dropped.
    TempFile no_time_ref(replaced(base, "<Reference_Time time_ref=\"UT1\">UT1=2010-01-02",
                                  "<Reference_Time>UT1=2010-01-02"));
    for (const TempFile *f : {&negative, &bad_time, &no_time_ref}) {
        kd_osf osf;
        long ierr[1] = {0};
        EXPECT_EQ(kd_read_osf(f->path(), &osf, ierr), -1) << f->path();
        EXPECT_TRUE(has_code(ierr, 4)) << f->path() << " ierr=" << ierr[0];
        EXPECT_EQ(osf.num_rec, 0);
        EXPECT_EQ(osf.osf_rec, nullptr);
    }
}

} // namespace
