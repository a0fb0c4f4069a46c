// DORIS navigator packets built byte by byte: state-vector packets of the
// Roraz-fixed and mean-of-2000 families and orbit-number packets, each closed
// by its CRC, for the tests of the DORIS reader and of the orbit ids read
// from DORIS products.
#ifndef KD_TEST_DORIS_PACKETS_H
#define KD_TEST_DORIS_PACKETS_H

#include "kd_doris.h"

#include <cstddef>
#include <vector>

namespace kdtest {

using Bytes = std::vector<unsigned char>;

constexpr double kDay2004 = 1461.0; // 2004-01-01 in days since 2000-01-01

inline void put_be(Bytes &b, size_t at, unsigned long value, int size) {
    for (int k = 0; k < size; ++k)
        b[at + k] = static_cast<unsigned char>(value >> (8 * (size - 1 - k)));
}

struct Sv {
    long seq = 0;
    double utc_s = 0.0; // seconds after 2004-01-01 00:00 UTC
    long tai_utc = 32;  // s
    long pos_cm[3] = {700000000, -100000, 50000};
    long vel[3] = {100000, -200000, 740000000}; // 1e-5 m/s
    unsigned long quality = 7;
    long ut1_utc = 3000; // 1e-4 s
    unsigned char refine[3] = {0, 0, 0};
};

inline void finish_packet(Bytes &p) {
    unsigned crc = 0xFFFF;
    for (int k = 0; k < 62; ++k)
        crc = KD_Crc16_step(p[k], crc);
    put_be(p, 62, crc, 2);
}

// A state-vector packet of family 1 (0x0E) with the given second identifier byte.
inline Bytes sv_packet(unsigned char id2, const Sv &s, bool good_flags = true) {
    Bytes p(64, 0);
    p[0] = 0x0E;
    p[1] = id2;
    put_be(p, 2, (good_flags ? 0xC000UL : 0x4000UL) | (s.seq & 0x3FFF), 2);
    put_be(p, 4, 57, 2);
    p[17] = static_cast<unsigned char>(s.tai_utc);
    const double tai_s = s.utc_s + s.tai_utc;
    const long day = static_cast<long>(kDay2004) + static_cast<long>(tai_s / 86400.0);
    const double in_day = tai_s - (day - kDay2004) * 86400.0;
    put_be(p, 18, static_cast<unsigned long>(day), 2);
    put_be(p, 20, static_cast<unsigned long>(in_day * 1000.0 + 0.5), 4);
    for (int k = 0; k < 3; ++k) {
        put_be(p, 28 + 4 * k, static_cast<unsigned long>(s.vel[k]), 4);
        put_be(p, 40 + 4 * k, static_cast<unsigned long>(s.pos_cm[k]), 4);
    }
    put_be(p, 52, s.quality, 4);
    put_be(p, 56, static_cast<unsigned long>(s.ut1_utc), 2);
    for (int k = 0; k < 3; ++k)
        p[58 + k] = s.refine[k];
    finish_packet(p);
    return p;
}

inline Bytes orbit_packet(long seq, long orbit, unsigned long quality = 0) {
    Bytes p(64, 0);
    p[0] = 0x0E;
    p[1] = 0x9E;
    put_be(p, 2, 0xC000UL | (seq & 0x3FFF), 2);
    put_be(p, 44, static_cast<unsigned long>(orbit), 4);
    put_be(p, 52, quality, 4);
    finish_packet(p);
    return p;
}

inline void append(Bytes &stream, const Bytes &b) {
    stream.insert(stream.end(), b.begin(), b.end());
}

} // namespace kdtest

#endif
