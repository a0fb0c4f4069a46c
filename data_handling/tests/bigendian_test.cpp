// Big-endian input and output: fixed byte patterns, short reads and round trips.
#include "kd_bigendian.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// A temporary binary file holding the given bytes, positioned at its start.
FILE *file_with(const unsigned char *bytes, size_t n) {
    // The temporary file is opened for binary update and disappears when it is closed.
    FILE *f = std::tmpfile();
    if (f == nullptr) return nullptr;
    std::fwrite(bytes, 1, n, f);
    // C requires a repositioning between writing and reading the same stream; this one also puts
    // the reader at the first byte.
    std::rewind(f);
    return f;
}

TEST(BigEndian, ReadsItemsMostSignificantByteFirst) {
    const unsigned char bytes[] = {0x00, 0x00, 0x01, 0x02, 0xFF, 0xFF, 0xFF, 0xFE};
    FILE *f = file_with(bytes, sizeof bytes);
    ASSERT_NE(f, nullptr);
    std::int32_t v[2] = {0, 0};
    // The return value counts items, not bytes. 00 00 01 02 gives 258, and FF FF FF FE gives -2 in
    // two's complement.
    EXPECT_EQ(KD_Read_be(v, 4, 2, f), 2u);
    EXPECT_EQ(v[0], 258);
    EXPECT_EQ(v[1], -2);

    std::rewind(f);
    std::uint16_t h[4];
    // The same eight bytes read as 16-bit items are 0000, 0102, FFFF and FFFE, so the swap must
    // follow the item size.
    EXPECT_EQ(KD_Read_be(h, 2, 4, f), 4u);
    EXPECT_EQ(h[1], 0x0102);
    EXPECT_EQ(h[3], 0xFFFE);

    std::rewind(f);
    double d = 0.0;
    const unsigned char one[] = {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}; // IEEE 754 1.0
    // Overwrites all eight bytes of the file, so the reads below see 3F F0 followed by zeros.
    std::fwrite(one, 1, 8, f);
    std::rewind(f);
    EXPECT_EQ(KD_Read_be(&d, 8, 1, f), 1u);
    EXPECT_EQ(d, 1.0);

    // Raw bytes (item size 1) and an odd item size.
    std::rewind(f);
    unsigned char raw[3];
    EXPECT_EQ(KD_Read_be(raw, 1, 3, f), 3u);
    EXPECT_EQ(std::memcmp(raw, one, 3), 0);
    // A 3-byte item comes out with its bytes in host order.
    std::rewind(f);
    unsigned char odd[3];
    EXPECT_EQ(KD_Read_be(odd, 3, 1, f), 1u);
    // Finds the host's byte order: the first byte of the integer 1 is 1 only on a little-endian
    // host. There 3F F0 00 must come out as 00 F0 3F, otherwise unchanged.
    const std::uint32_t probe = 1;
    unsigned char first_byte;
    std::memcpy(&first_byte, &probe, 1);
    const unsigned char host_order[3] = {0x00, 0xF0, 0x3F}; // little-endian host
    if (first_byte == 1)
        EXPECT_EQ(std::memcmp(odd, host_order, 3), 0);
    else
        EXPECT_EQ(std::memcmp(odd, one, 3), 0);
    std::fclose(f);
}

TEST(BigEndian, ShortReadKeepsTheBytesInFileOrder) {
    const unsigned char bytes[] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    FILE *f = file_with(bytes, sizeof bytes);
    ASSERT_NE(f, nullptr);
    unsigned char out[8] = {};
    // Six bytes hold one whole 4-byte item and half of another, so the count is 1. No item is
    // swapped then, not even the complete one.
    EXPECT_EQ(KD_Read_be(out, 4, 2, f), 1u);
    EXPECT_EQ(std::memcmp(out, bytes, 6), 0);
    std::fclose(f);
}

TEST(BigEndian, WritesAndReadsBack) {
    FILE *f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    const std::int32_t v = 258;
    const std::int16_t s[2] = {-2, 0x1234};
    const double d = -1234.5678;
    EXPECT_EQ(KD_Write_be(&v, 4, 1, f), 1u);
    EXPECT_EQ(KD_Write_be(s, 2, 2, f), 2u);
    EXPECT_EQ(KD_Write_be(&d, 8, 1, f), 1u);
    EXPECT_EQ(v, 258); // the source is not changed
    std::rewind(f);

    unsigned char raw[8];
    // Takes the two integers as plain bytes, which checks the file order independently of
    // KD_Read_be. It also leaves the stream at byte 8, where the double starts.
    ASSERT_EQ(KD_Read_bytes(raw, 1, 8, f), 8u);
    const unsigned char expected[] = {0x00, 0x00, 0x01, 0x02, 0xFF, 0xFE, 0x12, 0x34};
    EXPECT_EQ(std::memcmp(raw, expected, 8), 0);
    double back = 0.0;
    ASSERT_EQ(KD_Read_be(&back, 8, 1, f), 1u);
    // Exact equality is right here because the bytes are only reordered, never converted.
    EXPECT_EQ(back, d);
    std::fclose(f);
}

TEST(BigEndian, DecodesSignedIntegersFromABuffer) {
    struct Case {
        unsigned char bytes[4];
        long size;
        long value;
    };
    const Case cases[] = {
        {{0xFF, 0xFE}, 2, -2},
        {{0x80}, 1, -128},
        {{0x7F}, 1, 127},
        {{0x80, 0x00}, 2, -32768},
        {{0x00, 0x00, 0x01, 0x02}, 4, 258},
        {{0xFF, 0xFF, 0xFF, 0xFE}, 4, -2},
        {{0x80, 0x00, 0x00, 0x00}, 4, -2147483647L - 1},
        {{0x01, 0x02, 0x03}, 3, 0}, // unsupported size
    };
    for (const Case &c : cases) {
        // The index must advance by the given size in every case, even for the unsupported size 3,
        // where the value is 0.
        long index = 0;
        EXPECT_EQ(KD_Get_be_int(c.bytes, &index, c.size), c.value) << "size " << c.size;
        EXPECT_EQ(index, c.size);
    }
    // The index moves on from where it was.
    const unsigned char buf[] = {0x00, 0x01, 0x00, 0x02};
    // Starting at 2 skips the first pair: 00 02 gives 2 and the index ends at 4, ready for a
    // following field.
    long index = 2;
    EXPECT_EQ(KD_Get_be_int(buf, &index, 2), 2);
    EXPECT_EQ(index, 4);
}

} // namespace
