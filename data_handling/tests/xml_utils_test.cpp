// XML file utilities: stylesheet instruction, schema, elements, copies and probes.
#include "kd_xml_file_utils.h"

#include "kelvo_data_handling.h"
#include "kelvo_file_handling.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the XML helpers on small files in temporary directories, then reads the files back as plain
// text, so that markup, order and untouched bytes can be compared directly. A shared builder
// supplies the file header, and each test chooses the file type and data block that steer the
// helper. The element test instead builds a tree in memory and writes it out before looking at the
// text. Failures are checked by return value and, for the stylesheet call, by a bit in ierr[0].
bool has_code(const long *ierr, int code) {
    return (ierr[0] >> code) & 1L;
}

// Moves on by one character after each hit, so overlapping matches count too: "aa" occurs twice in
// "aaa".
std::size_t count_of(const std::string &text, const std::string &what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// A temporary directory removed with its files.
struct TempDir {
    std::string path;
    TempDir() {
        // mkdtemp writes the final name over the X characters, so this must be a writable array.
        char name[] = "/tmp/kd_xml_utils_XXXXXX";
        path = mkdtemp(name);
    }
    ~TempDir() {
        // rmdir removes only an empty directory, so the files go first. files() has closed its
        // directory stream by then, so nothing is deleted during the listing.
        for (const std::string &f : files())
            std::remove((path + "/" + f).c_str());
        rmdir(path.c_str());
    }
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        DIR *d = opendir(path.c_str());
        // A directory that cannot be opened gives a null d, and the list stays empty.
        while (dirent *e = d ? readdir(d) : nullptr) {
            // The entries "." and ".." are left out, so the size of the list is the number of real
            // entries.
            if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, ".."))
                out.push_back(e->d_name);
        }
        if (d) closedir(d);
        return out;
    }
    // Creates the file or replaces its content, and returns the full path for the calls under
    // test.
    std::string write(const std::string &name, const std::string &content) const {
        const std::string p = path + "/" + name;
        FILE *f = std::fopen(p.c_str(), "w");
        std::fputs(content.c_str(), f);
        std::fclose(f);
        return p;
    }
};

// The type and block are inserted without escaping, so blanks around the type survive and the
// block must itself be well-formed XML.
std::string data_file(const std::string &file_type, const std::string &block) {
    return "<?xml version=\"1.0\"?>\n<Roraz_Kelvo_File>\n<Roraz_Kelvo_Header><Fixed_Header>"
           "<File_Name>F</File_Name><File_Type>" +
           file_type + "</File_Type></Fixed_Header></Roraz_Kelvo_Header>\n<Data_Block>" + block +
           "</Data_Block>\n</Roraz_Kelvo_File>\n";
}

// One attitude record given as angles. The file type INT_ATTREF is not enough to choose a
// stylesheet, so the content of the block has to decide.
const std::string kAngles =
    "<Attitude_File_Type>Sat_Attitude</Attitude_File_Type><Attitude_Data_Type>Attitude_Angles"
    "</Attitude_Data_Type><Max_Gap>10</Max_Gap><Attitude_Angles_Data><Reference_Frame>BM2000"
    "</Reference_Frame><List_of_Attitude_Angles count=\"1\"><Attitude_Angles><Time>"
    "UTC=2005-01-01T00:00:00</Time><Pitch>1</Pitch><Roll>2</Roll><Yaw>3</Yaw></Attitude_Angles>"
    "</List_of_Attitude_Angles></Attitude_Angles_Data>";

// The quaternion counterpart: under the same INT_ATTREF type it must lead to a different
// stylesheet.
const std::string kQuaternions =
    "<Attitude_File_Type>Sat_Nominal_Attitude</Attitude_File_Type><Attitude_Data_Type>"
    "Quaternions</Attitude_Data_Type><Max_Gap>10</Max_Gap><Quaternion_Data><Reference_Frame>"
    "BM2000</Reference_Frame><List_of_Quaternions count=\"1\"><Quaternions><Time>"
    "UTC=2005-01-01T00:00:00</Time><Q1>0</Q1><Q2>0</Q2><Q3>0</Q3><Q4>1</Q4></Quaternions>"
    "</List_of_Quaternions></Quaternion_Data>";

TEST(XmlUtils, StylesheetByFileTypeAndReplacedOnSecondCall) {
    struct Case {
        std::string file_type;
        std::string block;
        const char *href;
    } cases[] = {
        {"AUX_ORBRES", "", "href=\"OSV_list.xslt\""},
        {"  MPL_ORBSCT ", "", "href=\"OSF.xslt\""}, // blanks around the type are ignored
        {"INT_ATTREF", kAngles, "href=\"att_angles.xslt\""},
        {"INT_ATTREF", kQuaternions, "href=\"att_quaternions.xslt\""},
        {"DOR_NAV_0_", "", "href=\"OSV_list.xslt\""},
    };
    for (const Case &c : cases) {
        TempDir dir;
        const std::string file = dir.write("f.xml", data_file(c.file_type, c.block));
        long ierr[1] = {-1};
        ASSERT_EQ(kd_xslt_add(file.c_str(), ierr), 0) << c.file_type;
        // The file now already has an instruction; the count of 1 below shows that it is replaced
        // and not joined by a second one.
        ASSERT_EQ(kd_xslt_add(file.c_str(), ierr), 0);
        const std::string text = kdtest::slurp(file);
        EXPECT_EQ(count_of(text, "<?xml-stylesheet"), 1u) << text;
        EXPECT_NE(text.find("<?xml-stylesheet type=\"text/xsl\" " + std::string(c.href) + "?>"),
                  std::string::npos)
            << text;
        // A stylesheet instruction takes effect only in the prolog, that is, before the root
        // element.
        EXPECT_LT(text.find("<?xml-stylesheet"), text.find("<Roraz_Kelvo_File"));
        EXPECT_EQ(dir.files().size(), 1u); // no temporary file is left behind
    }
}

TEST(XmlUtils, StylesheetFailures) {
    TempDir dir;
    long ierr[1] = {0};
    const std::string other = data_file("AUX_OTHER_", "");
    const std::string file = dir.write("f.xml", other);
    EXPECT_EQ(kd_xslt_add(file.c_str(), ierr), -1);
    EXPECT_TRUE(has_code(ierr, 0));
    EXPECT_EQ(kdtest::slurp(file), other); // untouched

    EXPECT_EQ(kd_xslt_add((dir.path + "/missing.xml").c_str(), ierr), -1);
    EXPECT_TRUE(has_code(ierr, 1));

    // The type is known, but the empty block does not say which attitude form it holds. This has
    // its own code, 3, apart from 0 for an unknown type and 1 for a missing file.
    const std::string bad_att = dir.write("a.xml", data_file("INT_ATTREF", ""));
    EXPECT_EQ(kd_xslt_add(bad_att.c_str(), ierr), -1);
    EXPECT_TRUE(has_code(ierr, 3));
}

TEST(XmlUtils, AddElementWithValuesAndAttributes) {
    long st = 0;
    kf_file_descriptor fd = kf_tree_create(&st);
    kf_tree_create_root(&fd, "Root", &st);
    ASSERT_EQ(st, 0);
    // Position 0 puts the element inside the given path. Value kind 3 takes the double with its
    // format, so 12.5 becomes "12.500"; attribute kind 4 does the same for 0.25.
    EXPECT_EQ(KD_Add_element(&fd, 0, "/Root", 3, "Gap", nullptr, 0, 12.5, "%.3lf", 4, "unit",
                             nullptr, 0, 0.25, "%.2lf"),
              0);
    // Position 2 puts the element after the one named by the path, as its sibling. Value kind 2
    // takes the long, and attribute kind 1 writes an attribute with an empty value.
    EXPECT_EQ(KD_Add_element(&fd, 2, "/Root/Gap", 2, "Count", nullptr, 42, 0, "%ld", 1, "flag",
                             nullptr, 0, 0, nullptr),
              0);
    // Position 1 puts the element before the one named. Value kind 1 and attribute kind 2 take the
    // strings.
    EXPECT_EQ(KD_Add_element(&fd, 1, "/Root/Gap", 1, "Name", "first", 0, 0, "%s", 2, "lang", "en",
                             0, 0, "%s"),
              0);
    EXPECT_EQ(KD_Add_element(&fd, 3, "/Root", 0, "X", nullptr, 0, 0, nullptr, 0, nullptr, nullptr,
                             0, 0, nullptr),
              -1); // position out of range
    EXPECT_EQ(KD_Add_element(&fd, 0, "/Root", 0, "X", nullptr, 0, 0, nullptr, 5, "a", nullptr, 0, 0,
                             nullptr),
              -1); // attribute kind out of range
    // Position and kinds are valid here, so the failure comes from the parent path, which the tree
    // does not have.
    EXPECT_EQ(KD_Add_element(&fd, 0, "/Nowhere", 0, "X", nullptr, 0, 0, nullptr, 0, nullptr,
                             nullptr, 0, 0, nullptr),
              -1);
    // Supplies an empty file whose path the tree is written to; the destructor removes it.
    kdtest::TempFile out("");
    kf_tree_write(&fd, out.path(), &st);
    // Must come after the write, because it releases the tree.
    kf_tree_cleanup_parser(&fd, &st);
    const std::string text = kdtest::slurp(out.path());
    EXPECT_NE(text.find("<Name lang=\"en\">first</Name>"), std::string::npos) << text;
    EXPECT_NE(text.find("<Gap unit=\"0.25\">12.500</Gap>"), std::string::npos) << text;
    EXPECT_NE(text.find("<Count flag=\"\">42</Count>"), std::string::npos) << text;
    EXPECT_LT(text.find("<Name"), text.find("<Gap"));
    EXPECT_LT(text.find("<Gap"), text.find("<Count"));
}

TEST(XmlUtils, CopyFile) {
    TempDir dir;
    const std::string a = dir.write("a.txt", "alpha\n");
    const std::string b = dir.write("b.txt", "beta\n");
    kd_err_struct err;
    // The third argument selects appending: 1 adds to the target, 0 replaces what it held.
    EXPECT_EQ(KD_Copy_file(a.c_str(), b.c_str(), 1, &err), 0);
    EXPECT_EQ(kdtest::slurp(b), "beta\nalpha\n");
    EXPECT_EQ(KD_Copy_file(a.c_str(), b.c_str(), 0, &err), 0);
    EXPECT_EQ(kdtest::slurp(b), "alpha\n");

    // Copying a file onto itself keeps its content; appending doubles it once.
    EXPECT_EQ(KD_Copy_file(a.c_str(), a.c_str(), 0, &err), 0);
    // Opening the target for writing before the source is read would empty the file here.
    EXPECT_EQ(kdtest::slurp(a), "alpha\n");
    EXPECT_EQ(KD_Copy_file(a.c_str(), a.c_str(), 1, &err), 0);
    // The copy must stop at the original length; reading on to the moving end would pick up its
    // own output.
    EXPECT_EQ(kdtest::slurp(a), "alpha\nalpha\n");

    // A long file goes through in several pieces.
    const std::string big(5000, 'x');
    const std::string c = dir.write("c.txt", big);
    EXPECT_EQ(KD_Copy_file(c.c_str(), b.c_str(), 0, &err), 0);
    EXPECT_EQ(kdtest::slurp(b), big);

    const std::string missing = dir.path + "/missing.txt";
    EXPECT_EQ(KD_Copy_file(missing.c_str(), b.c_str(), 1, &err), -1);
    long n = 0;
    char msg[KELVO_MAX_COD][KELVO_MAX_STR];
    KD_Err_Msg(&err, &n, msg);
    // The same err served the successful calls before, so a count of 1 shows that just this
    // failure is reported.
    ASSERT_EQ(n, 1);
    EXPECT_EQ(std::string(msg[0]),
              "KELVO_DATA_HANDLING >>> ERROR in KD_Copy_file: Could not open file: " + missing);
}

TEST(XmlUtils, WritableDirectoryProbeLeavesExistingFilesAlone) {
    TempDir dir;
    // A probe that wrote to and removed a fixed file of this name would destroy the content.
    const std::string trash = dir.write("trash", "keep me\n");
    EXPECT_EQ(KD_Check_writable_dir(dir.path.c_str()), 0);
    EXPECT_EQ(kdtest::slurp(trash), "keep me\n");
    EXPECT_EQ(dir.files().size(), 1u);
    // Failure is reported as 1 here, not as -1 as in the other helpers.
    EXPECT_EQ(KD_Check_writable_dir((dir.path + "/no/such/dir").c_str()), 1);
}

TEST(XmlUtils, TrimBlanks) {
    char text[] = " \t INT_ATTREF  \n";
    EXPECT_STREQ(KD_Trim_blanks(text), "INT_ATTREF");
    // Text made up of blanks alone gives an empty string, not null.
    char empty[] = "   ";
    EXPECT_STREQ(KD_Trim_blanks(empty), "");
}

TEST(XmlUtils, SetSchemaFromTheHeaderRecord) {
    TempDir dir;
    const std::string original = data_file("AUX_ORBRES", "");
    const std::string file = dir.write("s.xml", original);
    kd_fhr h;
    std::memset(&h, 0, sizeof h);
    std::strcpy(h.schema, KD_FHR_NO_SCHEMA);
    kd_err_struct err;
    // The value for no schema counts as success and leaves the file as it was, byte for byte.
    EXPECT_EQ(KD_Set_schema(file.c_str(), &h, &err), 0);
    EXPECT_EQ(kdtest::slurp(file), original);
    std::strcpy(h.schema, "ORB_0204.XSD");
    EXPECT_EQ(KD_Set_schema(file.c_str(), &h, &err), 0);
    EXPECT_NE(kdtest::slurp(file).find("ORB_0204.XSD"), std::string::npos);
    // h still names a real schema, so the call has to open the file and cannot succeed early as in
    // the case without a schema.
    EXPECT_EQ(KD_Set_schema((dir.path + "/missing.xml").c_str(), &h, &err), -1);
}

} // namespace
