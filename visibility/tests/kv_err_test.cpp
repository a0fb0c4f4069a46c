// The visibility error module: its tables, a code stored once per structure,
// merging, parameter look-up, the moved and shared bits of its public records
// and the complaints of its retrieval functions.
#include "error/kv_err_tables.h"
#include "kv_err.h"
#include "segments/segments_ids.h"
#include "station/station_ids.h"
#include "zone_vis/zone_vis_ids.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;
namespace zv = kelvo::kv::zone_vis_time;
namespace st = kelvo::kv::station_vis_time;

// Just the first count entries of codes are in use, so the copy stops there. Comparing the result
// with a list checks the order of the codes as well as their values.
std::vector<int> codes_of(const kv_err_struct &e) {
    return std::vector<int>(e.codes, e.codes + e.count);
}

// The test macro is EXPECT because ASSERT needs a function that returns void. Since n starts at 0,
// a failed call that leaves it alone gives an empty list instead of unset codes.
std::vector<long> vector_codes(long index, long *vec) {
    long n = 0, codes[KV_MAX_COD];
    EXPECT_EQ(kv_get_code(&index, vec, &n, codes), 0);
    return std::vector<long>(codes, codes + n);
}

// Texts and counts of every record; the given lists stand exactly as written.
TEST(KvErrTables, EveryTextBlockMatchesItsRecord) {
    // Comparing with an empty list of strings, not a count, makes a failure print the problems
    // themselves.
    EXPECT_EQ(kelvo::err::table_problems(kelvo::kv::module), std::vector<std::string>{});
    const struct {
        long id;
        long code;
        const char *text;
    } rows[] = {
        {7, 0,
         "KELVO_VISIBILITY >>> ERROR in kv_zone_vis_time: Input parameter \"Number of ZONE "
         "points\" is wrong."},
        {7, 65,
         "KELVO_VISIBILITY >>> WARNING in kv_zone_vis_time: Visibility computations with "
         "precise propagator can be very slow"},
        {11, 1,
         "KELVO_VISIBILITY >>> WARNING in KV_Compute_OSF_SDF_step: Swath flag larger than "
         "MLST linear approximation validity. MLST linear approximation validity used. "},
        {16, 0, "KELVO_VISIBILITY >>> ERROR in kv_call_stavis:  Wrong orbit Id."},
        {65, 0,
         "KELVO_VISIBILITY >>> ERROR in KV_Zonevistime_segments_adjust: Could not get the "
         "validity interval of the Orbit Id"},
        {89, 1,
         "KELVO_VISIBILITY >>> ERROR in KV_Compute_orbit_information: Error in call to "
         "function KV_Compute_previous_ANX_for_ROF"},
        // A function outside the system: the engine's fallback text.
        {25, 20, "KELVO_VISIBILITY >>> ERROR in kv_swath_pos: Error code 20"},
    };
    for (const auto &r : rows) {
        const kelvo::err::MsgEntry *e = kelvo::err::entry(kelvo::kv::module, r.id, r.code);
        // The next line reads through this pointer, so a missing entry has to stop the test here.
        // The ID and code are streamed to show which row failed.
        ASSERT_NE(e, nullptr) << r.id << "/" << r.code;
        EXPECT_STREQ(e->text, r.text);
    }
    // ID 7 has codes 0 to 65, hence 66 texts; code 65 in the rows above is its last one.
    EXPECT_EQ(kelvo::kv::KV_Err_msg_vec[7].count, 66);
    EXPECT_EQ(kelvo::kv::KV_Err_msg_vec[13].count, 38);
    EXPECT_EQ(kelvo::kv::KV_Err_msg_vec[0].count, 0);
    // A public index is a position in this table: the tests below reach ID 13 by index 1 and ID 90
    // by index 32. A record out of place would send a look-up by index to another function.
    for (long id = 0; id < kelvo::kv::kv_n_publics; ++id)
        EXPECT_EQ(kelvo::kv::Err_matrix_vec[id].public_index, id);
    // These arguments are function IDs, not public indices. ID 8 is internal, which is why
    // KV_Err_Vector refuses it in a later test.
    EXPECT_EQ(KV_Check_if_public_function(7), 1);
    EXPECT_EQ(KV_Check_if_public_function(90), 1);
    EXPECT_EQ(KV_Check_if_public_function(8), 0);
}

// A repeat keeps the first entry and its parameter; verbose prints both, each
// with its own parameter.
TEST(KvErr, CodeStoredOncePrintedEachTime) {
    kv_err_struct e;
    KV_Reset_Err(&e);
    long first = 12, second = 13;
    // Verbose mode belongs to the whole module, not to this structure, so kv_silent has to follow
    // before other tests compare standard error exactly. One of them stores a valid code during a
    // capture and expects no text for it.
    kv_verbose();
    CaptureStderr();
    // The parameter is passed by address, here that of a long to match the orbit number in the
    // text. A repeated code is no failure, so both calls return 0.
    EXPECT_EQ(KV_Put_Err(8, 4, &first, &e), 0);
    EXPECT_EQ(KV_Put_Err(8, 4, &second, &e), 0);
    const std::string out = GetCapturedStderr();
    kv_silent();
    EXPECT_EQ(out, "KELVO_VISIBILITY >>> WARNING in KV_Check_Visibility_Segments: OFF deleted in "
                   "orbit no. 12.\n"
                   "KELVO_VISIBILITY >>> WARNING in KV_Check_Visibility_Segments: OFF deleted in "
                   "orbit no. 13.\n");
    ASSERT_EQ(e.count, 1);
    // The return value tells whether the function and code exist, and found tells whether the code
    // is stored. Code 5 is known but absent, giving 0 with found at 0; the unknown code 6 gives -1
    // in a later test.
    int32_t found = 0;
    kelvo_err_param p{};
    EXPECT_EQ(KV_Find_Err_Param(8, 4, &e, &found, &p), 0);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(p.l, 12);
    EXPECT_EQ(KV_Find_Err_Param(8, 5, &e, &found, &p), 0);
    EXPECT_EQ(found, 0);
    long n = 0;
    // Static storage keeps KV_MAX_COD slots of KV_MAX_STR characters each off the stack.
    static char msg[KV_MAX_COD][KV_MAX_STR];
    EXPECT_EQ(KV_Err_Msg(&e, &n, msg), 0);
    EXPECT_EQ(n, 1);
    EXPECT_STREQ(msg[0], "KELVO_VISIBILITY >>> WARNING in KV_Check_Visibility_Segments: OFF "
                         "deleted in orbit no. 12.");
}

TEST(KvErr, MergeKeepsOneEntryPerCode) {
    kv_err_struct src, dst;
    KV_Reset_Err(&src);
    KV_Reset_Err(&dst);
    // A text parameter is passed as the address of a char pointer, so the calls take &file and not
    // file itself.
    const char *file = "stations.xml";
    KV_Put_Err(13, st::kMaskType, &file, &src);
    KV_Put_Err(13, st::kRefine, nullptr, &src);
    // The freshly reset destination belongs to no function yet and takes over ID 13 from the
    // source. Codes keep the order they were stored in, 28 before 22, and their parameters travel
    // with them.
    ASSERT_EQ(KV_Add_Err(&src, &dst), 0);
    EXPECT_EQ(dst.func_id, 13);
    EXPECT_EQ(codes_of(dst), (std::vector<int>{28, 22}));
    EXPECT_STREQ(dst.params[0].s, "stations.xml");

    kv_err_struct more;
    KV_Reset_Err(&more);
    KV_Put_Err(13, st::kRefine, nullptr, &more);
    KV_Put_Err(13, st::kAccuracy, nullptr, &more);
    // Code 22 is already in the destination and 23 is not, so 28, 22 becomes 28, 22, 23.
    ASSERT_EQ(KV_Add_Err(&more, &dst), 0);
    EXPECT_EQ(codes_of(dst), (std::vector<int>{28, 22, 23}));

    kv_err_struct other;
    KV_Reset_Err(&other);
    KV_Put_Err(8, 0, nullptr, &other);
    CaptureStderr();
    // A structure holds the codes of one function. Merging ID 8 into ID 13 is refused with nothing
    // copied, so the destination still has its three entries.
    EXPECT_EQ(KV_Add_Err(&other, &dst), -1);
    EXPECT_EQ(GetCapturedStderr(),
              "ERROR in KV_Add_Err: error structure and function ID do not match\n");
    EXPECT_EQ(dst.count, 3);

    kv_err_struct empty, target;
    KV_Reset_Err(&empty);
    KV_Reset_Err(&target);
    CaptureStderr();
    // Both IDs are -1 and so agree; the complaint is therefore about the ID itself and not about a
    // mismatch.
    EXPECT_EQ(KV_Add_Err(&empty, &target), -1); // ID -1 names no function
    EXPECT_EQ(GetCapturedStderr(), "ERROR in KV_Add_Err: function ID does not exist\n");
}

// 256 entries fill a structure: the first entry past them is reported once,
// sets the overflow flag and is not an error.
TEST(KvErr, FullStructureComplainsOnce) {
    kv_err_struct e;
    KV_Reset_Err(&e);
    // The structure is filled by hand because puts could not do it: a repeated code is stored once
    // and ID 7 has 66 codes, far fewer than 256.
    e.func_id = 7;
    e.count = KV_MAX_COD;
    for (int i = 0; i < KV_MAX_COD; ++i)
        e.codes[i] = 0;
    CaptureStderr();
    // Codes 1 and 2 are not among the stored zeros, so each needs a new slot. The first put prints
    // the complaint and sets the flag, the second stays quiet. Both return 0, so the caller learns
    // of the dropped codes from overflow, not from the result.
    EXPECT_EQ(KV_Put_Err(7, 1, nullptr, &e), 0);
    EXPECT_EQ(KV_Put_Err(7, 2, nullptr, &e), 0);
    EXPECT_EQ(GetCapturedStderr(), "ERROR in KV_Put_Err: too many errors/warnings returned\n");
    EXPECT_EQ(e.overflow, 1);
    EXPECT_EQ(e.count, KV_MAX_COD);

    kv_err_struct src, dst;
    KV_Reset_Err(&src);
    KV_Reset_Err(&dst);
    for (long c = 0; c < 10; ++c)
        KV_Put_Err(7, c, nullptr, &src);
    dst.func_id = 7;
    // This leaves 256 - 4 = 252 entries in use. Of the source's codes 0 to 9, the first four fill
    // the free slots, so the last slot holds 3 and codes 4 to 9 are dropped. Code 60 is not in the
    // source, so no code is skipped as a repeat.
    dst.count = KV_MAX_COD - 4;
    for (int i = 0; i < dst.count; ++i)
        dst.codes[i] = 60;
    CaptureStderr();
    EXPECT_EQ(KV_Add_Err(&src, &dst), 0);
    EXPECT_EQ(GetCapturedStderr(), "ERROR in KV_Add_Err: too many errors/warnings returned\n");
    EXPECT_EQ(dst.count, KV_MAX_COD);
    EXPECT_EQ(dst.codes[KV_MAX_COD - 1], 3);
    EXPECT_EQ(dst.overflow, 1);
}

// Where the public records put codes, and what their vectors read back as.
TEST(KvErr, PublicMaps) {
    // Position p is bit p % 32 of word p / 32, so ID 7's code 65 at position 73 is bit 9 of word
    // 2. A stored error also sets the sign bit of its word (LONG_MIN) and a warning sets bit 30.
    // The bits column lists positions, and read_back lists the codes they map to, which differ
    // from the stored ones where two codes share a bit.
    const struct {
        const char *what;
        long id;
        long index;
        std::vector<long> stored;
        std::vector<long> bits;     // kv_get_code
        std::vector<int> read_back; // KV_Vector_Err
        std::vector<long> words;    // the vector
    } cases[] = {
        {"ID 7: codes 27 and 28 either side of a word (28 is an error)",
         7,
         0,
         {27, 28},
         {27, 32},
         {27, 28},
         {(1L << 27) | LONG_MIN, 1L | LONG_MIN, 0}},
        {"ID 7: a warning sets bit 30 of its word",
         7,
         0,
         {zv::kOrbitalChange},
         {19},
         {19},
         {(1L << 19) | (1L << 30), 0, 0}},
        {"ID 7: the last code lands in word 2",
         7,
         0,
         {65},
         {73},
         {65},
         {0, 0, (1L << 9) | (1L << 30)}},
        {"ID 13: codes 16 and 17 swap bits", 13, 1, {16}, {17}, {16}, {(1L << 17) | LONG_MIN, 0}},
        {"ID 13: code 17 at bit 16", 13, 1, {17}, {16}, {17}, {(1L << 16) | LONG_MIN, 0}},
        {"ID 13: code 28 opens word 1, warning 37 flags it too",
         13,
         1,
         {28, 37},
         {32, 41},
         {28, 37},
         {0, 1L | (1L << 9) | (1L << 30) | LONG_MIN}},
        {"ID 30: codes 1 and 2 share bit 1, read as 1", 30, 5, {1, 2}, {1}, {1}, {2L | LONG_MIN}},
        {"ID 32: likewise", 32, 6, {2}, {1}, {1}, {2L | LONG_MIN}},
        {"ID 25: code 15 never reaches the vector", 25, 3, {15}, {}, {}, {0, 0}},
        {"ID 25: codes 16 to 20 at 34 to 38",
         25,
         3,
         {16, 20},
         {34, 38},
         {16, 20},
         {0, (1L << 2) | (1L << 6) | LONG_MIN}},
        {"ID 69: code 15 never reaches the vector",
         69,
         21,
         {14, 15, 16},
         {14, 16},
         {14, 16},
         {(1L << 14) | (1L << 16) | LONG_MIN}},
        {"ID 64: codes 28 to 40 at 32 to 44", 64, 19, {40}, {44}, {40}, {0, (1L << 12) | LONG_MIN}},
        {"ID 90: the last public record", 90, 32, {3}, {3}, {3}, {(1L << 3) | LONG_MIN}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        kv_err_struct e;
        kv_err_data ctx;
        // The words start at -1, with every bit set, so the comparison below also proves that
        // KV_Init_err_data clears them. Three words are enough for the longest vector here, that
        // of ID 7.
        long vec[3] = {-1, -1, -1};
        const long words = static_cast<long>(c.words.size());
        // The context ties the structure and the vector together, so this call has to come before
        // any store and both must outlive the context's use.
        KV_Init_err_data(c.id, &e, vec, words, &ctx);
        for (long code : c.stored)
            KV_Store_function_error(&ctx, code, nullptr);
        EXPECT_EQ(std::vector<long>(vec, vec + words), c.words);
        // Reading back goes by public index, while the set-up above went by function ID. For ID
        // 13, code 16 comes back here as position 17, and KV_Vector_Err below turns it into 16
        // again.
        EXPECT_EQ(vector_codes(c.index, vec), c.bits);
        kv_err_struct back;
        ASSERT_EQ(KV_Vector_Err(c.index, vec, &back), 0);
        EXPECT_EQ(back.func_id, c.id);
        EXPECT_EQ(codes_of(back), c.read_back);
    }
}

TEST(KvErr, GetMsgGivesInternalCodesWithoutParameters) {
    kv_err_struct e;
    kv_err_data ctx;
    long vec[2];
    KV_Init_err_data(13, &e, vec, 2, &ctx);
    long orbit = 4711;
    // The result is the severity of the code: -1 for an error and 1 for a warning. It does not
    // tell whether the store worked.
    EXPECT_EQ(KV_Store_function_error(&ctx, st::kMemoryOverload, nullptr), -1);
    EXPECT_EQ(KV_Store_function_error(&ctx, st::kAccuracy, &orbit), 1);
    // The messages are rebuilt from the vector alone, which holds bits and no parameters. Orbit
    // 4711 is therefore lost, and the text below shows orbit 0.
    long index = KV_STATION_VIS_TIME_ID, n = 0;
    static char msg[KV_MAX_COD][KV_MAX_STR];
    ASSERT_EQ(kv_get_msg(&index, vec, &n, msg), 0);
    ASSERT_EQ(n, 2);
    // Bits are read in order: bit 17 (code 16) before bit 23.
    EXPECT_STREQ(msg[0], "KELVO_VISIBILITY >>> ERROR in kv_station_vis_time: There is a potential "
                         "memory overload, try with a smaller orbital interval.");
    EXPECT_STREQ(msg[1], "KELVO_VISIBILITY >>> WARNING in kv_station_vis_time: Accuracy of 0.001 "
                         "deg in elevation not reached in orbit 0. Orbit too close to the mask "
                         "limit.");
    CaptureStderr();
    EXPECT_EQ(kv_print_msg(&n, msg), 0);
    EXPECT_EQ(GetCapturedStderr(), std::string(msg[0]) + "\n" + msg[1] + "\n");
}

TEST(KvErr, TextParameterCutToTheSlot) {
    kv_err_struct e;
    KV_Reset_Err(&e);
    const std::string long_name(1000, 'x');
    const char *p = long_name.c_str();
    KV_Put_Err(7, zv::kReadSwath, &p, &e);
    long n = 0;
    static char msg[KV_MAX_COD][KV_MAX_STR];
    KV_Err_Msg(&e, &n, msg);
    const std::string prefix =
        "KELVO_VISIBILITY >>> ERROR in kv_zone_vis_time: Error reading Swath "
        "File: ";
    // The text is cut to 511 characters less the format's length (its "%s"
    // included), so the message stays within its slot.
    const std::size_t format = prefix.size() + 2;
    // The two characters of "%s" count in the format but not in the output, so the message has 511
    // - 2 = 509 characters whatever the length of the prefix.
    EXPECT_EQ(std::strlen(msg[0]), prefix.size() + (511 - format));
    EXPECT_EQ(std::string(msg[0]).substr(0, prefix.size()), prefix);
    // An absent text prints as an empty one.
    kv_err_struct none;
    KV_Reset_Err(&none);
    // The address passed is valid and the pointer stored there is null, which differs from passing
    // nullptr as the parameter itself.
    const char *null_text = nullptr;
    KV_Put_Err(7, zv::kReadZone, &null_text, &none);
    KV_Err_Msg(&none, &n, msg);
    EXPECT_STREQ(msg[0], "KELVO_VISIBILITY >>> ERROR in kv_zone_vis_time: Error reading the ZONE "
                         "Database file: ");
}

// A real parameter is printed whole in verbose mode, however long its printed
// form: the module has no real-valued code, so a table of one record stands in.
TEST(KvErr, VerboseRealPrintedWhole) {
    using namespace kelvo::err;
    static constexpr MsgEntry entries[] = {
        {-1, kReal, "KELVO_VISIBILITY >>> ERROR in f: value %.2lf", 0}};
    // Neither the block nor the list of blocks comes with a length, so they end in a marker: ID -1
    // here and a null pointer below.
    static const FuncTexts block[] = {texts(0, entries), {-1, nullptr, 0}};
    static const FuncTexts *const blocks[] = {block, nullptr};
    static const MsgRecord records[] = {{"f", 1, false}};
    // The module gets its own flag, already on, so this test leaves the verbose mode of the real
    // module alone.
    static std::atomic<int> verbose{1};
    static Cache cache;
    static const Module m = {"KV",    "kv",   "KELVO_VISIBILITY",
                             records, 1,      nullptr,
                             0,       blocks, &verbose,
                             false,   true,   true,
                             true,    "",     "",
                             &cache,  true,   true};
    kelvo_err_struct e;
    reset(&e);
    // With "%.2lf" this value prints as 301 digits, a point and two decimals, 304 characters in
    // all.
    const double big = 1e300;
    CaptureStderr();
    EXPECT_EQ(put(m, 0, 0, &big, &e), 0);
    EXPECT_EQ(put(m, 0, 0, &big, &e), 0);
    const std::string out = GetCapturedStderr();
    // The expected line comes from the module's own formatter, so its length is checked separately
    // below; otherwise a cut made there would appear on both sides and go unseen.
    const std::string line = format_message(entries[0].text, kReal, e.params[0]);
    EXPECT_EQ(line.size(), std::strlen("KELVO_VISIBILITY >>> ERROR in f: value ") + 301 + 3);
    EXPECT_EQ(out, line + "\n" + line + "\n");
    EXPECT_EQ(e.count, 1);
}

TEST(KvErr, ComplaintsOfTheModule) {
    kv_err_struct e;
    KV_Reset_Err(&e);
    // Index 33 is just past 32, the last public record, and -1 is just below the first.
    long vec[3] = {0, 0, 0}, n = 0, codes[KV_MAX_COD], bad_index = 33, negative = -1;
    static char msg[KV_MAX_COD][KV_MAX_STR];
    int32_t found = 0;
    kelvo_err_param p{};
    long too_many = KV_MAX_COD + 1, none = 0;
    CaptureStderr();
    EXPECT_EQ(KV_Put_Err(93, 0, nullptr, &e), -1);
    EXPECT_EQ(KV_Put_Err(8, 6, nullptr, &e), -1);
    // This valid put gives the structure ID 8, so the calls with ID 7 that follow fail on the
    // mismatch. It must come before them, and it prints nothing because the module is silent.
    EXPECT_EQ(KV_Put_Err(8, 0, nullptr, &e), 0);
    EXPECT_EQ(KV_Put_Err(7, 0, nullptr, &e), -1);
    EXPECT_EQ(KV_Check_Err(7, 0, &e, &found), -1);
    EXPECT_EQ(KV_Find_Err_Param(8, 6, &e, &found, &p), -1);
    EXPECT_EQ(KV_Find_Err_Param(-1, 0, &e, &found, &p), -1);
    // ID 7 is public but does not match the structure; ID 8 on the next line matches but is not
    // public. Each call thus meets a different complaint.
    EXPECT_EQ(KV_Err_Vector(7, &e, vec), -1);
    EXPECT_EQ(KV_Err_Vector(8, &e, vec), -1);
    EXPECT_EQ(kv_get_code(&bad_index, vec, &n, codes), -1);
    // This one call prints two lines, first that the index has no function and then that no
    // structure could be built from the vector.
    EXPECT_EQ(kv_get_msg(&negative, vec, &n, msg), -1);
    // The count of 257 has to be refused before printing starts, since msg has just 256 slots.
    EXPECT_EQ(kv_print_msg(&too_many, msg), -1);
    EXPECT_EQ(kv_print_msg(&none, msg), 0);
    EXPECT_EQ(KV_Print_Err_Msg("abc"), 0);
    EXPECT_EQ(GetCapturedStderr(),
              "ERROR in KV_Put_Err: function ID does not exist\n"
              "ERROR in KV_Put_Err: error code ID does not exist\n"
              "ERROR in KV_Put_Err: error structure and function ID do not match\n"
              "ERROR in KV_Check_Err: error structure and function ID do not match\n"
              "ERROR in KV_Find_Err_Param: error code ID does not exist\n"
              "ERROR in KV_Find_Err_Param: function ID does not exist\n"
              "ERROR in KV_Err_Vector: err structure does not correspond with function id\n"
              "ERROR in KV_Err_Vector: function id does not have and equivalent KLS function\n"
              "ERROR in KV_Vector_Code: function id does not have and equivalent KLS function\n"
              "ERROR in KV_Err_Vector: function id does not have and equivalent KLS function\n"
              "ERROR in KV_Vector_Msg: Could not create and err structure\n"
              "ERROR in KV_Print_Msg: number of messages higher than allowed\n"
              "abc\n");
    // A store that fails still returns the code's severity, after the
    // error-handling line on standard output.
    kv_err_data ctx;
    // An internal function has no public vector, so a null vector of 0 words is passed and codes
    // go to the structure alone.
    KV_Init_err_data(kelvo::kv::segments_adjust::kId, &e, nullptr, 0, &ctx);
    testing::internal::CaptureStdout();
    CaptureStderr();
    EXPECT_EQ(KV_Store_function_error(&ctx, 2, nullptr), 0);
    // This ends the capture and drops its text, which is not under test. Google Test allows one
    // capture of a stream at a time, so leaving it open would break the next one.
    GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "!!! Error in a error handling function\n");
    EXPECT_EQ(KV_Store_function_error(&ctx, kelvo::kv::segments_adjust::kMemory, nullptr), -1);
}

TEST(KvErr, Bits) {
    long w = 0;
    EXPECT_EQ(KV_Write_Bit(&w, 5, 1), 0);
    EXPECT_EQ(KV_Check_Bit(w, 5), 1);
    // KV_Write_Bit returns the value the bit had before the write: 0 when bit 5 is first set, then
    // 1 when it is cleared.
    EXPECT_EQ(KV_Write_Bit(&w, 5, 0), 1);
    EXPECT_EQ(w, 0);
}

} // namespace
