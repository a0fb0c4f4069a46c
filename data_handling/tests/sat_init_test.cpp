// The satellite configuration file.
#include "kd_sat.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kdtest::data;
using kdtest::replaced;
using kdtest::slurp;
using kdtest::TempFile;

TEST(ReadSatInitFile, ReadsNamesNumbersAndThreeGroupsInDocumentOrder) {
    // The struct is left uninitialised, so the values compared below have to come from the reader.
    kd_sat_init_data d;
    kd_err_struct err;
    ASSERT_EQ(KD_Read_sat_init_file(data("sat_config.xml").c_str(), &d, &err), 0);
    EXPECT_STREQ(d.sat_name, "TESTSAT-1");
    EXPECT_STREQ(d.sp3_id, "L55");
    EXPECT_EQ(d.sat_number, 99001);
    EXPECT_STREQ(d.norad_name, "TESTSAT 1");
    EXPECT_STREQ(d.int_designator, "09001A");
    // First group: file order a, a, i, i, e, e into their own fields.
    EXPECT_EQ(d.loose.min_semi_major_axis, 6500000.0);
    EXPECT_EQ(d.loose.max_semi_major_axis, 8500000.0);
    EXPECT_EQ(d.loose.min_inclination, 90.0);
    EXPECT_EQ(d.loose.max_inclination, 105.0);
    EXPECT_EQ(d.loose.min_eccentricity, 0.0);
    EXPECT_EQ(d.loose.max_eccentricity, 0.2);
    // The groups are told apart by their order in the file. Their lower axis limits of 6500000,
    // 7000000 and 7140000 m differ, so a swapped group fails here.
    EXPECT_EQ(d.tight.min_semi_major_axis, 7000000.0);
    EXPECT_EQ(d.tight.min_eccentricity, 0.0001);
    EXPECT_EQ(d.tight.max_inclination, 99.5);
    EXPECT_EQ(d.nominal.min_semi_major_axis, 7140000.0);
    // The nominal group has a middle value between its minimum and maximum, which the first two
    // groups lack in these checks.
    EXPECT_EQ(d.nominal.nom_semi_major_axis, 7150000.0);
    EXPECT_EQ(d.nominal.max_semi_major_axis, 7160000.0);
    EXPECT_EQ(d.nominal.nom_inclination, 98.5);
    EXPECT_EQ(d.nominal.nom_eccentricity, 0.0011);
    EXPECT_EQ(d.nominal.nom_arg_perigee, 90.0);
}

TEST(ReadSatInitFile, Sp3IdentifierIsOptionalAndReadOnlyRightAfterTheName) {
    const std::string base = slurp(data("sat_config.xml"));
    const std::string sp3 = "      <SP3_Identifier>L55</SP3_Identifier>\n";
    TempFile absent(replaced(base, sp3, ""));
    // The element is taken out and put back further down, so the file still contains an
    // identifier, though not directly after the name.
    TempFile late(
        replaced(replaced(base, sp3, ""), "</Int_Designator>\n", "</Int_Designator>\n" + sp3));
    for (const TempFile *f : {&absent, &late}) {
        kd_sat_init_data d;
        kd_err_struct err;
        ASSERT_EQ(KD_Read_sat_init_file(f->path(), &d, &err), 0);
        // Both files fall back to "A00": a late identifier is treated as absent and raises no
        // error.
        EXPECT_STREQ(d.sp3_id, "A00");
        // The look-ahead for the optional identifier must not use up the element it finds instead,
        // or this number would be missed.
        EXPECT_EQ(d.sat_number, 99001);
    }
}

TEST(ReadSatInitFile, RefusesUnreadableIncompleteAndOverlongFiles) {
    const std::string base = slurp(data("sat_config.xml"));
    // The hyphen matters: the other name in the file, "TESTSAT 1", is written with a blank and is
    // not touched by this edit.
    TempFile long_name(replaced(base, "TESTSAT-1", std::string(30, 'N')));
    TempFile long_designator(replaced(base, "09001A", "123456789012345"));
    TempFile bad_number(replaced(base, "99001", "many"));
    struct Case {
        std::string file;
        int code;
        const char *why;
    } const cases[] = {
        {"/nonexistent/sat.xml", 0, "no such file"},
        {data("osf_truncated.xml"), 0, "not well-formed XML"},
        {data("sat_config_two_groups.xml"), 1, "only two groups of limits"},
        {long_name.path(), 1, "satellite name of 30 characters"},
        {long_designator.path(), 1, "designator of 15 characters"},
        {bad_number.path(), 1, "satellite number not an integer"},
    };
    for (const Case &c : cases) {
        kd_sat_init_data d;
        kd_err_struct err;
        EXPECT_EQ(KD_Read_sat_init_file(c.file.c_str(), &d, &err), -1) << c.why;
        // A fatal check, because codes[0] has a meaning only once an error has been recorded. Code
        // 0 means the file could not be opened or parsed, code 1 that its content was refused.
        ASSERT_EQ(err.count, 1) << c.why;
        EXPECT_EQ(err.codes[0], c.code) << c.why;
    }
}

} // namespace
