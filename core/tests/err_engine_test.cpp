// The shared error engine on a small module of its own, so that severities,
// kinds and texts are known to the test whatever the real tables hold.
#include "kelvo_err_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

using kelvo::err::BitMove;
using kelvo::err::FuncTexts;
using kelvo::err::Module;
using kelvo::err::MsgEntry;
using kelvo::err::MsgRecord;
using kelvo::err::PublicSpec;
using kelvo::err::texts;

// A function's ID is its position in this array, so IDs 0 to 4 exist here and 5 is the first one
// refused. The number is how many codes the function has, numbered from 0: `t_public` takes codes
// 0 to 3.
constexpr MsgRecord records[] = {
    {"T_Empty", 0, false},     // 0: no codes
    {"t_public", 4, false},    // 1: public, one word
    {"T_Internal", 2, false},  // 2: internal
    {"t_two_words", 3, false}, // 3: public, two words, code 2 at bit 33
    {"T_Starred", 2, true},    // 4: no texts of its own
};

// An entry's position is its code. The first field is the severity, -1 for an error and +1 for a
// warning. The second is the parameter kind: 1 reads a long, 2 a double, 3 a `const char *`, and 0
// takes no parameter.
constexpr MsgEntry public_texts[] = {
    {-1, 1, "TEST >>> ERROR in t_public: value %li out of range"},
    {+1, 2, "TEST >>> WARNING in t_public: angle %lf reduced"},
    {-1, 3, "TEST >>> ERROR in t_public: cannot open file %s for reading"},
    {-1, 0, "TEST >>> ERROR in t_public: literal %s and 100%% kept"},
};
// Both kinds disagree with their conversions: a double meets "%s", and a long meets "%d", which
// also occurs twice. The mismatch test depends on this.
constexpr MsgEntry internal_texts[] = {
    {-1, 2, "TEST >>> ERROR in T_Internal: wrong kind %s for a real"},
    {+1, 1, "TEST >>> WARNING in T_Internal: count %d of %d"},
};
constexpr MsgEntry two_word_texts[] = {
    {+1, 0, "TEST >>> WARNING in t_two_words: first"},
    {-1, 0, "TEST >>> ERROR in t_two_words: second"},
    {-1, 0, "TEST >>> ERROR in t_two_words: third"},
};
// Texts are tied to a record by ID, and the entry with ID -1 ends the list. Records 0 and 4 have
// no entry, and for record 4 the engine has to build a text itself.
constexpr FuncTexts family[] = {
    texts(1, public_texts), texts(2, internal_texts), texts(3, two_word_texts), {-1, nullptr, 0}};
const FuncTexts *const blocks[] = {family, nullptr};

// Code 2 is placed at bit 33. Vector bits are counted 32 to a word even where a long is wider, so
// 33 lands in word 1 at bit 1. Codes 0 and 1 are not listed and keep their own number as bit.
constexpr BitMove two_word_moves[] = {{2, 33}};
// The fields are function ID, public index, number of codes, words in the vector, and the moved
// bits with their count. ID and index differ: `t_two_words` is ID 3 but index 1. Storing takes the
// ID, while retrieval from a vector takes the index.
constexpr PublicSpec publics[] = {
    {1, 0, 4, 1, nullptr, 0},
    {3, 1, 3, 2, two_word_moves, 1},
};

std::atomic<int> verbose{0};
kelvo::err::Cache cache;
// The counts 5 and 2 are written by hand and must follow the lengths of `records` and `publics`.
// The three short names turn up in the expected output, as in "TS_Put_Err", "ts_get_msg" and "TEST
// >>>".
const Module test_module = {
    "TS",
    "ts",
    "TEST",
    records,
    5,
    publics,
    2,
    blocks,
    &verbose,
    false,
    true,
    true,
    true,
    "ERROR in ts_get_code: function id does not have an equivalent KLS function\n",
    "ERROR in TS_Err_Vector: err structure does not corrspond with function id\n",
    &cache};

// The error flag is the top bit of a long, bit 63 when a long has 64 bits. It is kept unsigned, so
// vector words are cast to unsigned before they are compared with it.
constexpr unsigned long kTop = 1UL << (sizeof(long) * 8 - 1);
constexpr unsigned long kWarn = 1UL << 30;

// The flag is shared by all tests of this module. Clearing it in the destructor also covers a
// failed ASSERT that leaves the test early; left on, it would add lines to the stderr that later
// tests capture.
struct Verbose {
    Verbose() { verbose = 1; }
    ~Verbose() { verbose = 0; }
};

long put(long id, long code, const void *p, kelvo_err_struct *e) {
    return kelvo::err::put(test_module, id, code, p, e);
}

// The texts are copied into strings because the next call overwrites the static slots. EXPECT is
// used since gtest's ASSERT macros need a function returning void.
std::vector<std::string> messages(const kelvo_err_struct &e) {
    static char slots[KELVO_MAX_COD][KELVO_MAX_STR];
    long n = -1;
    EXPECT_EQ(kelvo::err::err_msg(test_module, &e, &n, slots), 0);
    return std::vector<std::string>(slots, slots + n);
}

TEST(ErrEngine, MessagesAreFormattedByParameterKind) {
    kelvo_err_struct e;
    kelvo::err::reset(&e);
    long l = 42;
    double d = 361.5;
    const char *file = "orbit.xml";
    ASSERT_EQ(put(1, 0, &l, &e), 0);
    ASSERT_EQ(put(1, 1, &d, &e), 0);
    // For a text the engine is given the address of the pointer, not the characters themselves.
    ASSERT_EQ(put(1, 2, &file, &e), 0);
    ASSERT_EQ(put(1, 3, nullptr, &e), 0);
    EXPECT_EQ(messages(e), (std::vector<std::string>{
                               "TEST >>> ERROR in t_public: value 42 out of range",
                               "TEST >>> WARNING in t_public: angle 361.500000 reduced",
                               "TEST >>> ERROR in t_public: cannot open file orbit.xml for reading",
                               "TEST >>> ERROR in t_public: literal %s and 100%% kept",
                           }));
}

TEST(ErrEngine, TextParametersAreBorrowedAndMismatchedKindsNeverReachPrintf) {
    kelvo_err_struct e;
    kelvo::err::reset(&e);
    char name[16] = "first.xml";
    const char *p = name;
    ASSERT_EQ(put(1, 2, &p, &e), 0);
    // The characters are not copied when the code is stored, so this overwrite shows up in the
    // message. A caller must keep the text alive and unchanged until the messages have been
    // formatted.
    std::strcpy(name, "second.xml");
    EXPECT_EQ(messages(e)[0],
              "TEST >>> ERROR in t_public: cannot open file second.xml for reading");

    // A real under "%s", and a long under "%d" twice: the value is formatted by
    // its own kind, the second conversion stays as written.
    kelvo::err::reset(&e);
    double d = 2.5;
    // Read as an int, as "%d" asks, this value would typically print as -1; the full number shows
    // that the stored kind decides the format.
    long n = LONG_MAX;
    ASSERT_EQ(put(2, 0, &d, &e), 0);
    ASSERT_EQ(put(2, 1, &n, &e), 0);
    EXPECT_EQ(messages(e), (std::vector<std::string>{
                               "TEST >>> ERROR in T_Internal: wrong kind 2.500000 for a real",
                               "TEST >>> WARNING in T_Internal: count 9223372036854775807 of %d",
                           }));
}

TEST(ErrEngine, LongTextsAreCutToTheSlot) {
    kelvo_err_struct e;
    kelvo::err::reset(&e);
    // Far longer than a slot. The bounds below allow at most 511 characters, leaving room for the
    // terminator, and more than 500, so the slot must be nearly filled rather than the parameter
    // dropped.
    std::string huge(2000, 'x');
    const char *p = huge.c_str();
    ASSERT_EQ(put(1, 2, &p, &e), 0);
    std::string m = messages(e)[0];
    EXPECT_LE(m.size(), 511u);
    EXPECT_GT(m.size(), 500u);
    // The parameter is cut first, so the end of the text survives.
    EXPECT_NE(m.find(" for reading"), std::string::npos);
}

TEST(ErrEngine, PutRefusesWrongIdsCodesAndMismatches) {
    kelvo_err_struct e;
    kelvo::err::reset(&e);
    struct Case {
        long id, code;
        const char *complaint;
    } cases[] = {
        {5, 0, "ERROR in TS_Put_Err: function ID does not exist\n"},
        {-1, 0, "ERROR in TS_Put_Err: function ID does not exist\n"},
        {0, 0, "ERROR in TS_Put_Err: error code ID does not exist\n"},
        {1, 4, "ERROR in TS_Put_Err: error code ID does not exist\n"},
    };
    // The cases sit on the edges: ID 5 is one past the last record, ID 0 exists but has no codes,
    // and code 4 is one past the last of `t_public`. A refused put must leave the count at 0.
    for (const Case &c : cases) {
        kelvo::err::reset(&e);
        testing::internal::CaptureStderr();
        EXPECT_EQ(put(c.id, c.code, nullptr, &e), -1) << c.id << "," << c.code;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.complaint);
        EXPECT_EQ(e.count, 0);
    }
    long l = 1;
    kelvo::err::reset(&e);
    ASSERT_EQ(put(1, 0, &l, &e), 0);
    testing::internal::CaptureStderr();
    // The first stored code binds the structure to its function until it is reset. A put for
    // another ID is refused and leaves both the count and the owner as they were.
    EXPECT_EQ(put(2, 0, &l, &e), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR in TS_Put_Err: error structure and function ID do not match\n");
    EXPECT_EQ(e.count, 1);
    EXPECT_EQ(e.func_id, 1);
}

TEST(ErrEngine, OverflowIsReportedOnceAndFlagged) {
    kelvo_err_struct e;
    kelvo::err::reset(&e);
    // The same code is stored 256 times and takes an entry each time, so duplicates are not merged
    // and can fill the structure.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(put(3, 0, nullptr, &e), 0);
    testing::internal::CaptureStderr();
    // A put into a full structure still returns 0 although the code is dropped. The complaint
    // appears for the first of these two calls and not for the second; `overflow` is what tells a
    // caller that codes are missing.
    EXPECT_EQ(put(3, 1, nullptr, &e), 0);
    EXPECT_EQ(put(3, 1, nullptr, &e), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR in TS_Put_Err: too many errors/warnings returned\n");
    EXPECT_EQ(e.count, 256);
    EXPECT_EQ(e.overflow, 1);
}

TEST(ErrEngine, CheckFindsStoredCodes) {
    kelvo_err_struct e;
    kelvo::err::reset(&e);
    // Starts at a value that is neither answer, so the check has to write its result.
    int32_t found = -1;
    // An empty structure answers "not found" whatever ID it last held.
    EXPECT_EQ(kelvo::err::check(test_module, 2, 1, &e, &found), 0);
    EXPECT_EQ(found, 0);
    long l = 3;
    ASSERT_EQ(put(2, 1, &l, &e), 0);
    EXPECT_EQ(kelvo::err::check(test_module, 2, 1, &e, &found), 0);
    EXPECT_EQ(found, 1);
    // Code 0 is valid for this function but was not stored: the call succeeds and the answer is 0.
    // A refusal is told apart by the return value -1.
    EXPECT_EQ(kelvo::err::check(test_module, 2, 0, &e, &found), 0);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(kelvo::err::stored(test_module, 2, 1, &e), 1);
    EXPECT_EQ(kelvo::err::stored(test_module, 2, 0, &e), 0);
    // A refused check counts as not stored and says so on standard output.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(kelvo::err::stored(test_module, 1, 0, &e), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "!!! Error in a error handling function\n");
    // Ends the stderr capture begun above and discards its text; gtest allows one capture of a
    // stream at a time.
    testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    EXPECT_EQ(kelvo::err::check(test_module, 1, 0, &e, &found), -1);
    // The structure belongs to ID 2, yet ID 9 is reported as nonexistent and not as a mismatch, so
    // the ID is looked up before it is compared with the owner.
    EXPECT_EQ(kelvo::err::check(test_module, 9, 0, &e, &found), -1);
    EXPECT_EQ(kelvo::err::check(test_module, 2, 2, &e, &found), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR in TS_Check_Err: error structure and function ID do not match\n"
              "ERROR in TS_Check_Err: function ID does not exist\n"
              "ERROR in TS_Check_Err: error code ID does not exist\n");
}

TEST(ErrEngine, StoreFillsThePublicVectorAndReturnsTheSeverity) {
    kelvo_err_struct e;
    kelvo_err_data ctx;
    long vec[1] = {-1};
    // The context ties the structure and the vector together. Later stores receive just the
    // context and still update `vec`, so both must outlive it.
    kelvo::err::init_err_data(test_module, 1, &e, vec, 1, &ctx);
    EXPECT_EQ(vec[0], 0); // cleared on entry even when nothing is stored
    double d = 1.0;
    // The return value is the severity of the stored code, +1 for this warning. The vector then
    // holds bit 30 as the warning flag and bit 1 for the code, 0x40000002.
    EXPECT_EQ(kelvo::err::store_function_error(test_module, &ctx, 1, &d), 1);
    EXPECT_EQ(static_cast<unsigned long>(vec[0]), kWarn | (1UL << 1));
    long l = 7;
    EXPECT_EQ(kelvo::err::store_function_error(test_module, &ctx, 0, &l), -1);
    // Flags and codes accumulate: the error adds the top bit and bit 0 while the earlier warning
    // stays.
    EXPECT_EQ(static_cast<unsigned long>(vec[0]), kTop | kWarn | (1UL << 1) | 1UL);
    // Rewriting the same structure changes nothing.
    EXPECT_EQ(kelvo::err::err_vector(test_module, 1, &e, vec), 0);
    EXPECT_EQ(static_cast<unsigned long>(vec[0]), kTop | kWarn | (1UL << 1) | 1UL);

    // A code outside the record: the put complaint on stderr, the handling line
    // on stdout, severity 0.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(kelvo::err::store_function_error(test_module, &ctx, 9, nullptr), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "!!! Error in a error handling function\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR in TS_Put_Err: error code ID does not exist\n");
}

TEST(ErrEngine, TwoWordVectorsFlagEachWordAndRebuildWithoutParameters) {
    kelvo_err_struct e;
    kelvo_err_data ctx;
    long vec[2] = {5, 5};
    kelvo::err::init_err_data(test_module, 3, &e, vec, 2, &ctx);
    kelvo::err::store_function_error(test_module, &ctx, 0, nullptr); // warning, bit 0
    kelvo::err::store_function_error(test_module, &ctx, 2, nullptr); // error, bit 33
    EXPECT_EQ(static_cast<unsigned long>(vec[0]), kWarn | 1UL);
    // Flags belong to the word that holds the code. The warning marks word 0 and the error marks
    // word 1, and neither word carries the other's flag.
    EXPECT_EQ(static_cast<unsigned long>(vec[1]), kTop | (1UL << 1));

    long n = 0;
    long codes[KELVO_MAX_COD];
    EXPECT_EQ(kelvo::err::get_code(test_module, 1, vec, &n, codes), 0);
    // Retrieval lists bit numbers, not the codes that were stored: code 2 comes back as 33. The
    // flag bits are left out of the list.
    EXPECT_EQ(std::vector<long>(codes, codes + n), (std::vector<long>{0, 33}));

    static char slots[KELVO_MAX_COD][KELVO_MAX_STR];
    EXPECT_EQ(kelvo::err::get_msg(test_module, 1, vec, &n, slots), 0);
    ASSERT_EQ(n, 2);
    EXPECT_STREQ(slots[0], "TEST >>> WARNING in t_two_words: first");
    // Bit 33 is mapped back to code 2 before the text is looked up, which gives the third entry.
    EXPECT_STREQ(slots[1], "TEST >>> ERROR in t_two_words: third");

    long status = 9;
    EXPECT_EQ(kelvo::err::check_extended_error_code(test_module, 1, vec, &status), 0);
    // The error flag in word 1 decides the status although word 0 holds just a warning, so the
    // whole vector has to be examined.
    EXPECT_EQ(status, -1);
    int32_t found = 0;
    kelvo::err::check_error_code(test_module, 1, 33, vec, &found);
    EXPECT_EQ(found, 1);
    // The question is asked by bit number too. Code 2 was stored, but bit 2 is clear because the
    // code was moved to bit 33.
    kelvo::err::check_error_code(test_module, 1, 2, vec, &found);
    EXPECT_EQ(found, 0);
}

TEST(ErrEngine, RebuiltMessagesLoseTheirParameters) {
    kelvo_err_struct e;
    kelvo_err_data ctx;
    long vec[1];
    kelvo::err::init_err_data(test_module, 1, &e, vec, 1, &ctx);
    long l = 12;
    double d = 3.25;
    const char *f = "x.xml";
    kelvo::err::store_function_error(test_module, &ctx, 0, &l);
    kelvo::err::store_function_error(test_module, &ctx, 1, &d);
    kelvo::err::store_function_error(test_module, &ctx, 2, &f);
    static char slots[KELVO_MAX_COD][KELVO_MAX_STR];
    long n = 0;
    // A vector holds bits and no values, so the rebuilt texts show 0, 0.000000 and an empty string
    // in place of the parameters.
    ASSERT_EQ(kelvo::err::get_msg(test_module, 0, vec, &n, slots), 0);
    ASSERT_EQ(n, 3);
    EXPECT_STREQ(slots[0], "TEST >>> ERROR in t_public: value 0 out of range");
    EXPECT_STREQ(slots[1], "TEST >>> WARNING in t_public: angle 0.000000 reduced");
    EXPECT_STREQ(slots[2], "TEST >>> ERROR in t_public: cannot open file  for reading");
}

TEST(ErrEngine, RetrievalRefusesUnknownIndexesAndFlagOnlyVectorsListNothing) {
    // Both flags are set without any code bit. The list comes back empty, with `n` overwritten by
    // 0.
    long vec[2] = {static_cast<long>(kTop | kWarn), 0};
    long n = -1;
    long codes[KELVO_MAX_COD];
    EXPECT_EQ(kelvo::err::get_code(test_module, 0, vec, &n, codes), 0);
    EXPECT_EQ(n, 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(kelvo::err::get_code(test_module, 2, vec, &n, codes), -1);
    static char slots[KELVO_MAX_COD][KELVO_MAX_STR];
    // Messages are made by first rebuilding an error structure from the vector. The failure is
    // therefore reported twice, by that inner step and then by `ts_get_msg` itself.
    EXPECT_EQ(kelvo::err::get_msg(test_module, 2, vec, &n, slots), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR in ts_get_code: function id does not have an equivalent KLS function\n"
              "ERROR in TS_Err_Vector: function id does not have and equivalent KLS function\n"
              "ERROR in ts_get_msg: Could not create and err structure\n");
}

TEST(ErrEngine, VerboseModePrintsEachMessageWhenStored) {
    Verbose on;
    kelvo_err_struct e;
    kelvo::err::reset(&e);
    long l = -3;
    testing::internal::CaptureStderr();
    put(1, 0, &l, &e);
    put(1, 3, nullptr, &e); // kind 0: printed unchanged, conversions included
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "TEST >>> ERROR in t_public: value -3 out of range\n"
              "TEST >>> ERROR in t_public: literal %s and 100%% kept\n");
    // A real in "%f" form can need hundreds of characters: printed whole.
    double big = 1e300;
    kelvo::err::reset(&e);
    testing::internal::CaptureStderr();
    put(1, 1, &big, &e);
    std::string out = testing::internal::GetCapturedStderr();
    // 1e300 in "%f" form has 301 digits before the point, so a fixed buffer of a few hundred
    // characters would cut the line. The nine characters checked next are the end of the text and
    // its newline.
    EXPECT_GT(out.size(), 300u);
    EXPECT_EQ(out.substr(out.size() - 9), " reduced\n");
}

TEST(ErrEngine, PrintMsgWritesAtMost256Lines) {
    static char slots[KELVO_MAX_COD][KELVO_MAX_STR];
    for (auto &s : slots)
        std::strcpy(s, "line");
    long n = 256;
    testing::internal::CaptureStderr();
    EXPECT_EQ(kelvo::err::print_msg(test_module, &n, slots), 0);
    std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 256);
    n = 257;
    testing::internal::CaptureStderr();
    // One message too many refuses the whole call: the complaint is the sole output, and the list
    // is not cut to 256 lines.
    EXPECT_EQ(kelvo::err::print_msg(test_module, &n, slots), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR in ts_print_msg: number of messages higher than allowed\n");
}

TEST(ErrEngine, BitHelpers) {
    long w = 0;
    // The return value is the bit's previous state: 0 on this first write, 1 when the same write
    // is repeated.
    EXPECT_EQ(kelvo::err::write_bit(&w, 63, 1), 0);
    EXPECT_EQ(kelvo::err::write_bit(&w, 63, 1), 1);
    EXPECT_EQ(static_cast<unsigned long>(w), kTop);
    EXPECT_EQ(kelvo::err::check_bit(w, 63), 1);
    EXPECT_EQ(kelvo::err::write_bit(&w, 5, 0), 0);
    EXPECT_EQ(kelvo::err::write_bit(&w, 63, 7), 1); // any value but 1 clears
    EXPECT_EQ(w, 0);
    // All bits of -1 are set, so the 0 comes from the range check on bit 64 and not from the word.
    EXPECT_EQ(kelvo::err::check_bit(-1, 64), 0);
}

TEST(ErrEngine, RecordsWithoutTextsGetTextsInTheCommonForm) {
    kelvo_err_struct e;
    kelvo::err::reset(&e);
    // No text block lists ID 4, so the engine makes the message from the record's name and the
    // code number. Such a code counts as an error, with severity -1.
    ASSERT_EQ(put(4, 1, nullptr, &e), 0);
    EXPECT_EQ(messages(e)[0], "TEST >>> ERROR in T_Starred: Error code 1");
    EXPECT_EQ(kelvo::err::severity(test_module, 4, 1), -1);
}

} // namespace
