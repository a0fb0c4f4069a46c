// Building and writing documents.
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "kf_test_support.h"

using testing::HasSubstr;
using testing::Not;

namespace {

// Fixture for tests that grow a document from nothing. The helpers check the status of each step
// themselves, so a test body only spells out the calls whose status or output it is about.
class BuildTest : public KfTest {
protected:
    TempDir dir;
    Doc doc; // created

    // Has to run before any child or value is added, since a created document has no root yet. The
    // ASSERT leaves only this helper, not the test that called it.
    void build(const char *root) {
        long st = 0;
        kf_tree_create_root(&doc.fd, root, &st);
        ASSERT_EQ(st, 0);
    }
    // Writes the document and returns the bytes of the file. The write also changes the tree in
    // memory, because the closing indentation is inserted as text nodes before the dump. EXPECT is
    // used since an ASSERT cannot leave a function that returns a value.
    std::string saved() {
        long st = 0;
        const std::string path = dir.file("out.xml");
        kf_tree_write(&doc.fd, path.c_str(), &st);
        EXPECT_EQ(st, 0);
        return read_file(path);
    }
    void add_child(const char *path, const char *name) {
        long st = 0;
        kf_tree_add_child(&doc.fd, path, name, &st);
        ASSERT_EQ(st, 0) << path << " " << name;
    }
    // The value goes through the "%s" format, so a percent sign inside it is plain text and not a
    // conversion.
    void set_text(const char *path, const char *value) {
        long st = 0;
        kf_tree_set_string_node_value(&doc.fd, path, value, "%s", &st);
        ASSERT_EQ(st, 0);
    }
};

// Covers nesting, a text value and an empty element in one tree. The second save can match only
// because the formatting pass skips an element that already has a following node, and the first
// save put an indentation text after each last child.
TEST_F(BuildTest, WrittenDocumentMatchesTheExpectedFileByteForByte) {
    build("R");
    add_child("/R", "A");
    add_child("/R/A", "B");
    set_text("/R/A/B", "x");
    add_child("/R", "C");
    EXPECT_EQ(saved(), read_file(data_path("built_expected.xml")));
    // Saving twice adds nothing the second time.
    EXPECT_EQ(saved(), read_file(data_path("built_expected.xml")));
    // And the file reads back.
    Doc back(dir.file("out.xml"));
    // Reading the values makes sense only when the file parsed, so a failure ends the test here.
    ASSERT_EQ(back.status, 0);
    Text value;
    long st = 0;
    kf_tree_path_read_string_element_value(&back.fd, "/R/A/B", &value.p, &st);
    EXPECT_EQ(value.str(), "x");
}

// A file name is a local name taken as given, not a URI: "%41" is not read as "A".
TEST_F(BuildTest, WriteUsesTheFileNameAsGiven) {
    build("R");
    long st = 0;
    const std::string name = dir.file("out%41.xml");
    kf_tree_write(&doc.fd, name.c_str(), &st);
    EXPECT_EQ(st, 0);
    // The blank text in the empty root comes from building, not from saving: the formatting pass
    // adds text only after a last child element, and R has none.
    EXPECT_EQ(read_file(name), "<?xml version=\"1.0\"?>\n<R>\n  </R>\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("outA.xml")));
}

// Adds one sibling on each side of A, so both insertions must supply their own line break and two
// blanks. The line break before the closing tag of R comes from the formatting pass, which puts it
// after N, the last child.
TEST_F(BuildTest, SiblingsGetTheirIndentation) {
    build("R");
    add_child("/R", "A");
    long st = 0;
    kf_tree_add_next_sibling(&doc.fd, "/R/A", "N", &st);
    EXPECT_EQ(st, 0);
    kf_tree_add_previous_sibling(&doc.fd, "/R/A", "P", &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(saved(), "<?xml version=\"1.0\"?>\n<R>\n  <P/>\n  <A/>\n  <N/>\n</R>\n");
}

// An XML document has exactly one root element, so nothing may be placed beside it.
TEST_F(BuildTest, SiblingOfTheRootIsRefused) {
    build("R");
    long st = 0;
    kf_tree_add_next_sibling(&doc.fd, "/R", "S", &st);
    EXPECT_EQ(st, KF_ERR_ADD_SIBLING);
}

// An element holds either a text value or child elements. Setting "v" on A drops B, and adding B
// again gives a fresh element without a value, which reading reports as an error of its own and
// not as a missing path.
TEST_F(BuildTest, ValueAndChildrenReplaceEachOther) {
    build("R");
    add_child("/R", "A");
    add_child("/R/A", "B");
    set_text("/R/A", "v"); // children go
    EXPECT_EQ(saved(), "<?xml version=\"1.0\"?>\n<R>\n  <A>v</A>\n</R>\n");
    add_child("/R/A", "B"); // the value text goes
    Text value;
    long st = 0;
    kf_tree_path_read_string_element_value(&doc.fd, "/R/A/B", &value.p, &st);
    EXPECT_EQ(st, KF_ERR_NO_VALUE);
}

TEST_F(BuildTest, ValuesAreStoredLiterallyAndEscapedOnSave) {
    build("R");
    add_child("/R", "A");
    set_text("/R/A", "a & <b>");
    EXPECT_THAT(saved(), HasSubstr("<A>a &amp; &lt;b&gt;</A>"));
    Text value;
    long st = 0;
    // This reads the tree in memory, not the file, which shows that the escaping belongs to the
    // output and the stored value keeps its five plain and special characters as they were given.
    kf_tree_path_read_string_element_value(&doc.fd, "/R/A", &value.p, &st);
    EXPECT_EQ(value.str(), "a & <b>");
}

TEST_F(BuildTest, AttributesAreSetAndRemoved) {
    build("R");
    long st = 0;
    kf_tree_add_attribute(&doc.fd, "/R", "id", &st);
    EXPECT_EQ(st, 0);
    long seven = 7;
    // A path step starting with "@" addresses an attribute. The format decides the stored text: 7
    // with "%04ld" becomes "0007".
    kf_tree_set_integer_node_value(&doc.fd, "/R/@id", &seven, "%04ld", &st);
    EXPECT_EQ(st, 0);
    double x = 1.25;
    // The attribute x was not added beforehand, so the setter has to create it. The value 1.25
    // with three decimals is stored as "1.250".
    kf_tree_set_real_node_value(&doc.fd, "/R/@x", &x, "%.3lf", &st);
    EXPECT_EQ(st, 0);
    Text value;
    kf_tree_path_read_string_element_value(&doc.fd, "/R/@id", &value.p, &st);
    EXPECT_EQ(value.str(), "0007");
    kf_tree_path_read_string_element_value(&doc.fd, "/R/@x", &value.p, &st);
    EXPECT_EQ(value.str(), "1.250");
    kf_tree_remove_node(&doc.fd, "/R/@id", &st);
    EXPECT_EQ(st, 0);
    // The second removal finds nothing left to remove, which proves that the first one really took
    // the attribute away.
    kf_tree_remove_node(&doc.fd, "/R/@id", &st);
    EXPECT_EQ(st, KF_ERR_NOT_FOUND);
}

// Adding the same name again succeeds without a second copy. Two attributes of one name on an
// element would make the file ill-formed XML.
TEST_F(BuildTest, AttributeWithoutValueIsAddedOnce) {
    build("R");
    long st = 0;
    kf_tree_add_attribute(&doc.fd, "/R", "flag", &st);
    kf_tree_add_attribute(&doc.fd, "/R", "flag", &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(saved(), "<?xml version=\"1.0\"?>\n<R flag=\"\">\n  </R>\n");
}

// Formats are checked against the value's type before use.
struct FormatCase {
    const char *what;
    int kind; // 0 long, 1 double, 2 text
    const char *format;
    // The status expected from the setter, compared before the value is read back.
    long status;
    const char *stored; // nullptr: nothing checked
};

// BuildTest already brings in testing::Test, so only the parameter interface is added here;
// TestWithParam would bring in a second Test base.
class FormatTest : public BuildTest, public testing::WithParamInterface<FormatCase> {};

// The kind picks the setter, and with it the fixed input: 42, 2.5 or "abc". Each case runs on a
// new fixture and so on a new root.
TEST_P(FormatTest, ChecksTheFormat) {
    const FormatCase &c = GetParam();
    build("R");
    long st = 0;
    long n = 42;
    double r = 2.5;
    if (c.kind == 0) kf_tree_set_integer_node_value(&doc.fd, "/R", &n, c.format, &st);
    if (c.kind == 1) kf_tree_set_real_node_value(&doc.fd, "/R", &r, c.format, &st);
    if (c.kind == 2) kf_tree_set_string_node_value(&doc.fd, "/R", "abc", c.format, &st);
    // This check must stay ahead of the read below, which reuses st.
    EXPECT_EQ(st, c.status) << c.what;
    if (c.stored != nullptr) {
        Text value;
        kf_tree_path_read_string_element_value(&doc.fd, "/R", &value.p, &st);
        EXPECT_EQ(value.str(), c.stored) << c.what;
    }
}

// A format that does not fit the argument would make printf read the wrong type, as "%d" does with
// a long; "%*ld" would want a further argument and "%ln" would store through a pointer. Accepted
// cases show the padding: "%+06ld" fills 42 to six characters with sign and zeros, and "%10.1lE"
// puts three blanks before the seven characters of 2.5E+00. A text format may hold no conversion
// at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatTest,
    testing::Values(FormatCase{"long with %ld", 0, "%ld", 0, "42"},
                    FormatCase{"long padded", 0, "%+06ld", 0, "+00042"},
                    FormatCase{"long with %d is refused", 0, "%d", KF_ERR_FORMAT, nullptr},
                    FormatCase{"long with %s is refused", 0, "%s", KF_ERR_FORMAT, nullptr},
                    FormatCase{"long with %lld is refused", 0, "%lld", KF_ERR_FORMAT, nullptr},
                    FormatCase{"two conversions refused", 0, "%ld %ld", KF_ERR_FORMAT, nullptr},
                    FormatCase{"%n refused", 0, "%ln", KF_ERR_FORMAT, nullptr},
                    FormatCase{"star width refused", 0, "%*ld", KF_ERR_FORMAT, nullptr},
                    FormatCase{"dangling %", 0, "%ld %", KF_ERR_FORMAT, nullptr},
                    FormatCase{"literal text and %%", 0, "n=%ld%%", 0, "n=42%"},
                    FormatCase{"double with %f", 1, "%.2f", 0, "2.50"},
                    FormatCase{"double with %lE", 1, "%10.1lE", 0, "   2.5E+00"},
                    FormatCase{"double with %Lf refused", 1, "%Lf", KF_ERR_FORMAT, nullptr},
                    FormatCase{"double with %ld refused", 1, "%ld", KF_ERR_FORMAT, nullptr},
                    FormatCase{"text with %10s", 2, "%10s", 0, "       abc"},
                    FormatCase{"text with %ls refused", 2, "%ls", KF_ERR_FORMAT, nullptr},
                    FormatCase{"text with %d refused", 2, "%d", KF_ERR_FORMAT, nullptr},
                    FormatCase{"constant text", 2, "fixed", 0, "fixed"}));

// A value that is too long is still stored, only shortened: of 600 characters the first 511
// remain. The positive status is a warning, not a failure.
TEST_F(BuildTest, LongValuesAreCutTo511WithWarning2) {
    build("R");
    const std::string big(600, 'q');
    long st = 0;
    kf_tree_set_string_node_value(&doc.fd, "/R", big.c_str(), "%s", &st);
    EXPECT_EQ(st, KF_WARN_LENGTH_EXCEEDED);
    Text value;
    kf_tree_path_read_string_element_value(&doc.fd, "/R", &value.p, &st);
    EXPECT_EQ(value.str(), std::string(511, 'q'));
}

// Names that are not XML names, and texts that an XML document cannot hold (control
// characters, bytes that are not UTF-8), are refused: saved as they stood, the file
// could not be read back, or lost characters silently.
TEST_F(BuildTest, RefusesWhatAnXmlFileCannotHold) {
    build("R");
    long st = 0, one = 1;
    kf_file_descriptor *fd = &doc.fd;
    // The calls are kept as lambdas that capture fd, st and one by reference. They run in the loop
    // further down, so each writes its status into the one shared st.
    const struct {
        const char *what;
        std::function<void()> call;
        long status;
    } cases[] = {
        {"child named with a blank", [&] { kf_tree_add_child(fd, "/R", "a b", &st); },
         KF_ERR_CREATE_ELEMENT},
        {"child named with a <", [&] { kf_tree_add_child(fd, "/R", "a<b", &st); },
         KF_ERR_CREATE_ELEMENT},
        {"sibling named with a digit first",
         [&] { kf_tree_add_previous_sibling(fd, "/R/.", "1x", &st); }, KF_ERR_CREATE_ELEMENT},
        {"attribute named with a blank", [&] { kf_tree_add_attribute(fd, "/R", "x y", &st); },
         KF_ERR_CREATE_ELEMENT},
        {"attribute set through a bad name",
         [&] { kf_tree_set_integer_node_value(fd, "/R/@x=y", &one, "%ld", &st); },
         KF_ERR_CREATE_ELEMENT},
        {"text with a control character",
         [&] { kf_tree_set_string_node_value(fd, "/R", "a\x01b", "%s", &st); }, KF_ERR_FORMAT},
        {"text with a Latin-1 byte",
         [&] { kf_tree_set_string_node_value(fd, "/R", "caf\xe9", "%s", &st); }, KF_ERR_FORMAT},
    };
    for (const auto &c : cases) {
        // Cleared for each row, so that a status left by the row before cannot pass for the result
        // of this one.
        st = 0;
        c.call();
        EXPECT_EQ(st, c.status) << c.what;
    }
    EXPECT_EQ(saved(), "<?xml version=\"1.0\"?>\n<R>\n  </R>\n"); // nothing was added
    // A second document is needed because the first already has a root, which would be a reason
    // for refusal by itself.
    Doc other;
    kf_tree_create_root(&other.fd, "no root", &st);
    EXPECT_EQ(st, KF_ERR_CREATE_ELEMENT);
    // Prefixed names and UTF-8 texts are fine; a cut never splits a UTF-8 sequence.
    kf_tree_add_child(fd, "/R", "p:Q", &st);
    EXPECT_EQ(st, 0);
    add_child("/R", "U");
    // Makes 600 bytes. The limit of 511 is odd and would fall in the middle of the 256th
    // character, so the cut goes back to 510 bytes, which are 255 whole characters.
    std::string accents;
    for (int i = 0; i < 300; ++i)
        accents += "\xc3\xa9"; // U+00E9, two bytes
    kf_tree_set_string_node_value(fd, "/R/U", accents.c_str(), "%s", &st);
    EXPECT_EQ(st, KF_WARN_LENGTH_EXCEEDED);
    Text value;
    kf_tree_path_read_string_element_value(fd, "/R/U", &value.p, &st);
    EXPECT_EQ(value.str(), accents.substr(0, 510));
}

// The order of the steps matters: the missing root can be seen only before build(), while the
// later cases need a root, since kf_tree_write checks for it before it looks at the file name.
TEST_F(BuildTest, BuildingErrors) {
    long st = 0;
    kf_tree_add_child(&doc.fd, "/R", "A", &st);
    EXPECT_EQ(st, KF_ERR_ROOT_NULL);
    build("R");
    kf_tree_create_root(&doc.fd, "S", &st);
    EXPECT_EQ(st, KF_ERR_ROOT_EXISTS);
    kf_tree_add_child(&doc.fd, "/R", nullptr, &st);
    EXPECT_EQ(st, KF_ERR_ARGUMENT);
    kf_tree_add_child(&doc.fd, "/R/Missing", "A", &st);
    EXPECT_EQ(st, KF_ERR_NOT_FOUND);
    kf_tree_set_string_node_value(&doc.fd, "/R", nullptr, "%s", &st);
    EXPECT_EQ(st, KF_ERR_ARGUMENT);
    kf_tree_write(&doc.fd, nullptr, &st);
    EXPECT_EQ(st, KF_ERR_ARGUMENT);
    // The parent directory does not exist, so fopen fails and the write reports a save error.
    kf_tree_write(&doc.fd, dir.file("no/such/dir/out.xml").c_str(), &st);
    EXPECT_EQ(st, KF_ERR_SAVE);
}

TEST_F(BuildTest, IndentationDepthIsBounded) {
    build("R");
    std::string path = "/R";
    long st = 0;
    for (int depth = 1; depth <= KF_MAX_INDENT_DEPTH; ++depth) {
        // The path "." is the current node, and each added child becomes current, so every round
        // goes one level deeper. The root is at depth 0 and the last round reaches
        // KF_MAX_INDENT_DEPTH.
        kf_tree_add_child(&doc.fd, ".", "D", &st);
        ASSERT_EQ(st, 0) << depth;
    }
    kf_tree_add_child(&doc.fd, ".", "D", &st);
    EXPECT_EQ(st, KF_ERR_CREATE_ELEMENT); // depth 512: not added
    // The refused child left the current node where it was, at depth 511, so the sibling lands on
    // that same level.
    kf_tree_add_next_sibling(&doc.fd, ".", "D", &st);
    EXPECT_EQ(st, 0); // a sibling at depth 511 still fits
}

TEST_F(BuildTest, RemovingElementsAndTheRoot) {
    build("R");
    add_child("/R", "A");
    add_child("/R", "B");
    long st = 0;
    kf_tree_remove_node(&doc.fd, "/R/A", &st);
    EXPECT_EQ(st, 0);
    Text name;
    kf_tree_get_current_element_name(&doc.fd, &name.p, &st);
    EXPECT_EQ(name.str(), "R"); // the parent became current
    // Only one line break and indentation stand before B, so the blank text that belonged to A
    // went away together with it.
    EXPECT_EQ(saved(), "<?xml version=\"1.0\"?>\n<R>\n  <B/>\n</R>\n");
    kf_tree_remove_node(&doc.fd, "/R", &st);
    EXPECT_EQ(st, 0);
    kf_tree_rewind(&doc.fd, &st);
    EXPECT_EQ(st, KF_ERR_ROOT_NULL); // no dangling root
    // A new root is accepted in the same document, which it would not be if the slot still held a
    // pointer to the removed one.
    build("Again");
    EXPECT_EQ(saved(), "<?xml version=\"1.0\"?>\n<Again>\n  </Again>\n");
}

// Copies an element with its attribute and child from a second file, then checks that each way of
// failing leaves the table of open documents as it was.
TEST_F(BuildTest, CopyNodeFromAnotherFile) {
    build("R");
    add_child("/R", "T");
    long st = 0;
    const std::string source = data_path("copy_source.xml");
    kf_copy_node(&doc.fd, "/R/T", source.c_str(), "/Src/Part", &st);
    EXPECT_EQ(st, 0);
    Text value;
    kf_tree_path_read_string_element_value(&doc.fd, "/R/T/Part/Leaf", &value.p, &st);
    EXPECT_EQ(value.str(), "1");
    kf_tree_path_read_string_element_value(&doc.fd, "/R/T/Part/@kind", &value.p, &st);
    EXPECT_EQ(value.str(), "p");
    // The source document was released.
    Doc next;
    // Slots are given out lowest first. The fixture's document holds slot 0 and the source used
    // slot 1 during the copy, so getting 1 again means that it was released.
    EXPECT_EQ(next.fd, 1);
    // Here the source is already open when its path turns out to be missing, so this failure has a
    // slot to give back.
    kf_copy_node(&doc.fd, "/R/T", source.c_str(), "/Src/Nope", &st);
    EXPECT_EQ(st, KF_ERR_NOT_FOUND);
    // The target path is looked up first, so this call fails before the source file is opened.
    kf_copy_node(&doc.fd, "/R/Nope", source.c_str(), "/Src/Part", &st);
    EXPECT_EQ(st, KF_ERR_NOT_FOUND);
    kf_copy_node(&doc.fd, "/R/T", data_path("none.xml").c_str(), "/Src/Part", &st);
    EXPECT_EQ(st, KF_ERR_PARSE);
    Doc after;
    EXPECT_EQ(after.fd, 2); // no slot left behind by the failures
}

// ---------------------------------------------------------------- schema

class SchemaTest : public KfTest {
protected:
    TempDir dir;
    // Initialised from dir, so it must stay declared after it: members are set up in the order of
    // their declaration.
    std::string file = dir.file("schema.xml");
    void SetUp() override {
        KfTest::SetUp();
        // Each test rewrites its own copy, so the input file in the data directory stays as it is.
        write_file(file, read_file(data_path("schema_input.xml")));
    }
    // Opens the file anew on each call, so it shows what was saved and not what some tree in
    // memory holds. It takes any path, element or attribute, and gives "<null>" when there is no
    // value to read.
    std::string attribute(const char *path) {
        Doc doc(file);
        Text value;
        long st = 0;
        kf_tree_path_read_string_element_value(&doc.fd, path, &value.p, &st);
        return value.str();
    }
};

TEST_F(SchemaTest, Mode0SetsLocationVersionAndNamespace) {
    long mode = 0, st = 0;
    // The argument has no blank, so the URI is chosen by the "TRACEVIS_SCHEMAS" part and put in
    // front to form the location. The version comes from the last eight characters: "0203.XSD"
    // splits into 02 and 03, and dropping the leading zeros gives "2.3".
    kf_set_schema(file.c_str(), "dir/TRACEVIS_SCHEMAS/x_0203.XSD", &mode, &st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(attribute("/Root_File/@schemaLocation"),
              "http://www.kelvo.example/lumeo dir/TRACEVIS_SCHEMAS/x_0203.XSD");
    EXPECT_EQ(attribute("/Root_File/@schemaVersion"), "2.3");
    const std::string text = read_file(file);
    EXPECT_THAT(text, HasSubstr("xmlns=\"http://www.kelvo.example/lumeo\""));
    EXPECT_THAT(text, HasSubstr("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""));
    // Nothing is left of the temporary file.
    int entries = 0;
    for (const auto &e : std::filesystem::directory_iterator(dir.path))
        (void)e, ++entries;
    // The temporary file is made in this same directory and renamed over the original, so one
    // entry must remain.
    EXPECT_EQ(entries, 1);
}

TEST_F(SchemaTest, Mode1WithALocationTextKeepsItAndPermissions) {
    // mkstemp creates its file with mode 0600, so 0640 can survive the rename only if the mode is
    // copied over.
    chmod(file.c_str(), 0640);
    long mode = 1, st = 0;
    // With a blank in the argument, the part before it is the namespace URI and the whole text is
    // stored as the location.
    kf_set_schema(file.c_str(), "http://schemas.example/a a_0204.XSD", &mode, &st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(attribute("/Root_File/@schemaLocation"), "http://schemas.example/a a_0204.XSD");
    // Only mode 0 writes a version, even though this name also ends in four digits and ".XSD".
    EXPECT_EQ(attribute("/Root_File/@schemaVersion"), "<null>");
    EXPECT_THAT(read_file(file), HasSubstr("xmlns=\"http://schemas.example/a\""));
    struct stat info;
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(SchemaTest, Mode2RemovesDeclarationsAndAttributes) {
    long mode = 0, st = 0;
    // A first pass in mode 0 adds the declarations and attributes, so that the removal has
    // something to take away.
    kf_set_schema(file.c_str(), "x_0102.XSD", &mode, &st);
    mode = 2;
    kf_set_schema(file.c_str(), "x_0102.XSD", &mode, &st);
    ASSERT_EQ(st, 0);
    const std::string text = read_file(file);
    // The start tag closes right after the name, so no attribute, declaration or prefix is left on
    // the root.
    EXPECT_THAT(text, HasSubstr("<Root_File>"));
    EXPECT_THAT(text, Not(HasSubstr("xmlns")));
    EXPECT_THAT(text, Not(HasSubstr("schema")));
}

TEST_F(SchemaTest, Mode3RemovesOnlyTheLocationWhenXsiWasDeclared) {
    long mode = 0, st = 0;
    // Leaves an xsi declaration on the root, and finding it there is what makes mode 3 spare the
    // rest. The location goes in any mode, because the old one is removed before the mode is
    // looked at.
    kf_set_schema(file.c_str(), "x_0102.XSD", &mode, &st);
    mode = 3;
    kf_set_schema(file.c_str(), "x_0102.XSD", &mode, &st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(attribute("/Root_File/@schemaLocation"), "<null>");
    EXPECT_EQ(attribute("/Root_File/@schemaVersion"), "1.2");
}

// The rewritten file is the file named, whatever characters its name holds; before,
// a name holding "%41" was saved as "A" beside it and the original became empty.
TEST_F(SchemaTest, FileNameIsTakenAsGiven) {
    const std::string named = dir.file("s%41.xml");
    // Renamed rather than copied, so the directory holds a single file and the count at the end
    // can reveal a stray one.
    std::filesystem::rename(file, named);
    long mode = 0, st = 0;
    kf_set_schema(named.c_str(), "x_0102.XSD", &mode, &st);
    ASSERT_EQ(st, 0);
    Doc doc(named);
    ASSERT_EQ(doc.status, 0);
    Text value;
    kf_tree_path_read_string_element_value(&doc.fd, "/Root_File/@schemaVersion", &value.p, &st);
    EXPECT_EQ(value.str(), "1.2");
    int entries = 0;
    for (const auto &e : std::filesystem::directory_iterator(dir.path))
        (void)e, ++entries;
    EXPECT_EQ(entries, 1); // no stray file beside it
}

TEST_F(SchemaTest, Mode3RemovesEverythingWhenXsiWasNotDeclared) {
    long mode = 3, st = 0;
    // kf_set_schema adds an xsi declaration of its own before it strips the root, so the choice
    // rests on whether one was there at the start; the added one is stripped too.
    kf_set_schema(file.c_str(), "x_0102.XSD", &mode, &st);
    ASSERT_EQ(st, 0);
    const std::string text = read_file(file);
    EXPECT_THAT(text, HasSubstr("<Root_File>"));
    EXPECT_THAT(text, Not(HasSubstr("xmlns")));
    EXPECT_EQ(attribute("/Root_File/Data"), "1"); // the content stays
}

TEST_F(SchemaTest, RefusalsLeaveTheFileUntouched) {
    const std::string before = read_file(file);
    long mode = 5, st = 0;
    kf_set_schema(file.c_str(), "x_0102.XSD", &mode, &st);
    EXPECT_EQ(st, KF_ERR_ARGUMENT);
    mode = 0;
    // The blank is needed: the length is checked only for an argument that contains one. This text
    // has 318 characters.
    const std::string long_location = "http://a.example/ " + std::string(300, 'x');
    kf_set_schema(file.c_str(), long_location.c_str(), &mode, &st);
    EXPECT_EQ(st, KF_ERR_ARGUMENT);
    kf_set_schema(dir.file("missing.xml").c_str(), "x_0102.XSD", &mode, &st);
    EXPECT_EQ(st, KF_ERR_PARSE);
    EXPECT_EQ(read_file(file), before);
    Doc next;
    // Slot 0 is free again, so the two calls refused after the file had been parsed released it.
    EXPECT_EQ(next.fd, 0); // every document was released
}

// The saves run in a child without privileges (see run_unprivileged), which reports
// the status it got as its exit code (-status).
int set_schema_unprivileged(const std::string &file) {
    // A privileged user passes the permission checks that the callers set up with chmod, hence the
    // child process.
    return run_unprivileged([&] {
        long mode = 0, st = 0;
        kf_set_schema(file.c_str(), "x_0102.XSD", &mode, &st);
        // An exit code holds 0 to 255, so the status is negated: -29 leaves as 29. A warning or a
        // status below -254 becomes 254.
        return st <= 0 && st > -255 ? static_cast<int>(-st) : 254;
    });
}

TEST_F(SchemaTest, AFailedSaveLeavesTheOriginalFile) {
    const std::string before = read_file(file);
    chmod(file.c_str(), 0666);     // the file itself may be written
    chmod(dir.path.c_str(), 0555); // but no temporary file can be made beside it
    const int got = set_schema_unprivileged(file);
    // Write permission is restored before the checks, as entries cannot be removed from a
    // directory without it.
    chmod(dir.path.c_str(), 0755);
    EXPECT_EQ(got, -KF_ERR_SAVE);
    EXPECT_EQ(read_file(file), before);
}

// Replacing by rename needs permission on the directory only, so the mode 0444 is respected just
// because save_over tests for write access before it creates anything.
TEST_F(SchemaTest, AReadOnlyFileIsNotReplaced) {
    const std::string before = read_file(file);
    chmod(dir.path.c_str(), 0777); // a temporary file could be made beside it
    chmod(file.c_str(), 0444);
    const int got = set_schema_unprivileged(file);
    chmod(dir.path.c_str(), 0755);
    EXPECT_EQ(got, -KF_ERR_SAVE);
    EXPECT_EQ(read_file(file), before);
}

} // namespace
