// DORIS navigator products: packet streams built byte by byte (CRC, garbage,
// resynchronisation, warning caps, orbit numbers, windows, leap seconds) and
// text-header products (header keywords, data-set records, windows, checks).
#include "kd_doris.h"
#include "kelvo_data_handling.h"
#include "doris_packets.h"
#include "test_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using kdtest::append;
using kdtest::Bytes;
using kdtest::finish_packet;
using kdtest::kDay2004;
using kdtest::orbit_packet;
using kdtest::put_be;
using kdtest::Sv;
using kdtest::sv_packet;
using kdtest::TempFile;

// The tests assemble DORIS products in memory, write them to a temporary file and compare what the
// reader returns with values worked out by hand. Packet streams come from epoch or from single
// packets, text products from product, which puts dsr records after a header; both go through
// read_doris, which also captures the warnings. An error or warning code is a bit number in
// ierr[0], tested with has_code, so one read can set several. A successful read leaves arrays that
// the test releases with kd_free_doris. Two short tests call the CRC and sequence helpers
// directly.
bool has_code(const long *ierr, int code) {
    return (ierr[0] >> code) & 1L;
}

// Built from a byte range and not from a C string, so the zero bytes in a packet do not end the
// text.
std::string as_text(const Bytes &b) {
    return std::string(b.begin(), b.end());
}

// Moves on by one character after a match, so overlapping matches count too: "aaa" holds "aa"
// twice.
size_t count_of(const std::string &text, const std::string &what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// ---------------------------------------------------------------- packets

// Both frames of one epoch, with z of the Roraz-fixed one given in cm.
void epoch(Bytes &stream, long seq, double utc_s, long z_cm = 50000) {
    // Both packets carry the same count, so the reader has to follow the sequence separately for
    // each kind: across kinds it would see 5 followed by 5, which is not consecutive.
    Sv s;
    s.seq = seq;
    s.utc_s = utc_s;
    s.pos_cm[2] = z_cm;
    append(stream, sv_packet(0x96, s)); // Roraz-fixed
    append(stream, sv_packet(0x9D, s)); // mean of 2000
}

// Result of one reader call. Copying it copies the array pointers inside data, not the arrays, so
// kd_free_doris must be called for one copy only.
struct Read {
    long status;
    long ierr[1];
    kd_doris data;
    std::string messages; // verbose output
};

// With time_mode 1, start and stop are UTC days since 2000-01-01; the default mode 0 reads without
// a window from the caller. interp_flag decides how many vectors are kept outside the window.
Read read_doris(const std::string &content, long time_mode = 0, double start = 0.0,
                double stop = 0.0, long interp_flag = 1) {
    TempFile f(content);
    // Clears the codes and the array pointers, so a test never sees stack leftovers if the reader
    // returns early.
    Read r{};
    // The verbose switch takes no argument and is shared by the whole program, so it is set for
    // this call and reset by kd_silent below. The capture must be closed by GetCapturedStderr
    // before the next read, because the test library allows one stderr capture at a time.
    kd_verbose();
    testing::internal::CaptureStderr();
    r.status = kd_read_doris(f.path(), &time_mode, &start, &stop, &interp_flag, &r.data, r.ierr);
    r.messages = testing::internal::GetCapturedStderr();
    kd_silent();
    return r;
}

TEST(DorisCrc, MatchesTheCcittCheckValue) {
    // CRC-16/CCITT-FALSE of "123456789" is 0x29B1; a message followed by its CRC
    // gives 0.
    const std::string check = "123456789";
    // Same start value as in finish_packet, which ties the CRC of the built packets to the known
    // check value.
    unsigned crc = 0xFFFF;
    for (char c : check)
        crc = KD_Crc16_step(static_cast<unsigned char>(c), crc);
    EXPECT_EQ(crc, 0x29B1u);
    // High byte first, as finish_packet stores it in bytes 62 and 63; with the two bytes swapped
    // the result would not be 0.
    crc = KD_Crc16_step(0x29, crc);
    EXPECT_EQ(KD_Crc16_step(0xB1, crc), 0u);
}

// The first argument chooses the width of the counter: 1 for 14 bits, where 16383 is followed by
// 0, and 0 for 16 bits, where 65535 is followed by 0. A repeated count (5, 5) is no more
// consecutive than a skipped one (5, 7).
TEST(DorisSequence, ConsecutiveCounts) {
    EXPECT_EQ(KD_Seq_consecutive(1, 5, 6), 1);
    EXPECT_EQ(KD_Seq_consecutive(1, 16383, 0), 1);
    EXPECT_EQ(KD_Seq_consecutive(0, 16383, 0), 0);
    EXPECT_EQ(KD_Seq_consecutive(0, 65535, 0), 1);
    EXPECT_EQ(KD_Seq_consecutive(1, 5, 7), 0);
    EXPECT_EQ(KD_Seq_consecutive(1, 5, 5), 0);
}

TEST(DorisPackets, DecodesBothFramesThroughGarbageAndOrbitPackets) {
    // 0x0E begins an identifier but 0x12 does not complete one, so the reader has to move on
    // without taking 64 bytes from here.
    Bytes stream = {0x00, 0x0E, 0x12, 0x55}; // garbage, with a lone first byte
    Sv s;
    s.seq = 100;
    s.utc_s = 0.0;
    // A refinement byte holds two signed 4-bit values, the high half first: 0xF1 is -1 and +1,
    // 0x0F is 0 and -1.
    s.refine[0] = 0xF1; // x -1 mm, y +1 mm
    s.refine[2] = 0x0F; // vy 0, vz -1 um/s
    // The shared count 100 links orbit 4321 to the state vectors that follow.
    append(stream, orbit_packet(100, 4321));
    append(stream, sv_packet(0x96, s));
    s.refine[0] = s.refine[2] = 0;
    append(stream, sv_packet(0x9D, s));
    // The second 0x0E could itself begin an identifier and has to be tried as a first byte; the
    // 0x01 after it then rules that out.
    stream.insert(stream.end(), {0x0E, 0x0E, 0x01}); // garbage between packets
    for (long k = 1; k < 4; ++k)
        epoch(stream, 100 + k, 10.0 * k);

    Read r = read_doris(as_text(stream));
    ASSERT_EQ(r.status, 1) << r.messages;
    EXPECT_TRUE(has_code(r.ierr, 13));
    EXPECT_FALSE(has_code(r.ierr, 14)); // an orbit packet numbered the first one
    EXPECT_FALSE(has_code(r.ierr, 15));
    EXPECT_FALSE(has_code(r.ierr, 23));
    EXPECT_EQ(r.data.doris_type, 1);
    ASSERT_EQ(r.data.num_osv, 4);
    ASSERT_EQ(r.data.num_osv_m2000, 4);

    const kd_osv_rec &ef = r.data.osv[0];
    EXPECT_EQ(ef.frame, 7);
    EXPECT_EQ(ef.time_ref, 0);
    EXPECT_EQ(ef.abs_orbit, 4321);
    // The packet stores TAI, here 32 s into day 1461. Taking off TAI-UTC gives UTC 0 s, and UT1
    // lies 3000 units of 1e-4 s, or 0.3 s, after UTC.
    EXPECT_NEAR(ef.utc, kDay2004, 1e-12);
    EXPECT_NEAR(ef.tai, kDay2004 + 32.0 / 86400.0, 1e-12);
    EXPECT_NEAR(ef.ut1, kDay2004 + 0.3 / 86400.0, 1e-12);
    // Positions are in cm: 700000000 becomes 7000000 m, less the 1 mm of the refinement.
    EXPECT_DOUBLE_EQ(ef.pos[0], 7000000.0 - 0.001);
    EXPECT_DOUBLE_EQ(ef.pos[1], -1000.0 + 0.001);
    EXPECT_DOUBLE_EQ(ef.pos[2], 500.0);
    // Velocities are in 1e-5 m/s: 100000 gives 1 m/s and 740000000 gives 7400 m/s, less 1 um/s.
    EXPECT_DOUBLE_EQ(ef.vel[0], 1.0);
    EXPECT_DOUBLE_EQ(ef.vel[2], 7400.0 - 1e-6);
    EXPECT_EQ(ef.quality, 7.0);
    const kd_osv_rec &m = r.data.osv_m2000[0];
    EXPECT_EQ(m.frame, 3);
    EXPECT_EQ(m.abs_orbit, 4321);
    EXPECT_EQ(r.data.abs_orbit, 4321);
    EXPECT_DOUBLE_EQ(m.pos[0], 7000000.0); // no refinement in the mean frame
    // The later ones, without orbit packets, go on from the previous orbit.
    EXPECT_EQ(r.data.osv[3].abs_orbit, 4321);
    EXPECT_NEAR(r.data.osv[3].utc, kDay2004 + 30.0 / 86400.0, 1e-12);
    // Releasing also resets both pointers to null, which the next two lines check.
    kd_free_doris(&r.data);
    EXPECT_EQ(r.data.osv, nullptr);
    EXPECT_EQ(r.data.osv_m2000, nullptr);
}

TEST(DorisPackets, BadCrcAndBadFlagsResynchroniseOnTheNextIdentifier) {
    Bytes stream;
    epoch(stream, 1, 0.0);
    Sv s;
    s.seq = 2;
    s.utc_s = 10.0;
    Bytes corrupt = sv_packet(0x96, s);
    // Changed after sv_packet has closed the packet, so the stored CRC no longer fits. Byte 45
    // belongs to the y position, which leaves the identifier, flags and count intact.
    corrupt[45] ^= 0x40;
    append(stream, corrupt);
    // A packet whose sequence flags are not 11: its second identifier byte (0x0E
    // of an orbit packet id would not do) is tried again as a first byte.
    Bytes bad_flags = sv_packet(0x9D, s, false);
    // The CRC of this packet is right, because sv_packet computes it with the flags 01 already in
    // place. The flags alone must make the reader refuse it.
    append(stream, bad_flags);
    epoch(stream, 3, 20.0);

    Read r = read_doris(as_text(stream));
    ASSERT_EQ(r.status, 1);
    EXPECT_TRUE(has_code(r.ierr, 15));
    EXPECT_THAT(r.messages, testing::HasSubstr("Packet 2 has wrong CRC. Discarded"));
    // Count 2 is lost in both kinds, so the epochs at 0 and 20 s remain.
    ASSERT_EQ(r.data.num_osv, 2);
    ASSERT_EQ(r.data.num_osv_m2000, 2);
    EXPECT_NEAR(r.data.osv[1].utc, kDay2004 + 20.0 / 86400.0, 1e-12);
    kd_free_doris(&r.data);
}

TEST(DorisPackets, CrcAndQualityWarningsStopAfterTen) {
    Bytes stream;
    epoch(stream, 0, 0.0);
    // Eleven faults of each sort, one more than the ten that are reported, so that both caps are
    // reached.
    for (long k = 1; k <= 11; ++k) {
        Sv s;
        s.seq = k;
        s.utc_s = 10.0 * k;
        // Built while the quality is still 7, so this packet fails by its CRC alone. The
        // mean-frame packet below is the reverse: its CRC is computed over the invalid quality
        // word and is right.
        Bytes p = sv_packet(0x96, s);
        p[30] ^= 0x01;
        append(stream, p);
        s.quality = 0xFFFFFFFFUL;
        append(stream, sv_packet(0x9D, s));
    }
    Read r = read_doris(as_text(stream));
    ASSERT_EQ(r.status, 1);
    EXPECT_EQ(count_of(r.messages, "has wrong CRC"), 10u);
    EXPECT_EQ(count_of(r.messages, "Maximum number of CRC warnings reached"), 1u);
    EXPECT_EQ(count_of(r.messages, "is invalid (bad quality)"), 10u);
    EXPECT_EQ(count_of(r.messages, "Maximum number of bad quality warnings reached"), 1u);
    EXPECT_TRUE(has_code(r.ierr, 21));
    EXPECT_TRUE(has_code(r.ierr, 22));
    // Just the vector at 0 s came through; the caps limit the messages, not the rejection.
    EXPECT_EQ(r.data.num_osv, 1);
    kd_free_doris(&r.data);
}

// Orbit packets: the quality word is tested before the CRC, and a rejected orbit
// packet numbers nothing.
TEST(DorisPackets, RejectedOrbitPacketsNumberNothing) {
    // One rejected orbit packet; warning is the code it must raise, and the other one of 15 and 16
    // must stay clear.
    struct Case {
        const char *what;
        unsigned long quality;
        bool corrupt;
        int warning;
    };
    const Case cases[] = {
        {"bad quality and bad CRC", 0xFFFFFFFFUL, true, 16},
        {"bad CRC", 0, true, 15},
    };
    for (const Case &c : cases) {
        Bytes stream;
        Bytes orbit = orbit_packet(1, 777, c.quality);
        // Byte 45 lies inside the orbit number (bytes 44 to 47), and the CRC was computed before
        // the change.
        if (c.corrupt) orbit[45] ^= 0x10;
        append(stream, orbit);
        epoch(stream, 1, 0.0);
        epoch(stream, 2, 10.0);
        Read r = read_doris(as_text(stream));
        ASSERT_EQ(r.status, 1) << c.what;
        EXPECT_TRUE(has_code(r.ierr, c.warning)) << c.what;
        EXPECT_FALSE(has_code(r.ierr, c.warning == 16 ? 15 : 16)) << c.what;
        EXPECT_TRUE(has_code(r.ierr, 14)) << c.what;
        ASSERT_EQ(r.data.num_osv, 2) << c.what;
        // Without a usable orbit packet the numbering starts at 1. z is 500 m in both epochs, so
        // no equator crossing raises it.
        EXPECT_EQ(r.data.osv[0].abs_orbit, 1) << c.what;
        kd_free_doris(&r.data);
    }
    // The same orbit packet intact numbers the state vectors of its count.
    Bytes stream;
    append(stream, orbit_packet(1, 777));
    epoch(stream, 1, 0.0);
    Read r = read_doris(as_text(stream));
    ASSERT_EQ(r.data.num_osv, 1);
    EXPECT_EQ(r.data.osv[0].abs_orbit, 777);
    EXPECT_EQ(r.data.osv_m2000[0].abs_orbit, 777);
    EXPECT_FALSE(has_code(r.ierr, 14));
    kd_free_doris(&r.data);
}

TEST(DorisPackets, RepeatedGoingBackNominalRateAndGap) {
    Bytes stream;
    epoch(stream, 1, 0.0);
    epoch(stream, 2, 10.0);
    epoch(stream, 3, 10.0);  // repeated: dropped (24)
    epoch(stream, 4, 5.0);   // going back: dropped (24)
    epoch(stream, 5, 30.0);  // 20 s: kept (25)
    epoch(stream, 6, 430.0); // 400 s: kept (18), no sequence warning
    Read r = read_doris(as_text(stream));
    ASSERT_EQ(r.status, 1);
    EXPECT_TRUE(has_code(r.ierr, 24));
    EXPECT_TRUE(has_code(r.ierr, 25));
    EXPECT_TRUE(has_code(r.ierr, 18));
    // Two dropped epochs with two frames each give four messages.
    EXPECT_EQ(count_of(r.messages, "repeated or going back in time"), 4u);
    EXPECT_THAT(r.messages, testing::HasSubstr("before package 6"));
    EXPECT_EQ(count_of(r.messages, "non consecutive"), 0u);
    // The epochs at 0, 10, 30 and 430 s remain: an unusual step forward brings a warning but does
    // not cost the vector.
    ASSERT_EQ(r.data.num_osv, 4);
    // Equal times would fail here as well, so this covers repeated vectors besides those going
    // back.
    for (long i = 1; i < r.data.num_osv; ++i)
        EXPECT_GT(r.data.osv[i].tai, r.data.osv[i - 1].tai);
    kd_free_doris(&r.data);
}

TEST(DorisPackets, NonConsecutiveSequenceIsReportedOnce) {
    Bytes stream;
    epoch(stream, 1, 0.0);
    // The time step stays at 10 s, so the count is the one thing out of order.
    epoch(stream, 5, 10.0);
    epoch(stream, 6, 20.0);
    Read r = read_doris(as_text(stream));
    EXPECT_TRUE(has_code(r.ierr, 23));
    // Once per kind for the jump 1 -> 5; 5 -> 6 is consecutive again.
    EXPECT_EQ(count_of(r.messages, "Packet 5 has a non consecutive sequence number"), 2u);
    EXPECT_EQ(count_of(r.messages, "non consecutive"), 2u);
    kd_free_doris(&r.data);
}

TEST(DorisPackets, OrbitsFromEquatorCrossingsWithoutOrbitPackets) {
    Bytes stream;
    // z rises through zero between indices 2 and 3 and between 6 and 7, which starts orbits 2 and
    // 3. The fall at index 5 is a descending crossing and does not count.
    const long z[10] = {-300, -200, -100, 100, 200, -100, -50, 50, 100, 200};
    for (long k = 0; k < 10; ++k)
        epoch(stream, k, 10.0 * k, z[k]);
    Read r = read_doris(as_text(stream));
    ASSERT_EQ(r.status, 1);
    EXPECT_TRUE(has_code(r.ierr, 14));
    ASSERT_EQ(r.data.num_osv, 10);
    const long expected[10] = {1, 1, 1, 2, 2, 2, 2, 3, 3, 3};
    for (long k = 0; k < 10; ++k) {
        EXPECT_EQ(r.data.osv[k].abs_orbit, expected[k]) << k;
        EXPECT_EQ(r.data.osv_m2000[k].abs_orbit, expected[k]) << k;
    }
    // Six indices of both arrays are reported, and the limit twice, at index 5.
    EXPECT_EQ(count_of(r.messages, "Could not determine orbit number"), 12u);
    EXPECT_EQ(count_of(r.messages, "Maximum number of Orbit Number Warnings"), 2u);
    kd_free_doris(&r.data);
}

TEST(DorisPackets, TimeWindowWithMarginsAndCoverage) {
    Bytes stream;
    for (long k = 0; k < 20; ++k)
        epoch(stream, k, 10.0 * k);
    const std::string content = as_text(stream);
    // Both limits fall between two vectors, so no result depends on how a time equal to a limit is
    // treated.
    const double start = kDay2004 + 95.0 / 86400.0;
    const double stop = kDay2004 + 125.0 / 86400.0;

    // First at or after the start is 100 s; the last not after the stop 120 s.
    Read wide = read_doris(content, 1, start, stop, 1);
    ASSERT_EQ(wide.status, 1);
    // Three vectors lie inside the window (100, 110 and 120 s), and interp_flag 1 adds four on
    // each side.
    ASSERT_EQ(wide.data.num_osv, 3 + 4 + 4);
    EXPECT_NEAR(wide.data.osv[0].utc, kDay2004 + 60.0 / 86400.0, 1e-12);
    EXPECT_NEAR(wide.data.osv[10].utc, kDay2004 + 160.0 / 86400.0, 1e-12);
    EXPECT_EQ(wide.data.num_osv_m2000, 11);
    kd_free_doris(&wide.data);

    Read narrow = read_doris(content, 1, start, stop, 0);
    // interp_flag 0 adds one vector on each side of the same three: 90 to 130 s.
    ASSERT_EQ(narrow.data.num_osv, 5);
    EXPECT_NEAR(narrow.data.osv[0].utc, kDay2004 + 90.0 / 86400.0, 1e-12);
    kd_free_doris(&narrow.data);

    // The stream ends at 190 s, so neither this window nor the one before the first vector meets
    // any data. Such a read fails and leaves no arrays, so there is nothing to release.
    const double late = kDay2004 + 1.0;
    Read beyond = read_doris(content, 1, late, late + 0.1, 1);
    EXPECT_EQ(beyond.status, -1);
    EXPECT_TRUE(has_code(beyond.ierr, 11));
    EXPECT_EQ(beyond.data.osv, nullptr);
    Read before = read_doris(content, 1, kDay2004 - 1.0, kDay2004 - 0.5, 1);
    EXPECT_EQ(before.status, -1);
    EXPECT_TRUE(has_code(before.ierr, 11));
}

TEST(DorisPackets, LeapSecondFromTheJumpOfTaiMinusUtc) {
    Bytes stream;
    for (long k = 0; k < 4; ++k) {
        Sv s;
        s.seq = k;
        s.utc_s = 86390.0 + 10.0 * k;
        // The vectors at 86390 and 86400 s carry 32 s, those at 86410 and 86420 s carry 33 s. The
        // rise by one gives the sign +1, and TAI advances by 11 s across the jump.
        s.tai_utc = k < 2 ? 32 : 33;
        append(stream, sv_packet(0x96, s));
    }
    Read r = read_doris(as_text(stream));
    ASSERT_EQ(r.data.num_osv, 4);
    EXPECT_EQ(r.data.leap_sign, 1);
    // The leap is placed at the UTC midnight, day 1462, a whole number that a double holds
    // exactly, hence the comparison without tolerance.
    EXPECT_EQ(r.data.leap_time, kDay2004 + 1.0);
    kd_free_doris(&r.data);
}

TEST(DorisPackets, UnrecognisedAndTruncatedStreams) {
    // 0x41 begins no identifier, so 200 such bytes yield no packet and the product kind stays
    // unknown.
    Read none = read_doris(std::string(200, '\x41'));
    EXPECT_EQ(none.status, -1);
    EXPECT_TRUE(has_code(none.ierr, 26));

    // A stream cut inside its last packet: the whole packets are read and the
    // rest is ignored.
    Bytes stream;
    epoch(stream, 1, 0.0);
    epoch(stream, 2, 10.0);
    // Four packets of 64 bytes shrink from 256 to 236 bytes: three whole ones and 44 bytes of the
    // last, a mean-of-2000 packet. Hence two vectors in one array and one in the other.
    stream.resize(stream.size() - 20);
    Read cut = read_doris(as_text(stream));
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.data.num_osv, 2);
    EXPECT_EQ(cut.data.num_osv_m2000, 1);
    kd_free_doris(&cut.data);
}

TEST(DorisPackets, SecondFamilyIsRecognised) {
    Bytes stream;
    Sv s;
    Bytes p = sv_packet(0x06, s);
    // sv_packet writes 0x0E as the first byte. The CRC covers bytes 0 to 61, so after this change
    // the packet has to be closed again or it would be refused. finish_packet does not read the
    // old CRC and may run twice.
    p[0] = 0x0D;
    finish_packet(p);
    append(stream, p);
    s.seq = 1;
    s.utc_s = 10.0;
    p = sv_packet(0xAD, s); // shared mean-of-2000 identifier
    p[0] = 0x0D;
    finish_packet(p);
    append(stream, p);
    Read r = read_doris(as_text(stream));
    EXPECT_EQ(r.data.doris_type, 2);
    EXPECT_EQ(r.data.num_osv, 1);
    EXPECT_EQ(r.data.num_osv_m2000, 1);
    kd_free_doris(&r.data);
}

// ------------------------------------------------------- text-header products

const char *const kHeader = "PRODUCT=\"DOR_NAV_0P_TEST\"\n"
                            "; SENSING_START= in a comment does not count\n"
                            "SENSING_START=\"01-JAN-2004 00:00:00.000000\"\n"
                            "SENSING_STOP=\"01-JAN-2004 00:01:00.000000\"\n"
                            "REL_ORBIT=+00123\n"
                            "ABS_ORBIT=+09876\n"
                            "DELTA_UT1=+.123456\n"
                            "LEAP_UTC=\"01-JAN-2004 00:00:30.000000\"\n"
                            "LEAP_SIGN=-001\n"
                            "LEAP_ERR=0\n"
                            "NUM_DSD=+0001\n"
                            "DS_OFFSET=+0000512\n"
                            "NUM_DSR=+0000007\n";

// Input of dsr. The last two fields have defaults, so a test that cares about times alone writes
// {count, seconds}. The sign of z_cm drives the orbit count, and a quality of 0xFFFFFFFF marks the
// record invalid.
struct Rec {
    long seq;
    double utc_s; // seconds after 2004-01-01 00:00 UTC
    long z_cm = 50000;
    unsigned long quality = 5;
};

// One 82-byte data-set record; TAI-UTC is 32 s.
Bytes dsr(const Rec &r) {
    // One record carries both frames, unlike a packet: velocity and position of the Roraz-fixed
    // frame start at bytes 28 and 40, those of the mean frame at 52 and 64. No CRC is added.
    Bytes b(82, 0);
    b[0] = 0x0D;
    b[1] = 0x2C;
    put_be(b, 2, static_cast<unsigned long>(r.seq), 2);
    // Length field: the bytes after the first six, less one, so 82 - 6 - 1 = 75.
    put_be(b, 4, 75, 2);
    b[6] = 16;
    b[17] = 32;
    // The day is fixed, so utc_s plus 32 s has to stay below 86400 s.
    put_be(b, 18, 1461, 2);
    put_be(b, 20, static_cast<unsigned long>((r.utc_s + 32.0) * 1000.0 + 0.5), 4);
    const long ef_pos[3] = {600000000, 10000, r.z_cm};
    // x has the opposite sign and z is 1 cm higher than in the other frame, so mixed-up frames
    // would show.
    const long m_pos[3] = {-600000000, 20000, r.z_cm + 1};
    for (int k = 0; k < 3; ++k) {
        put_be(b, 28 + 4 * k, static_cast<unsigned long>(100000 * (k + 1)), 4);
        put_be(b, 40 + 4 * k, static_cast<unsigned long>(ef_pos[k]), 4);
        // put_be writes the lowest 32 bits, which for a negative value are its two's complement
        // form.
        put_be(b, 52 + 4 * k, static_cast<unsigned long>(-100000 * (k + 1)), 4);
        put_be(b, 64 + 4 * k, static_cast<unsigned long>(m_pos[k]), 4);
    }
    put_be(b, 76, r.quality, 4);
    return b;
}

// Joins the records directly to the header text. The header is taken as given: NUM_DSR stays at 7
// even when a test passes three or six records.
std::string product(const std::vector<Rec> &recs, const std::string &header = kHeader) {
    Bytes b(header.begin(), header.end());
    for (const Rec &r : recs)
        append(b, dsr(r));
    return as_text(b);
}

std::vector<Rec> every_ten_seconds() {
    std::vector<Rec> recs;
    // z rises through zero at indices 2 and 5. The times run from 0 to 60 s, exactly from
    // SENSING_START to SENSING_STOP of kHeader.
    const long z[7] = {-200, -100, 100, 200, -100, 100, 200};
    for (long k = 0; k < 7; ++k)
        recs.push_back({k, 10.0 * k, z[k]});
    return recs;
}

TEST(DorisText, ReadsHeaderAndRecords) {
    Read r = read_doris(product(every_ten_seconds()), 0, 0.0, 0.0, 1);
    ASSERT_EQ(r.status, 1) << r.messages;
    // Bits 13 and 30 are masked out; any other code fails the test, even one that no line here
    // names.
    EXPECT_EQ(r.ierr[0] & ~((1L << 13) | (1L << 30)), 0L) << r.messages; // only warning 13
    EXPECT_EQ(r.data.doris_type, 0);
    EXPECT_EQ(r.data.rel_orbit, 123);
    EXPECT_EQ(r.data.abs_orbit, 9876);
    EXPECT_EQ(r.data.leap_sign, 0); // LEAP_ERR is not 1
    EXPECT_EQ(r.data.leap_time, 0.0);
    ASSERT_EQ(r.data.num_osv, 7);
    ASSERT_EQ(r.data.num_osv_m2000, 7);
    const kd_osv_rec &ef = r.data.osv[2];
    EXPECT_NEAR(ef.utc, kDay2004 + 20.0 / 86400.0, 1e-12);
    EXPECT_NEAR(ef.tai, ef.utc + 32.0 / 86400.0, 1e-12);
    // UT1 - UTC comes from DELTA_UT1 in the header and holds for the whole product, whereas a
    // state-vector packet carries its own value.
    EXPECT_NEAR(ef.ut1, ef.utc + 0.123456 / 86400.0, 1e-12);
    EXPECT_EQ(ef.frame, 7);
    EXPECT_EQ(ef.time_ref, 0);
    EXPECT_DOUBLE_EQ(ef.pos[0], 6000000.0);
    // z is 100 cm in this record, and the y velocity of 200000 units gives 2 m/s.
    EXPECT_DOUBLE_EQ(ef.pos[2], 1.0);
    EXPECT_DOUBLE_EQ(ef.vel[1], 2.0);
    EXPECT_EQ(ef.quality, 5.0);
    const kd_osv_rec &m = r.data.osv_m2000[2];
    EXPECT_EQ(m.frame, 3);
    EXPECT_DOUBLE_EQ(m.pos[0], -6000000.0);
    EXPECT_DOUBLE_EQ(m.vel[2], -3.0);
    EXPECT_EQ(m.utc, ef.utc);
    // Orbits count the ascending crossings of the Roraz-fixed equator.
    const long orbits[7] = {9876, 9876, 9877, 9877, 9877, 9878, 9878};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(r.data.osv[k].abs_orbit, orbits[k]) << k;
        EXPECT_EQ(r.data.osv_m2000[k].abs_orbit, orbits[k]) << k;
    }
    kd_free_doris(&r.data);
}

TEST(DorisText, WindowKeepsMarginsAndChecksCoverage) {
    const std::string content = product(every_ten_seconds());
    const double start = kDay2004 + 25.0 / 86400.0;
    const double stop = kDay2004 + 35.0 / 86400.0;

    Read wide = read_doris(content, 1, start, stop, 1);
    ASSERT_EQ(wide.status, 1);
    EXPECT_EQ(wide.data.num_osv, 7); // 3 before, 1 inside, 3 after (margin 4)
    // The records kept before the window carry the header's orbit.
    EXPECT_EQ(wide.data.osv[2].abs_orbit, 9876);
    kd_free_doris(&wide.data);

    Read narrow = read_doris(content, 1, start, stop, 2);
    // interp_flag 2 leaves one record on each side of the one at 30 s.
    ASSERT_EQ(narrow.data.num_osv, 3);
    EXPECT_NEAR(narrow.data.osv[0].utc, kDay2004 + 20.0 / 86400.0, 1e-12);
    EXPECT_NEAR(narrow.data.osv[2].utc, kDay2004 + 40.0 / 86400.0, 1e-12);
    kd_free_doris(&narrow.data);

    // A window between two records is framed by the margin on both sides.
    const double inner_start = kDay2004 + 25.0 / 86400.0;
    const double inner_stop = kDay2004 + 28.0 / 86400.0;
    Read between = read_doris(content, 1, inner_start, inner_stop, 1);
    ASSERT_EQ(between.data.num_osv, 7); // 0, 10, 20 before; 30 to 60 after
    EXPECT_NEAR(between.data.osv[0].utc, kDay2004, 1e-12);
    EXPECT_NEAR(between.data.osv[2].utc, kDay2004 + 20.0 / 86400.0, 1e-12);
    EXPECT_NEAR(between.data.osv[3].utc, kDay2004 + 30.0 / 86400.0, 1e-12);
    EXPECT_EQ(between.data.num_osv_m2000, 7);
    kd_free_doris(&between.data);
    Read between_narrow = read_doris(content, 1, inner_start, inner_stop, 2);
    ASSERT_EQ(between_narrow.data.num_osv, 2); // 20 and 30
    EXPECT_NEAR(between_narrow.data.osv[0].utc, kDay2004 + 20.0 / 86400.0, 1e-12);
    EXPECT_NEAR(between_narrow.data.osv[1].utc, kDay2004 + 30.0 / 86400.0, 1e-12);
    kd_free_doris(&between_narrow.data);

    // A window outside the sensing interval: nothing read, no error.
    Read outside = read_doris(content, 1, kDay2004 + 1.0, kDay2004 + 2.0, 0);
    EXPECT_EQ(outside.status, 1);
    EXPECT_EQ(outside.data.num_osv, 0);
    EXPECT_EQ(outside.data.osv, nullptr);

    // interp_flag 0: the product must reach the window's stop.
    std::vector<Rec> short_recs = every_ten_seconds();
    // The last record is now at 50 s while SENSING_STOP says 60 s.
    short_recs.pop_back();
    Read uncovered = read_doris(product(short_recs), 0, 0.0, 0.0, 0);
    EXPECT_EQ(uncovered.status, -1);
    EXPECT_TRUE(has_code(uncovered.ierr, 11));
    EXPECT_EQ(uncovered.data.osv, nullptr);
    Read covered = read_doris(content, 0, 0.0, 0.0, 0);
    EXPECT_EQ(covered.status, 1);
    kd_free_doris(&covered.data);
}

TEST(DorisText, RecordChecksAndSkippedRecords) {
    std::vector<Rec> recs = {{1, 0.0},
                             {2, 10.0},
                             {3, 10.0} /* repeated */,
                             {4, 5.0} /* back in time */,
                             {5, 30.0} /* 20 s */,
                             {6, 40.0, 1, 0xFFFFFFFFUL} /* invalid */,
                             {7, 50.0}};
    std::string content = product(recs);
    // A record with a wrong length and one with a wrong kind byte are skipped.
    Bytes bad = dsr({8, 55.0});
    // The length field says 74 instead of 75, but the record still has 82 bytes, so the one after
    // it begins where the reader expects it.
    bad[5] = 74;
    Bytes bad_kind = dsr({9, 56.0});
    bad_kind[6] = 17;
    content += as_text(bad) + as_text(bad_kind);
    Read r = read_doris(content, 0, 0.0, 0.0, 1);
    ASSERT_EQ(r.status, 1) << r.messages;
    EXPECT_TRUE(has_code(r.ierr, 24));
    EXPECT_TRUE(has_code(r.ierr, 25));
    EXPECT_TRUE(has_code(r.ierr, 16));
    EXPECT_THAT(r.messages, testing::HasSubstr("Packet 3 contains Orbit State vector repeated"));
    EXPECT_THAT(r.messages, testing::HasSubstr("Packet 4 contains Orbit State vector repeated"));
    EXPECT_THAT(r.messages, testing::HasSubstr("Packet 5 does not follow the nominal rate"));
    ASSERT_EQ(r.data.num_osv, 4); // 0, 10, 30, 50 s
    for (long i = 1; i < r.data.num_osv; ++i)
        EXPECT_GT(r.data.osv[i].utc, r.data.osv[i - 1].utc);
    kd_free_doris(&r.data);

    // A gap of 400 s, and a sequence jump without gap.
    Read g = read_doris(product({{1, 0.0}, {2, 400.0}, {9, 410.0}}), 0, 0.0, 0.0, 1);
    EXPECT_TRUE(has_code(g.ierr, 18));
    EXPECT_THAT(g.messages, testing::HasSubstr("Packet 9 has a non consecutive sequence number"));
    EXPECT_EQ(count_of(g.messages, "non consecutive"), 1u);
    kd_free_doris(&g.data);
}

TEST(DorisText, LeapSecondShift) {
    // With LEAP_ERR=1 the values of LEAP_UTC and LEAP_SIGN take effect, which
    // ReadsHeaderAndRecords finds ignored for LEAP_ERR=0.
    std::string header = kdtest::replaced(kHeader, "LEAP_ERR=0", "LEAP_ERR=1");
    header = kdtest::replaced(header, "LEAP_SIGN=-001", "LEAP_SIGN=+001");
    Read r = read_doris(product(every_ten_seconds(), header), 0, 0.0, 0.0, 1);
    ASSERT_EQ(r.status, 1) << r.messages;
    EXPECT_EQ(r.data.leap_sign, 1);
    EXPECT_NEAR(r.data.leap_time, kDay2004 + 30.0 / 86400.0, 1e-12);
    ASSERT_EQ(r.data.num_osv, 7);
    // 20 s stays; 30 s (its UT1 is after the leap) and later move by one second.
    EXPECT_NEAR(r.data.osv[2].utc, kDay2004 + 20.0 / 86400.0, 1e-12);
    EXPECT_NEAR(r.data.osv[3].utc, kDay2004 + 31.0 / 86400.0, 1e-12);
    // The record at 60 s has TAI 92 s; one second more makes 93 s, so TAI moves together with UTC,
    // and in the mean frame too.
    EXPECT_NEAR(r.data.osv_m2000[6].tai, kDay2004 + 93.0 / 86400.0, 1e-12);

    // A negative sign is read as a long.
    header = kdtest::replaced(header, "LEAP_SIGN=+001", "LEAP_SIGN=-0008");
    Read neg = read_doris(product(every_ten_seconds(), header), 0, 0.0, 0.0, 2);
    EXPECT_EQ(neg.data.leap_sign, -8);
    kd_free_doris(&neg.data);
    kd_free_doris(&r.data);
}

TEST(DorisText, HeaderAndArgumentErrors) {
    // One failing call: content and arguments for read_doris and the code it must raise.
    struct Case {
        const char *what;
        std::string content;
        long time_mode;
        double start, stop;
        int code;
    };
    const std::string good = product(every_ten_seconds());
    // Each case alters one thing in a good product or its arguments, so the code can be put down
    // to it. The last one loses 30 of the 82 bytes of its final record: an error here, whereas a
    // cut packet stream is read up to its last whole packet.
    const Case cases[] = {
        {"time mode", good, 2, 0.0, 0.0, 1},
        {"start after stop", good, 1, 10.0, 5.0, 2},
        {"out of limits", good, 1, -20000.0, 5.0, 3},
        {"keywords out of order",
         kdtest::replaced(kdtest::replaced(good, "NUM_DSD=+0001\n", ""),
                          "NUM_DSR=", "NUM_DSD=+1\nNUM_DSR="),
         0, 0.0, 0.0, 6},
        {"keyword missing", kdtest::replaced(good, "LEAP_ERR=", "LEAP_ERX="), 0, 0.0, 0.0, 6},
        {"header orbit", kdtest::replaced(good, "ABS_ORBIT=+09876", "ABS_ORBIT=x"), 0, 0.0, 0.0, 7},
        {"DELTA_UT1 sign", kdtest::replaced(good, "DELTA_UT1=+.123456", "DELTA_UT1=0.123456"), 0,
         0.0, 0.0, 9},
        {"sensing date", kdtest::replaced(good, "01-JAN-2004 00:01:00", "tomorrow"), 0, 0.0, 0.0,
         9},
        {"truncated record", good.substr(0, good.size() - 30), 0, 0.0, 0.0, 8},
    };
    for (const Case &c : cases) {
        Read r = read_doris(c.content, c.time_mode, c.start, c.stop, 1);
        EXPECT_EQ(r.status, -1) << c.what;
        EXPECT_TRUE(has_code(r.ierr, c.code)) << c.what << ": " << r.messages;
        // Failed reads hold no arrays, so the loop releases nothing.
        EXPECT_EQ(r.data.osv, nullptr) << c.what;
    }

    long time_mode = 0, interp = 1;
    double t = 0.0;
    // Neither data nor ierr is initialised, so the reader itself has to clear the codes before it
    // sets one.
    kd_doris data;
    long ierr[1];
    EXPECT_EQ(kd_read_doris("", &time_mode, &t, &t, &interp, &data, ierr), -1);
    EXPECT_TRUE(has_code(ierr, 4));
    // Called directly, because read_doris always creates the file it reads.
    EXPECT_EQ(kd_read_doris("/nonexistent/doris.bin", &time_mode, &t, &t, &interp, &data, ierr),
              -1);
    EXPECT_TRUE(has_code(ierr, 19));
}

} // namespace
