// CCSDS unsegmented time codes: the worked examples of CCSDS 301.0-B (the
// P-field octets and the seconds since 1958 of 2000-01-01 TAI), round trips and
// the refusals that keep the codec inside the caller's octets.
#include "kelvo_lib.h"
#include "kl_time_init.h"
#include "time_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

// Unpacks the codes that function `index` left in `ierr`. EXPECT is used because a gtest ASSERT
// cannot stand in a function that returns a value; if the unpacking fails before setting the
// count, n stays 0 and the list is empty.
std::vector<long> codes_of(long index, long *ierr) {
    long n = 0, codes[KL_MAX_COD];
    EXPECT_EQ(kl_get_code(&index, ierr, &n, codes), 0);
    return std::vector<long>(codes, codes + n);
}

// `mirror` must stay declared before `time`: members are built in declaration order and the time
// id takes the address of the mirror's data, which must also outlive it.
struct Cuc : ::testing::Test {
    kt::Mirror mirror{kt::leap_2016_rows(), +1, kt::kLeap2016};
    kt::TimeId time{KL_TIME_MODEL_BULLETIN_B, &mirror.data};
    long ierr[1] = {0};
    std::array<unsigned char, 32> buf{};

    long encode(kl_cuc_config c, int ref, double t) {
        // The fill marks octets the encoder did not touch, so a write past the end of the code, or
        // a zero that was never written, shows up in the tests.
        buf.fill(0xEE);
        return kl_time_processing_to_cuc(&time.id, &c, ref, t, buf.data(), ierr);
    }
    // The C interface takes a non-const pointer, but several tests pass const arrays, so the
    // decoder must not write to its input.
    long decode(kl_cuc_config c, const unsigned char *code, long len, int ref, double *t) {
        return kl_time_cuc_to_processing(&time.id, &c, const_cast<unsigned char *>(code), len, ref,
                                         t, ierr);
    }
};

// The structure is filled by position, and its order differs from the argument order here: the
// user reference and user epoch come before the octet counts. Type 0 is a bare time field and type
// 1 puts a P-field in front; epoch 0 is 1958, 1 is GPS and 2 is the user epoch.
kl_cuc_config config(int type, int epoch, int coarse, int fine, double user = 0.0,
                     int user_ref = 0) {
    return kl_cuc_config{type, epoch, user_ref, user, coarse, fine};
}

TEST_F(Cuc, Year2000InTaiSecondsSince1958) {
    // 2000-01-01 00:00:00 TAI is 15340 days, 1325376000 s = 0x4EFFA200, after
    // 1958-01-01 TAI.
    ASSERT_EQ(encode(config(0, 0, 4, 2), KL_REF_TAI, 0.0), 0);
    const unsigned char want[] = {0x4E, 0xFF, 0xA2, 0x00, 0x00, 0x00};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(buf[i], want[i]) << i;
    EXPECT_EQ(buf[6], 0xEE) << "only the code's own octets are written";
    // Starts away from the expected 0.0, so the decoder has to store the result.
    double t = 1.0;
    ASSERT_EQ(decode(config(0, 0, 4, 2), want, 6, KL_REF_TAI, &t), 0);
    EXPECT_EQ(t, 0.0);
}

TEST_F(Cuc, FineOctetsAreTheBinaryFraction) {
    // 1/1024 day after a user epoch is 84.375 s: coarse 84, fine 0.375 * 256 = 96.
    const kl_cuc_config c = config(0, 2, 1, 1, 0.0, KL_REF_TAI);
    // The time is 2^-10 day and 0.375 s is exactly 96/256, so neither the double nor the single
    // fine octet loses anything and the round trip can be compared tightly.
    ASSERT_EQ(encode(c, KL_REF_TAI, 0.0009765625), 0);
    EXPECT_EQ(buf[0], 84);
    EXPECT_EQ(buf[1], 96);
    double t = 0.0;
    ASSERT_EQ(decode(c, buf.data(), 2, KL_REF_TAI, &t), 0);
    EXPECT_DOUBLE_EQ(t * 86400.0, 84.375);
}

// The first octet holds at most 4 coarse and 3 fine octets; the extension adds the rest. For 5 and
// 4, 0xAF is 1 010 11 11 (extension follows, agency epoch, 4 coarse, 3 fine) and 0x24 is 0 01 001
// 00 (one more of each).
TEST_F(Cuc, PFieldsOfTheStandard) {
    struct Case {
        int coarse, fine;
        std::vector<unsigned char> p;
    } cases[] = {
        {4, 3, {0x2F}},       // agency epoch, 4 coarse, 3 fine: one octet
        {5, 4, {0xAF, 0x24}}, // extension octet for the fifth coarse and fourth fine octets
        {7, 10, {0xAF, 0x7C}},
        {4, 0, {0x2C}},
    };
    for (const Case &k : cases) {
        const kl_cuc_config c = config(1, 1, k.coarse, k.fine);
        ASSERT_EQ(encode(c, KL_REF_GPS, 6205.5), 0) << k.coarse << " " << k.fine;
        const std::size_t len = k.p.size() + static_cast<std::size_t>(k.coarse + k.fine);
        for (std::size_t i = 0; i < k.p.size(); ++i)
            EXPECT_EQ(buf[i], k.p[i]) << k.coarse << " " << k.fine << " octet " << i;
        EXPECT_EQ(buf[len], 0xEE) << "octet after the code left alone";

        kl_cuc_p_field_data d;
        kl_err_struct e;
        ASSERT_EQ(KL_Cuc_get_data_from_P_field(buf.data(), static_cast<long>(len), &d, &e), 0);
        EXPECT_EQ(d.p_field_length, static_cast<int>(k.p.size()));
        // The code was made with the GPS epoch but reads back as a user epoch, because the P-field
        // says only "agency-defined". The decoder therefore still needs the epoch from the
        // configuration.
        EXPECT_EQ(d.epoch_type, KL_CUC_EPOCH_USER);
        EXPECT_EQ(d.coarse_octets, k.coarse);
        EXPECT_EQ(d.fine_octets, k.fine);

        // The decoder takes the counts from the P-field, whatever the
        // configuration says.
        double t = 0.0;
        ASSERT_EQ(decode(config(1, 1, 0, 11), buf.data(), static_cast<long>(len), KL_REF_GPS, &t),
                  0);
        // The first term is one unit of the last fine octet, in days. With ten fine octets it
        // vanishes, and 1e-12 remains, just above the spacing of doubles near 6205 (about
        // 9.1e-13).
        EXPECT_NEAR(t, 6205.5, 1.0 / 86400.0 / std::pow(256.0, k.fine) + 1e-12);
    }
}

TEST_F(Cuc, RoundTripsAcrossReferences) {
    // The epoch is converted into the reference of the time through the time id:
    // a GPS-epoch code of a UTC time carries TAI-UTC (36 s) - 19 s.
    struct Case {
        kl_cuc_config c;
        int ref;
        double t;
    } cases[] = {
        {config(0, 1, 4, 3), KL_REF_UTC, 6205.123456},
        {config(1, 0, 4, 2), KL_REF_TAI, 6210.75},
        {config(1, 1, 6, 6), KL_REF_UTC, 6212.000001},
        {config(0, 2, 4, 4, 6200.0, KL_REF_UTC), KL_REF_TAI, 6206.5},
    };
    for (const Case &k : cases) {
        ASSERT_EQ(encode(k.c, k.ref, k.t), 0);
        double t = 0.0;
        // The length given is the whole buffer. Octets beyond the code, still 0xEE, must be
        // ignored: the length is an upper bound, not the size of the code.
        ASSERT_EQ(decode(k.c, buf.data(), 32, k.ref, &t), 0);
        const double res = 1.0 / std::pow(256.0, k.c.fine_octets);
        // The extra microsecond covers the rounding of a time held in days, whose steps near 6200
        // are about 0.08 us.
        EXPECT_LE(std::fabs(t - k.t) * 86400.0, res + 1e-6) << k.t;
        EXPECT_LE(t, k.t + 1e-12) << "the fraction is truncated";
    }
    // UTC 2016-12-30 00:00:00 is GPS + 17 s after 1980-01-06: 13508 days + 17 s.
    ASSERT_EQ(encode(config(0, 1, 4, 0), KL_REF_UTC, 6208.0), 0);
    // The most significant octet comes first. Summing in double keeps the 32-bit value exact and
    // avoids overflowing an int.
    const double s = ((buf[0] * 256.0 + buf[1]) * 256.0 + buf[2]) * 256.0 + buf[3];
    EXPECT_EQ(s, 13508.0 * 86400.0 + 17.0);
}

// A time before the epoch has its own code 2; a bad configuration and a count too large for the
// coarse octets share code 0. One day is 86400 s, above the 65535 of two octets; 36000 + 18262
// days are 4688236800 s, above 2^32 = 4294967296.
TEST_F(Cuc, EncoderRefusals) {
    struct Case {
        const char *what;
        kl_cuc_config c;
        double t;
        std::vector<long> codes;
    } cases[] = {
        {"eleven fine octets", config(0, 0, 4, 11), 0.0, {0}},
        {"no coarse octet", config(0, 0, 0, 2), 0.0, {0}},
        {"CUC type 2", config(2, 0, 4, 2), 0.0, {0}},
        {"epoch type 3", config(0, 3, 4, 2), 0.0, {0}},
        {"one microsecond before the epoch", config(0, 2, 4, 2, 10.0), 10.0 - 1.0 / 86400e6, {2}},
        {"86400 s do not fit two coarse octets", config(0, 2, 2, 0, 10.0), 11.0, {0}},
        {"2^32 s do not fit four", config(0, 2, 4, 0, -18262.0), 36000.0, {0}},
    };
    for (const Case &k : cases) {
        EXPECT_EQ(encode(k.c, KL_REF_TAI, k.t), -1) << k.what;
        EXPECT_EQ(codes_of(KL_TIME_PROCESSING_TO_CUC_ID, ierr), k.codes) << k.what;
    }
    // 255.5 s still fit one coarse octet; the epoch itself is all zeros.
    ASSERT_EQ(encode(config(0, 2, 1, 0, 10.0), KL_REF_TAI, 10.0 + 255.5 / 86400.0), 0);
    // The half second is cut off, not rounded: rounding up would give 256, which one octet cannot
    // hold.
    EXPECT_EQ(buf[0], 255);
    ASSERT_EQ(encode(config(0, 2, 3, 3, 10.0), KL_REF_TAI, 10.0), 0);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(buf[i], 0) << i;

    kl_time_id none{nullptr};
    kl_cuc_config c = config(0, 0, 4, 2);
    // Called directly because encode() uses the fixture's valid time id.
    EXPECT_EQ(kl_time_processing_to_cuc(&none, &c, 0, 0.0, buf.data(), ierr), -1);
    EXPECT_EQ(codes_of(KL_TIME_PROCESSING_TO_CUC_ID, ierr), std::vector<long>{0});
}

// Faults found through a P-field give code 1; a bad reference or a bare time field that is too
// short gives code 0. The length needed is P-field plus coarse plus fine: 1 + 4 + 3 = 8 for p2f
// and 2 + 5 + 4 = 11 for p_ext, whatever counts the configuration holds.
TEST_F(Cuc, DecoderRefusals) {
    const unsigned char code_011[] = {0x3F, 0, 0, 0, 0, 0, 0, 0};
    const unsigned char p2f[] = {0x2F, 1, 2, 3, 4, 5, 6, 7};
    const unsigned char p_ext[] = {0xAF, 0x24, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    struct Case {
        const char *what;
        kl_cuc_config c;
        const unsigned char *code;
        long len;
        int ref;
        std::vector<long> codes;
    } cases[] = {
        {"time code 011 in the P-field", config(1, 0, 4, 3), code_011, 8, 0, {1}},
        {"T-field shorter than the P-field announces", config(1, 1, 4, 3), p2f, 7, 0, {1}},
        {"no room for the P-field extension", config(1, 1, 4, 3), p_ext, 1, 0, {1}},
        {"extended P-field, T-field cut", config(1, 1, 4, 3), p_ext, 10, 0, {1}},
        {"no octet at all", config(1, 1, 4, 3), p2f, 0, 0, {1}},
        {"T-field shorter than the configuration", config(0, 0, 4, 3), p2f, 6, 0, {0}},
        {"reference 4", config(0, 0, 4, 3), p2f, 8, 4, {0}},
    };
    for (const Case &k : cases) {
        double t = 5.0;
        EXPECT_EQ(decode(k.c, k.code, k.len, k.ref, &t), -1) << k.what;
        // A refused decode sets the time to 0.0, which is also a valid time, so callers must look
        // at the status.
        EXPECT_EQ(t, 0.0) << k.what;
        EXPECT_EQ(codes_of(KL_TIME_CUC_TO_PROCESSING_ID, ierr), k.codes) << k.what;
    }
    // Exactly the announced length is enough.
    double t = 0.0;
    EXPECT_EQ(decode(config(1, 1, 4, 3), p2f, 8, KL_REF_GPS, &t), 0);
    EXPECT_EQ(decode(config(1, 1, 4, 3), p_ext, 11, KL_REF_GPS, &t), 0);
}

TEST(CucHelpers, RoundHalfUpAndThePFieldEncoderEpochs) {
    EXPECT_EQ(KL_Round_half_up(2.5), 3.0);
    // Halves go towards plus infinity; std::round would give -3.
    EXPECT_EQ(KL_Round_half_up(-2.5), -2.0);
    EXPECT_EQ(KL_Round_half_up(65536.0), 65536.0);
    kl_err_struct e;
    int len = 0;
    unsigned char p[2];
    kl_cuc_config c = config(1, 0, 3, 1);
    ASSERT_EQ(KL_Cuc_compute_P_field(&c, &len, p, &e), 0);
    EXPECT_EQ(len, 1);
    EXPECT_EQ(p[0], 0x19); // 0 001 10 01: 1958 epoch, 3 coarse, 1 fine
    // The encoder accepts epoch type 1, but this helper does not, so a GPS epoch has to be handed
    // to it as type 2.
    c.epoch_type = 1;      // only 0 and 2 have a time code
    EXPECT_EQ(KL_Cuc_compute_P_field(&c, &len, p, &e), -1);
}

} // namespace
