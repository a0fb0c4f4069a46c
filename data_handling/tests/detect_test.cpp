// Detection of the kind of a list of input files from their content, and the
// release of read-data items.
#include "kd_detect.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The count attribute is written as given, but at most two OSV elements follow it, enough to fix
// the spacing of the first pair.
std::string xml_osv_list(long count, double seconds_apart, int start_hour = 0) {
    char first[40], second[40];
    std::snprintf(first, sizeof first, "TAI=2000-01-01T%02d:00:00.000000", start_hour);
    // A fraction of a second is cut off here. With start_hour 5 and 1800 s, end is 19800, printed
    // as 05:30:00. Hours are not wrapped, so the end must stay below 24 h.
    const int end = start_hour * 3600 + static_cast<int>(seconds_apart);
    std::snprintf(second, sizeof second, "TAI=2000-01-01T%02d:%02d:%02d.000000", end / 3600,
                  end / 60 % 60, end % 60);
    std::string s = "<List_of_OSVs count=\"" + std::to_string(count) + "\">";
    s += std::string("<OSV><TAI>") + first + "</TAI></OSV>";
    if (count > 1) s += std::string("<OSV><TAI>") + second + "</TAI></OSV>";
    return s + "</List_of_OSVs>";
}
std::string xml_file(const std::string &body) {
    return "<?xml version=\"1.0\"?>\n<Roraz_Kelvo_File><Data_Block>" + body +
           "</Data_Block></Roraz_Kelvo_File>\n";
}
// One orbit change without state vectors, which alone is detected as type 3.
const std::string kChanges =
    "<List_of_Orbit_Changes count=\"1\"><Orbit_Change/></List_of_Orbit_Changes>";
const std::string kTleLine1 =
    "1 27421U 02021A   02124.48976499 -.00021470  00000-0 -89879-2 0    20\n";
const std::string kTleLine2 =
    "2 27421  98.7490 199.5121 0001333 133.9522 226.1918 14.26113993    62\n";

// The files of the table below, by key: hand-made ones in temporary files, the
// public samples from the fixture folder.
class DetectFiles : public ::testing::Test {
protected:
    // This runs before each test of the fixture, so the temporary files are made anew and no test
    // depends on another.
    void SetUp() override {
        make("osf", xml_file(kChanges));
        make("osf2", xml_file(kChanges));
        make("pof", xml_file(xml_osv_list(2, 3600)));
        make("pof_1800", xml_file(xml_osv_list(2, 1800)));
        // 05:00 to 05:30: in days the difference rounds to 1799.9999999999984 s.
        make("pof_1800_rounded", xml_file(xml_osv_list(2, 1800, 5)));
        // One second below the limit: a first spacing of 1800 s or more is expected as type 4,
        // anything shorter as type 5. The rounded file above must still count as 1800 s.
        make("rof_1799", xml_file(xml_osv_list(2, 1799)));
        // With one state vector there is no spacing to measure, and type 4 is expected.
        make("pof_single", xml_file(xml_osv_list(1, 0)));
        // Both kinds of list in one file: with an hour between the vectors this is a type of its
        // own, 8, while with 60 s it stays type 5.
        make("changes_pof", xml_file(kChanges + xml_osv_list(2, 3600)));
        make("changes_rof", xml_file(kChanges + xml_osv_list(2, 60)));
        // Well-formed XML whose times cannot be converted. It is reported with code 0, like a file
        // that cannot be read, and not with code 1.
        make("bad_tai", xml_file("<List_of_OSVs count=\"2\"><OSV><TAI>never</TAI></OSV>"
                                 "<OSV><TAI>never</TAI></OSV></List_of_OSVs>"));
        make("xml_other", "<?xml version=\"1.0\"?>\n<a><b/></a>\n");
        make("doris_text", "PRODUCT=\"DORIS NAVIGATOR\"\nSENSING_START=...\n");
        // The explicit length of 16 takes the 15 characters of the literal and its terminating
        // zero, so the content also ends in a NUL byte.
        make("doris_bin", std::string("\x0E\x01\x02\x03 binary\n\x10\x20\n", 16));
        make("tle_named", "SPOT 5\n" + kTleLine1 + kTleLine2);
        // The second line is no element line, yet the third is, and that must be enough for type
        // 11.
        make("tle_third_line", "NAME\nnot a first element line\n" + kTleLine2);
        make("text_other", "just some\ntext lines\nof no kind\n");
        make("empty", "");
        // The samples are keyed by their own file names, so the table can mix them freely with the
        // hand-made files.
        for (const char *f :
             {"bulletina-xxvi-036.txt", "bulletinb.270", "bulletinb_IAU1980-220.txt",
              "example-c-1.sp3", "OEMExample1.txt", "OEMExample3.xml", "spot-5.tle"})
            paths_[f] = kdtest::data(f);
        // This path is entered without making a file, so that opening it fails.
        paths_["missing"] = "/nonexistent/input/file";
    }
    // The fixture owns the TempFile objects until the test ends. They are held by pointer, so they
    // stay in place when the vector grows.
    void make(const std::string &key, const std::string &content) {
        files_.push_back(std::make_unique<kdtest::TempFile>(content));
        paths_[key] = files_.back()->path();
    }
    // Status, and the type or the error code.
    std::pair<long, long> detect(const std::vector<std::string> &keys) {
        // The names are copied because the interface takes char pointers. at() throws on a
        // mistyped key, where operator[] would add an empty path.
        std::vector<std::string> names;
        for (const auto &k : keys)
            names.push_back(paths_.at(k));
        // Pointers are taken only once names is complete: a growing vector moves its strings, and
        // the characters of a short string may move with it.
        std::vector<char *> ptrs;
        for (auto &n : names)
            ptrs.push_back(&n[0]);
        long n = static_cast<long>(ptrs.size());
        // No table row expects -99, so a type still at this value shows that the call wrote
        // nothing.
        long type = -99;
        kd_err_struct err;
        const long status = KD_Detect_input_files(&n, ptrs.data(), &type, &err);
        if (status == 0) return {0, type};
        EXPECT_EQ(type, -99) << "nothing is written on failure";
        // The failing rows expect code 0 or 1, so the -1 for a failure without a recorded code
        // cannot pass unnoticed.
        return {status, err.count > 0 ? err.codes[0] : -1};
    }
    std::vector<std::unique_ptr<kdtest::TempFile>> files_;
    std::map<std::string, std::string> paths_;
};

TEST_F(DetectFiles, TableOfFileLists) {
    // The order in a list counts: bulletinb.270 before the Bulletin A file gives 25, the reverse
    // is refused. A second file can also change the result: changes_pof alone is 8, twice it is 9,
    // and followed by pof it is 4. Code 1 stands for content or combinations that match no kind,
    // code 0 for a file that could not be read, which includes an empty one.
    const struct {
        std::vector<std::string> files;
        long status, value; // type on success, error code on failure
    } cases[] = {
        {{"osf"}, 0, 3},
        {{"osf", "pof"}, 0, 29},
        {{"osf", "rof_1799"}, 0, 30},
        {{"osf", "doris_text"}, 0, 31},
        {{"osf", "OEMExample3.xml"}, 0, 33},
        {{"osf", "osf2"}, -1, 1},
        {{"pof"}, 0, 4},
        {{"pof_1800"}, 0, 4},
        {{"pof_1800_rounded"}, 0, 4},
        {{"pof_single"}, 0, 4},
        {{"rof_1799"}, 0, 5},
        {{"changes_rof"}, 0, 5},
        {{"changes_pof"}, 0, 8},
        {{"changes_pof", "changes_pof"}, 0, 9},
        {{"changes_pof", "pof"}, 0, 4},
        {{"doris_text", "doris_bin"}, 0, 6},
        {{"doris_bin"}, 0, 6},
        {{"pof", "doris_text"}, 0, 7},
        {{"bulletinb.270"}, 0, 10},
        {{"bulletinb.270", "bulletinb_IAU1980-220.txt"}, 0, 10},
        {{"bulletina-xxvi-036.txt"}, 0, 24},
        {{"bulletina-xxvi-036.txt", "bulletina-xxvi-036.txt"}, 0, 24},
        {{"bulletinb.270", "bulletina-xxvi-036.txt"}, 0, 25},
        {{"bulletina-xxvi-036.txt", "bulletinb.270"}, -1, 1},
        {{"tle_named"}, 0, 11},
        {{"spot-5.tle"}, 0, 11}, // element lines without name lines
        {{"tle_third_line"}, 0, 11},
        {{"example-c-1.sp3", "tle_third_line"}, 0, 11},
        {{"example-c-1.sp3"}, 0, 28},
        {{"example-c-1.sp3", "example-c-1.sp3"}, 0, 28},
        {{"OEMExample1.txt"}, 0, 32},
        {{"OEMExample1.txt", "OEMExample3.xml"}, 0, 32},
        {{"example-c-1.sp3", "OEMExample1.txt"}, -1, 1},
        {{"xml_other"}, -1, 1},
        {{"text_other"}, -1, 1},
        {{"missing"}, -1, 0},
        {{"pof", "missing"}, -1, 0},
        {{"empty"}, -1, 0},
        {{"bad_tai"}, -1, 0},
    };
    for (const auto &c : cases) {
        // The keys of the list are joined into the failure message, since the rows have no names.
        std::string what;
        for (const auto &f : c.files)
            what += f + " ";
        const auto r = detect(c.files);
        EXPECT_EQ(r.first, c.status) << what;
        EXPECT_EQ(r.second, c.value) << what;
    }
}

// The file number of a file that cannot be read is its 1-based place in the list.
TEST_F(DetectFiles, ErrorNamesTheFileNumber) {
    // These pointers reach into strings held by the map. They stay valid because a std::map does
    // not move its elements.
    std::vector<char *> names = {&paths_["pof"][0], &paths_["pof"][0], &paths_["missing"][0]};
    long n = 3, type = 0;
    kd_err_struct err;
    ASSERT_EQ(KD_Detect_input_files(&n, names.data(), &type, &err), -1);
    // The two readable files before it must add no error of their own.
    ASSERT_EQ(err.count, 1);
    EXPECT_EQ(err.codes[0], 0);
    // The third entry is the missing one, so 3 is expected where a 0-based index would give 2.
    EXPECT_EQ(err.params[0].l, 3);
}

TEST(Detect, EmptyListIsRefused) {
    kd_err_struct err;
    long type = -99;
    // The list pointer is null in both calls, so the count has to be checked before the list is
    // touched.
    for (long n : {0L, -1L}) {
        EXPECT_EQ(KD_Detect_input_files(&n, nullptr, &type, &err), -1);
        EXPECT_EQ(err.codes[0], 1);
        EXPECT_EQ(type, -99);
    }
}

// Releasing items of each kind (the sanitizer build checks that nothing leaks and
// nothing is released twice).
TEST(InputData, ReleaseByKind) {
    // A zeroed configuration, shared by the SP3 and OEM reads below.
    kd_osv_read_config whole{};
    long ierr[1];
    {
        kd_input_data item{};
        // The type tells KD_Free_input_data which member of data to release, so it must match the
        // member that the reader fills.
        item.type = KD_TLE_TYPE;
        std::string name = kdtest::data("spot-5.tle");
        ASSERT_EQ(kd_read_tle(&name[0], nullptr, &item.data.tle, ierr), 0);
        KD_Free_input_data(&item);
        // A cleared pointer shows that the release reached the member belonging to the type. The
        // blocks for the other file kinds check the same on one array of their own.
        EXPECT_EQ(item.data.tle.tle_rec, nullptr);
    }
    {
        kd_input_data item{};
        item.type = KD_SP3_TYPE;
        std::string name = kdtest::data("example-c-1.sp3");
        ASSERT_EQ(kd_read_sp3(&name[0], &whole, &item.data.sp3, ierr), 0);
        KD_Free_input_data(&item);
        EXPECT_EQ(item.data.sp3.sats, nullptr);
    }
    {
        kd_input_data item{};
        item.type = KD_OEM_TYPE;
        std::string name = kdtest::data("OEMExample3.xml");
        ASSERT_EQ(kd_read_oem(&name[0], &whole, &item.data.oem, ierr), 0);
        KD_Free_input_data(&item);
        EXPECT_EQ(item.data.oem.osv, nullptr);
    }
    {
        kd_input_data item{};
        item.type = KD_BULLETIN_TYPE;
        std::string name = kdtest::data("bulletinb.270");
        ASSERT_EQ(kd_read_bulletin_2(&name[0], &item.data.bulletin, ierr), 0);
        KD_Free_input_data(&item);
        EXPECT_EQ(item.data.bulletin.prelim_rows, nullptr);
    }
    {
        // This array lives on the stack, so passing it to free would be undefined behaviour. That
        // is why the release must leave a user list alone.
        kd_osv_rec mine[2] = {};
        kd_input_data item{};
        item.type = KD_USER_OSV_LIST_TYPE;
        item.data.user.num_osv = 2;
        item.data.user.osv = mine;
        KD_Free_input_data(&item); // the user's list is not released
        EXPECT_EQ(item.data.user.osv, mine);
        // An unknown type must release nothing, although the item still points at the stack array;
        // a null item has to be accepted as well.
        item.type = 99;
        KD_Free_input_data(&item);
        KD_Free_input_data(nullptr);
    }
}

} // namespace
