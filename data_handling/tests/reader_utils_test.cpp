// Keyword and quote scanning, the DORIS line decoder, paths and the SP3/OEM
// settings check.
#include "kd_common.h"
#include "kelvo_data_handling.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using kdtest::TempFile;

// Opens a temporary text file for reading; closed by the guard.
struct OpenText {
    // Members are initialised in declaration order, so the file must stand before the stream that
    // opens it. Destruction runs the other way: the stream is closed first, then the file object
    // goes.
    TempFile file;
    FILE *f;
    explicit OpenText(const std::string &content)
        : file(content), f(std::fopen(file.path(), "r")) {}
    ~OpenText() {
        // The stream is null if fopen failed, and fclose must not be given a null pointer.
        if (f) std::fclose(f);
    }
};

// The matcher does not back up. In "aab" the second 'a' breaks the match and is used up, so 'b'
// meets the start of the keyword and fails. In "aaab!" the third 'a' starts afresh and 'b'
// completes it.
TEST(FindKw, RestartsAfterMismatchAndSkipsComments) {
    struct Case {
        const char *content;
        const char *keyword;
        long status;
        // An int, because fgetc returns EOF outside the range of characters.
        int next; // character after the keyword, or EOF
        const char *why;
    } const cases[] = {
        {"xx KEY=1", "KEY=", 0, '1', "found in the middle of a line"},
        {"aab", "ab", -1, EOF, "the breaking 'a' is not taken as a new first character"},
        {"aaab!", "ab", 0, '!', "found after the breaking character"},
        {";ab\nab!", "ab", 0, '!', "a comment line is skipped"},
        {"a;b\nb", "ab", -1, EOF, "a ';' ends the match and comments out the line"},
        {"abc", "", 0, 'a', "an empty keyword is found at once"},
        {"", "ab", -1, EOF, "end of file"},
    };
    for (const Case &c : cases) {
        OpenText t(c.content);
        kd_err_struct err;
        EXPECT_EQ(KD_Find_kw(t.f, c.keyword, &err), c.status) << c.why;
        if (c.status == 0) {
            // The stream must stand directly behind the keyword, since a caller goes on to read
            // the value from there.
            EXPECT_EQ(std::fgetc(t.f), c.next) << c.why;
        } else {
            EXPECT_EQ(err.codes[0], 1) << c.why;
        }
    }
    kd_err_struct err;
    // A null stream has its own code, 0, apart from code 1 for a keyword that was not found.
    EXPECT_EQ(KD_Find_kw(nullptr, "ab", &err), -1);
    EXPECT_EQ(err.codes[0], 0);
}

TEST(KwExistsInFile, FlagsPresenceAndRefusesMissingFile) {
    TempFile f("PRODUCT=\"X\"\nSENSING_START=\"01-JAN-2000\"\n");
    kd_err_struct err;
    // The odd start value shows that the flag is really written by the call.
    long found = 7;
    EXPECT_EQ(KD_Kw_exists_in_file(f.path(), "SENSING_START=", &found, &err), 0);
    EXPECT_EQ(found, 1);
    // An absent keyword is a normal answer: status 0 with the flag at 0. Status -1 is kept for a
    // file that cannot be opened.
    EXPECT_EQ(KD_Kw_exists_in_file(f.path(), "SENSING_STOP=", &found, &err), 0);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(KD_Kw_exists_in_file("/nonexistent/file", "X", &found, &err), -1);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(err.codes[0], 0);
}

TEST(ReadQuotes, CopiesQuotedTextAndStopsAfterClosingQuote) {
    OpenText t("x \"hello\" y");
    char text[KD_TEXT_SIZE];
    kd_err_struct err;
    ASSERT_EQ(KD_Read_quotes(t.f, text, &err), 0);
    EXPECT_STREQ(text, "hello");
    // The closing quote itself has been consumed, so the next read gives the blank after it.
    EXPECT_EQ(std::fgetc(t.f), ' ');
    EXPECT_EQ(std::fgetc(t.f), 'y');
}

TEST(ReadQuotes, ReportsMissingOpeningOrClosingQuoteAndOverlongText) {
    char text[KD_TEXT_SIZE];
    kd_err_struct err;
    {
        OpenText t("no quotes here");
        EXPECT_EQ(KD_Read_quotes(t.f, text, &err), -1);
        EXPECT_EQ(err.codes[0], 0);
    }
    {
        OpenText t("a \"unterminated");
        EXPECT_EQ(KD_Read_quotes(t.f, text, &err), -1);
        EXPECT_EQ(err.codes[0], 2);
        // What was read before the end of the file stays in the buffer as a terminated string,
        // although the call fails.
        EXPECT_STREQ(text, "unterminated");
    }
    {
        // The closing quote is present, so the failure is due to length alone. Of the 600
        // characters 511 are kept, and the terminator takes the 512th byte.
        OpenText t("\"" + std::string(600, 'z') + "\"");
        EXPECT_EQ(KD_Read_quotes(t.f, text, &err), -1);
        EXPECT_EQ(err.codes[0], 1);
        EXPECT_EQ(std::strlen(text), 511u);
    }
}

TEST(StripQuotes, RemovesQuotesAndCutsAtNewline) {
    // A writable array is needed because the text is shortened in place. Quotes are dropped
    // wherever they stand, the blank between the words stays, and the newline ends the string.
    char line[] = "\"abc\" \"d\"\nrest";
    KD_Strip_quotes(line);
    EXPECT_STREQ(line, "abc d");
}

TEST(DecodeLine, ReadsDateUt1OffsetAndStateVector) {
    const char *line = "01-JAN-2000 12:00:00.000000 -.500000 +01234 7000000.5 -1.25 0.0 "
                       "1.0 7500.125 -3.5";
    kd_osv_rec osv{};
    kd_err_struct err;
    ASSERT_EQ(KD_Decode_line(line, &osv, &err), 0);
    // Noon on 2000-01-01 is day 0.5, and the offset of -0.5 s is added as a fraction of a day to
    // get UT1.
    EXPECT_NEAR(osv.ut1, 0.5 - 0.5 / 86400.0, 1e-12);
    // The orbit field "+01234" is read as decimal despite its leading zero; read as octal it would
    // give 668.
    EXPECT_EQ(osv.abs_orbit, 1234);
    EXPECT_EQ(osv.pos[0], 7000000.5);
    EXPECT_EQ(osv.pos[1], -1.25);
    EXPECT_EQ(osv.vel[1], 7500.125);
    EXPECT_EQ(osv.vel[2], -3.5);
}

// The UT1-UTC field is a sign, a point and digits; characters after the digits
// within its eight columns do not change the offset.
TEST(DecodeLine, OffsetComesFromItsDigitsOnly) {
    const char *line = "01-JAN-2000 12:00:00.000000 +.5e+300 7 1 2 3 4 5 6";
    kd_osv_rec osv{};
    kd_err_struct err;
    // The eight columns "+.5e+300" must give 0.5 s. A general number conversion would take the
    // exponent as well and yield 5e299.
    ASSERT_EQ(KD_Decode_line(line, &osv, &err), 0);
    EXPECT_NEAR(osv.ut1, 0.5 + 0.5 / 86400.0, 1e-12);
    EXPECT_EQ(osv.abs_orbit, 7);
}

TEST(DecodeLine, RefusesBadDateOffsetAndShortStateVector) {
    struct Case {
        const char *line;
        // Code 0 covers the date and offset part, code 1 the orbit number and six vector values
        // after it. A line that ends inside the date counts as a bad date.
        int code;
    } const cases[] = {
        {"01-Jan-2000 12:00:00.000000 +.000000 1 1 2 3 4 5 6", 0}, // month name
        {"01-JAN-2000 12:00:00.000000 *.000000 1 1 2 3 4 5 6", 0}, // sign
        {"01-JAN-2000 12:00:00.000000 +0000000 1 1 2 3 4 5 6", 0}, // no point
        {"01-JAN-2000 12:00:00.000000 +.000000 1 1 2 3 4 5", 1},   // six values
        {"01-JAN-2000 12:00:00.000000 +.000000", 1},               // nothing after
        {"01-JAN", 0},                                             // truncated
    };
    for (const Case &c : cases) {
        kd_osv_rec osv{};
        kd_err_struct err;
        EXPECT_EQ(KD_Decode_line(c.line, &osv, &err), -1) << c.line;
        EXPECT_EQ(err.codes[0], c.code) << c.line;
    }
}

TEST(Paths, JoinAndSplitWithSlashes) {
    struct Case {
        const char *name, *reference, *joined;
    } const cases[] = {
        {"b.xml", "/data/run/a.xml", "/data/run/b.xml"},
        {"/abs/b.xml", "/data/run/a.xml", "/abs/b.xml"},
        {"b.xml", "a.xml", "b.xml"},
        {"b.xml", "/a.xml", "b.xml"}, // a separator at index 0 is not a directory
        {"sub/b.xml", "x/a.xml", "x/sub/b.xml"},
    };
    for (const Case &c : cases) {
        char *joined = nullptr;
        kd_err_struct err;
        ASSERT_EQ(KD_Get_relative_path(c.name, c.reference, &joined, &err), 0);
        EXPECT_STREQ(joined, c.joined);
        // The joined path is allocated by the call, even when it equals the name passed in, so
        // each round releases it.
        kd_free_array(&joined);
    }
    char dir[64];
    KD_Get_directory("a/b/c.xml", dir, 1);
    EXPECT_STREQ(dir, "a/b");
    KD_Get_directory("c.xml", dir, 0);
    // A name without a separator yields "." and not an empty string, so the result can still be
    // used as a directory.
    EXPECT_STREQ(dir, ".");
}

TEST(CheckOsvReadConfig, ChecksInOrder) {
    struct Case {
        // The settings are, in order: time mode, time reference, extension type, start, stop,
        // number of vectors and seconds to extend by.
        kd_osv_read_config c;
        // 28 stands for SP3 and 32 for OEM input. Time mode 2 is refused for these two but
        // accepted for type 5, where the out-of-range window settings are then ignored.
        long type;
        long status;
        int code;
        const char *why;
    } const cases[] = {
        {{1, 1, 0, 0.0, 1.0, 2, 0.0}, 28, 0, 0, "a valid window"},
        {{3, 1, 0, 0.0, 1.0, 2, 0.0}, 28, -1, 0, "time mode 3"},
        {{2, 1, 0, 0.0, 1.0, 2, 0.0}, 28, -1, 0, "mode 2 refused for SP3"},
        {{2, 1, 0, 0.0, 1.0, 2, 0.0}, 32, -1, 0, "mode 2 refused for OEM"},
        {{2, 9, 9, 0.0, 1.0, -1, -1.0}, 5, 0, 0, "mode 2 passes for other inputs"},
        {{1, 4, 0, 0.0, 1.0, 2, 0.0}, 28, -1, 1, "time reference"},
        {{1, 3, 2, 0.0, 1.0, 2, 0.0}, 28, -1, 2, "extension type"},
        {{1, 0, 0, 0.0, 1.0, -1, 0.0}, 28, -1, 3, "negative number of vectors"},
        {{1, 0, 1, 0.0, 1.0, -1, -0.5}, 28, -1, 4, "negative seconds"},
        {{0, 9, 0, 0.0, 1.0, -1, 0.0}, 28, 0, 0, "mode 0 ignores the window settings"},
        {{4, 9, 9, 0.0, 1.0, -1, -1.0}, 32, 0, 0, "mode 4"},
    };
    for (const Case &c : cases) {
        kd_err_struct err;
        EXPECT_EQ(KD_Check_OSV_read_config(&c.c, c.type, &err), c.status) << c.why;
        if (c.status != 0) {
            // Of the two extension amounts, the one chosen by the extension type is checked: type
            // 1 with -1 vectors and -0.5 s reports the seconds (4), not the vectors (3).
            EXPECT_EQ(err.codes[0], c.code) << c.why;
        }
    }
}

} // namespace
