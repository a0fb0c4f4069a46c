/*
 * Big-endian input and output. Items of 2, 4 and 8 bytes are assembled with
 * shifts, so the conversion does not depend on the host's byte order; other item
 * sizes are reversed only on a little-endian host.
 */
#include "kd_bigendian.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Moves arrays of items between memory and big-endian files, and decodes signed integers from a
// byte buffer. Reading fills the caller's memory and converts it in place; writing converts into a
// temporary buffer first, so the source stays untouched. The byte-order probe matters just for
// item sizes other than 2, 4 and 8, which are reversed byte by byte. Counts follow fread and
// fwrite, with 0 for refused arguments.
bool host_is_little_endian() {
    const std::uint16_t probe = 1;
    unsigned char first;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

/* Converts one item between big-endian and host order (the operation is its own
 * inverse), from src to dst (which may be the same storage). */
void swap_item(const unsigned char *src, unsigned char *dst, std::size_t size) {
    switch (size) {
    case 2: {
        const std::uint16_t v =
            static_cast<std::uint16_t>((static_cast<unsigned>(src[0]) << 8) | src[1]);
        std::memcpy(dst, &v, 2);
        return;
    }
    case 4: {
        // Each byte is widened to unsigned before shifting, since a top byte of 0x80 or more
        // shifted by 24 would overflow a signed int.
        const std::uint32_t v = (static_cast<std::uint32_t>(src[0]) << 24) |
                                (static_cast<std::uint32_t>(src[1]) << 16) |
                                (static_cast<std::uint32_t>(src[2]) << 8) | src[3];
        std::memcpy(dst, &v, 4);
        return;
    }
    case 8: {
        std::uint64_t v = 0;
        for (int k = 0; k < 8; ++k)
            v = (v << 8) | src[k];
        std::memcpy(dst, &v, 8);
        return;
    }
    default:
        break;
    }
    // memmove allows overlapping storage. The reversal then works on dst alone, turning bytes 1 2
    // 3 into 3 2 1; size must be at least 1, because size - 1 would wrap at zero.
    if (src != dst) std::memmove(dst, src, size);
    if (!host_is_little_endian()) return;
    for (std::size_t i = 0, j = size - 1; i < j; ++i, --j) {
        const unsigned char t = dst[i];
        dst[i] = dst[j];
        dst[j] = t;
    }
}

/* The host-order value of a 2, 4 or 8-byte item written big-endian into dst. */
void to_big_endian(const unsigned char *src, unsigned char *dst, std::size_t size) {
    switch (size) {
    case 2: {
        std::uint16_t v;
        std::memcpy(&v, src, 2);
        dst[0] = static_cast<unsigned char>(v >> 8);
        dst[1] = static_cast<unsigned char>(v);
        return;
    }
    case 4: {
        std::uint32_t v;
        std::memcpy(&v, src, 4);
        // The most significant byte goes first: 0x01020304 is shifted by 24, 16, 8 and 0, giving
        // 01 02 03 04.
        for (int k = 0; k < 4; ++k)
            dst[k] = static_cast<unsigned char>(v >> (24 - 8 * k));
        return;
    }
    case 8: {
        std::uint64_t v;
        std::memcpy(&v, src, 8);
        for (int k = 0; k < 8; ++k)
            dst[k] = static_cast<unsigned char>(v >> (56 - 8 * k));
        return;
    }
    default:
        swap_item(src, dst, size);
    }
}

} // namespace

extern "C" {

size_t KD_Read_be(void *dest, size_t size, size_t count, FILE *file) {
    if (dest == nullptr || file == nullptr || size == 0) return 0;
    const size_t n = std::fread(dest, size, count, file);
    // After a short read the items stay in file order, so the data is usable only when the
    // returned number equals count.
    if (n < count || size == 1) return n;
    unsigned char *bytes = static_cast<unsigned char *>(dest);
    for (size_t k = 0; k < n; ++k)
        swap_item(bytes + k * size, bytes + k * size, size);
    return n;
}

size_t KD_Write_be(const void *src, size_t size, size_t count, FILE *file) {
    if (src == nullptr || file == nullptr || size == 0 || count == 0) return 0;
    // Guards the product size * count below against wrapping to a small allocation.
    if (count > SIZE_MAX / size) return 0;
    unsigned char *buffer = static_cast<unsigned char *>(std::malloc(size * count));
    if (buffer == nullptr) return 0;
    const unsigned char *bytes = static_cast<const unsigned char *>(src);
    for (size_t k = 0; k < count; ++k)
        to_big_endian(bytes + k * size, buffer + k * size, size);
    const size_t n = std::fwrite(buffer, size, count, file);
    std::free(buffer);
    return n;
}

size_t KD_Read_bytes(void *buffer, size_t size, size_t count, FILE *file) {
    if (buffer == nullptr || file == nullptr) return 0;
    return std::fread(buffer, size, count, file);
}

size_t KD_Write_bytes(const void *buffer, size_t size, size_t count, FILE *file) {
    if (buffer == nullptr || file == nullptr) return 0;
    return std::fwrite(buffer, size, count, file);
}

// Decodes at *index and moves it on by size, even for an unsupported size, which yields 0. The
// caller ensures that size bytes are there. Results are sign-extended: FF FE with size 2 gives -2.
long KD_Get_be_int(const unsigned char *buf, long *index, long size) {
    const unsigned char *p = buf + *index;
    *index += size;
    switch (size) {
    case 1:
        return static_cast<std::int8_t>(p[0]);
    case 2:
        return static_cast<std::int16_t>((static_cast<unsigned>(p[0]) << 8) | p[1]);
    case 4:
        return static_cast<std::int32_t>(
            (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
            (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]));
    default:
        return 0;
    }
}

} // extern "C"
