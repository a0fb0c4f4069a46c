// The line reader shared by the text readers: line ends, cut lines and the end.
#include "kd_text_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using kelvo::kd::LineRead;

// Feeds text to the shared line reader through in-memory streams and checks both the result code
// and the text of each line. A helper gathers the results up to kEnd, so a table row can describe
// a whole file as a list. The character-buffer form of the reader is called directly, because its
// limit includes the terminator.
struct Got {
    LineRead r;
    std::string line;
};

std::vector<Got> lines_of(const std::string &content, std::size_t max_chars) {
    std::string bytes = content;
    // The stream reads from the storage of bytes, so that string must stay alive and unchanged
    // until fclose.
    std::FILE *f = fmemopen(bytes.data(), bytes.size(), "r");
    std::vector<Got> out;
    std::string line;
    for (;;) {
        const LineRead r = kelvo::kd::read_line(f, line, max_chars);
        if (r == LineRead::kEnd) break;
        // A cut line does not stop the loop: with max 3, "abcdef\ngh\n" gives "abc" as kTooLong
        // and then "gh" as kLine.
        out.push_back({r, line});
    }
    std::fclose(f);
    return out;
}

TEST(LineReader, LineEndsCutsAndTheLastLine) {
    const struct {
        const char *what;
        std::string content;
        std::size_t max;
        std::vector<Got> expect;
    } cases[] = {
        {"LF and CRLF ends are not part of the line",
         "ab\ncd\r\n\n",
         10,
         {{LineRead::kLine, "ab"}, {LineRead::kLine, "cd"}, {LineRead::kLine, ""}}},
        {"a last line without an end counts",
         "ab\ncd",
         10,
         {{LineRead::kLine, "ab"}, {LineRead::kLine, "cd"}}},
        {"a lone CR stays in the line", "a\rb\n", 10, {{LineRead::kLine, "a\rb"}}},
        {"a line of max characters is whole, CRLF included",
         "abc\r\nd\n",
         3,
         {{LineRead::kLine, "abc"}, {LineRead::kLine, "d"}}},
        {"a longer line is cut and its rest consumed",
         "abcdef\ngh\n",
         3,
         {{LineRead::kTooLong, "abc"}, {LineRead::kLine, "gh"}}},
        {"an empty file has no line", "", 3, {}},
    };
    for (const auto &c : cases) {
        const auto got = lines_of(c.content, c.max);
        // Stops here on a count mismatch, because the loop below indexes both lists by k.
        ASSERT_EQ(got.size(), c.expect.size()) << c.what;
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].r, c.expect[k].r) << c.what << " line " << k;
            EXPECT_EQ(got[k].line, c.expect[k].line) << c.what << " line " << k;
        }
    }
}

TEST(LineReader, IntoABufferKeepsSizeMinusOneCharacters) {
    std::string bytes = "abcdef\ngh\n";
    std::FILE *f = fmemopen(bytes.data(), bytes.size(), "r");
    // Four bytes hold three characters and the terminator, so "abcdef" is cut to "abc".
    char line[4];
    EXPECT_EQ(kelvo::kd::read_line(f, line, sizeof line), LineRead::kTooLong);
    EXPECT_STREQ(line, "abc");
    EXPECT_EQ(kelvo::kd::read_line(f, line, sizeof line), LineRead::kLine);
    EXPECT_STREQ(line, "gh");
    EXPECT_EQ(kelvo::kd::read_line(f, line, sizeof line), LineRead::kEnd);
    std::fclose(f);
}

} // namespace
