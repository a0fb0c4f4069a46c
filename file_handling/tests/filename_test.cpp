// File names and version.
#include <cstring>
#include <string>

#include "kf_test_support.h"

namespace {

// This instance is 36 characters long: two stamps of 15, a counter of 4 and two underscores. The
// expected length of 60 in the next test rests on it.
const char *const kInstance = "20100101T000000_20200101T000000_0001";

TEST(FileNames, ComposedNameOfAnUnknownSatellite) {
    char name[KF_FILENAME_BUFFER_SIZE];
    long sat = 500, ext = KF_ROF_FILE, st = 0;
    // Satellite 500 has no code of its own and the class is empty, so both fields are filled with
    // X instead of being dropped, and the status stays 0. The length adds up as 3 + 1 + 4 + 1 + 10
    // + 1 + 36 + 4 = 60, the last 4 being ".ROF".
    kf_create_filename(&sat, "", "AUX_ORBRES", kInstance, &ext, name, &st);
    EXPECT_EQ(st, 0);
    EXPECT_STREQ(name, "XXX_XXXX_AUX_ORBRES_20100101T000000_20200101T000000_0001.ROF");
    EXPECT_EQ(std::strlen(name), 60u);
}

TEST(FileNames, TooLongNameKeepsTheText) {
    char name[KF_FILENAME_BUFFER_SIZE];
    long sat = 500, ext = KF_ROF_FILE, st = 0;
    // An instance of 42 characters is still accepted as an argument, since 43 is the refused case
    // further down. Only the sum is too long: 3 + 1 + 4 + 1 + 10 + 1 + 42 + 4 = 66. The name is
    // nevertheless written in full, so the buffer must have room for 67 characters with the
    // terminator.
    const std::string instance(42, 'i');
    kf_create_filename(&sat, "", "AUX_ORBRES", instance.c_str(), &ext, name, &st);
    EXPECT_EQ(st, KF_ERR_FILENAME_TOO_LONG);
    EXPECT_EQ(std::strlen(name), 66u);
}

// Arguments too long give warning 2 and leave the buffer untouched; null ones -3.
struct ArgumentCase {
    const char *what;
    const char *file_class;
    const char *file_type;
    const char *instance;
    long status;
};

class FileNameArgumentTest : public testing::TestWithParam<ArgumentCase> {};

TEST_P(FileNameArgumentTest, RefusesTheArgument) {
    const ArgumentCase &c = GetParam();
    // The text set here is a marker: finding it again after the call shows that a refused argument
    // writes nothing to the buffer, not even a terminator.
    char name[KF_FILENAME_BUFFER_SIZE] = "untouched";
    long sat = 41, ext = 0, st = 0;
    kf_create_filename(&sat, c.file_class, c.file_type, c.instance, &ext, name, &st);
    EXPECT_EQ(st, c.status) << c.what;
    EXPECT_STREQ(name, "untouched") << c.what;
}

// Each case has one bad argument and keeps the other two short, so the status can come from that
// one alone. The lengths are one above the limit: 4 for the class, 10 for the type and 42 for the
// instance.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileNameArgumentTest,
    testing::Values(ArgumentCase{"class of 5", "ABCDE", "T", "I", KF_WARN_LENGTH_EXCEEDED},
                    ArgumentCase{"type of 11", "C", "ABCDEFGHIJK", "I", KF_WARN_LENGTH_EXCEEDED},
                    ArgumentCase{"instance of 43", "C", "T",
                                 "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii",
                                 KF_WARN_LENGTH_EXCEEDED},
                    ArgumentCase{"null class", nullptr, "T", "I", KF_ERR_ARGUMENT},
                    ArgumentCase{"null type", "C", nullptr, "I", KF_ERR_ARGUMENT},
                    ArgumentCase{"null instance", "C", "T", nullptr, KF_ERR_ARGUMENT}));

TEST(FileNames, ExtensionsAndMissionCodes) {
    char name[KF_FILENAME_BUFFER_SIZE];
    long sat = 41, ext = 3, st = 0;
    kf_create_filename(&sat, "TEST", "MPL_ORBSCT", "0001", &ext, name, &st);
    EXPECT_EQ(st, 0);
    EXPECT_STREQ(name, "N41_TEST_MPL_ORBSCT_0001"); // extension type 3: none
    // With a known extension type the suffix comes back, which shows that its absence above was
    // due to the value 3 and not to the satellite or the type.
    ext = KF_EKF_FILE;
    sat = 102; // 101 to 103 share one code
    kf_create_filename(&sat, "TEST", "MPL_ORBSCT", "0001", &ext, name, &st);
    EXPECT_STREQ(name, "P01_TEST_MPL_ORBSCT_0001.EKF");
    // The satellite and the extension type are passed by pointer, so each can be null by itself.
    // Both give the same status as a null string.
    kf_create_filename(nullptr, "TEST", "T", "I", &ext, name, &st);
    EXPECT_EQ(st, KF_ERR_ARGUMENT);
    kf_create_filename(&sat, "TEST", "T", "I", nullptr, name, &st);
    EXPECT_EQ(st, KF_ERR_ARGUMENT);
}

TEST(FileNames, SplittingGivesThePartsBack) {
    char file_class[KF_FILE_CLASS_SIZE], file_type[KF_FILE_TYPE_SIZE],
        instance[KF_INSTANCE_ID_SIZE];
    // The start value -1 is neither a known satellite nor the 0 given for an unknown code, so the
    // 41 below must have been written by the call.
    long sat = -1, st = 0;
    kf_read_filename_items("N41_TEST_AUX_ORBRES_20100101T000000_20200101T000000_0001.ROF", &sat,
                           file_class, sizeof file_class, file_type, sizeof file_type, instance,
                           sizeof instance, &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(sat, 41);
    EXPECT_STREQ(file_class, "TEST");
    EXPECT_STREQ(file_type, "AUX_ORBRES");
    // The reader does not cut off the extension: it stays at the end of the instance, which makes
    // 40 characters here. The underscores inside the type and the instance do not end those parts
    // either.
    EXPECT_STREQ(instance, "20100101T000000_20200101T000000_0001.ROF");
    kf_read_filename_items("Q50_OPER_ORBIT_1", &sat, file_class, sizeof file_class, file_type,
                           sizeof file_type, instance, sizeof instance, &st);
    EXPECT_EQ(sat, 150); // a code only the reader knows
    EXPECT_STREQ(file_type, "ORBIT");
    EXPECT_STREQ(instance, "1");
    // A name that stops after the class is still accepted. An unknown mission code is no error for
    // the reader: it sets the satellite to 0 and leaves the status 0, so a caller has to look at
    // the satellite itself.
    kf_read_filename_items("ZZZ_OPER", &sat, file_class, sizeof file_class, file_type,
                           sizeof file_type, instance, sizeof instance, &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(sat, 0);
}

TEST(FileNames, SplittingRefusesWhatDoesNotFit) {
    char file_class[KF_FILE_CLASS_SIZE] = "", file_type[KF_FILE_TYPE_SIZE] = "",
         instance[KF_INSTANCE_ID_SIZE] = "";
    long sat = 0, st = 0;
    // The class has 9 characters, more than its buffer takes. The call refuses it instead of
    // cutting it, and the buffer still holds the empty string from its declaration.
    kf_read_filename_items("N41_LONGCLASS_T_I", &sat, file_class, sizeof file_class, file_type,
                           sizeof file_type, instance, sizeof instance, &st);
    EXPECT_EQ(st, KF_ERR_ARGUMENT);
    EXPECT_STREQ(file_class, "");
    // The whole name has a limit of its own, with its own status. The 60 characters split in the
    // test before are accepted, 65 are not.
    const std::string longer(65, 'n');
    kf_read_filename_items(longer.c_str(), &sat, file_class, sizeof file_class, file_type,
                           sizeof file_type, instance, sizeof instance, &st);
    EXPECT_EQ(st, KF_ERR_FILENAME_TOO_LONG);
    kf_read_filename_items(nullptr, &sat, file_class, sizeof file_class, file_type,
                           sizeof file_type, instance, sizeof instance, &st);
    EXPECT_EQ(st, KF_ERR_ARGUMENT);
}

TEST(Satellites, IdChecksAndNames) {
    // The check returns a status and not a truth value: 0 means that the id is accepted. The upper
    // end of the range is 120, so 121 is the first refused id above it.
    EXPECT_EQ(kf_check_satellite_id(120), 0);
    EXPECT_EQ(kf_check_satellite_id(121), 4);
    EXPECT_EQ(kf_check_satellite_id(33), 0);
    EXPECT_EQ(kf_satellite_id_from_name("Roraz_Sat_41"), 41);
    EXPECT_EQ(kf_satellite_id_from_upper_name("RORAZ_SAT_41"), 41);
    // The upper-case lookup does not convert its argument, so the mixed spelling that the other
    // function accepts is not found here.
    EXPECT_EQ(kf_satellite_id_from_upper_name("Roraz_Sat_41"), 0);
    EXPECT_EQ(kf_satellite_id_from_name("No such mission"), 0);
    // The name for an undefined satellite gives the same 0 as an unknown name, so the result
    // cannot tell the two apart.
    EXPECT_EQ(kf_satellite_id_from_name("UNDEFINED"), 0);
}

// ---------------------------------------------------------------- version

TEST(Version, StringBannerAndCompatibility) {
    char version[KF_VERSION_STRING_SIZE];
    kf_copy_version_string(version);
    EXPECT_STREQ(version, "KF_VERS_4.23");
    // Capturing has to start before the banner is printed, and fetching the text ends it. The
    // comparison is exact, including the leading line break and the space after the dashes.
    testing::internal::CaptureStdout();
    kf_print_version();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\nCurrent Roraz Kelvo KLS libraries:\n------------------------------------ \n"
              "kelvo_file_handling version = 4.23\n");
    // Equality is reported as 1 and a difference as 0, the reverse of strcmp.
    EXPECT_EQ(kf_version_strings_equal("KF_VERS_4.23", version), 1);
    EXPECT_EQ(kf_version_strings_equal("KF_VERS_4.23", "KF_VERS_4.22"), 0);
    EXPECT_STREQ(kf_find_compat_string(), "KF_KF_COMPAT_4.23");
}

} // namespace
